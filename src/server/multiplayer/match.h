#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "server/core/call.h"
#include "server/multiplayer/query.h"

namespace tresk::server {

/// The codes of match-state messages. Each payload is a JSON array that starts with "", and ends
/// with a GUID when its sender waits for the echo.
enum class OpCode : std::int64_t {
  MatchmakingFailed = -4,
  MatchStarted = -3,
  Migrated = -2,
  Rejected = -1,
  /// A device's table is hidden under the game's own full-screen ad (0 at position 1) or in sight
  /// again (1). The others hear of it while the clock waits for that table.
  ServerReady = 4,
  Move = 8,
  Chat = 12,
  Turn = 20,
  TurnTimer = 27,
  EndMatch = 28,
  AskRematch = 32,
  Pause = 44,
  Leave = 52,
  RestoreMoves = 56,
};

/// What settling a match needs of it. It is kept in the database too, so that it outlives the
/// match in memory and a restart of the server.
struct MatchRecord {
  void Fields(Archive& field);
  /// The actions of the moves, in the match's order; empty for a move that has none.
  List<std::string> Actions() const;

  int seed = 0;
  /// The table that its players searched for, as the matchmaker's "matchCode" names it; empty for
  /// a match made without one.
  std::string matchCode;
  /// A club challenge's own target and rules over the table's ("points", "napola", "goldKing",
  /// "aceTakesAll"); null for any other match.
  Json variant;
  List<std::string> members;
  /// By seat; empty for a seat that a bot plays.
  List<std::string> playerOrder;
  /// The players who have sent a move.
  List<std::string> movers;
  /// The players to whom the server has relayed a move of another player's. A device that never
  /// had one goes on against bots, whatever reached the server after it had left.
  List<std::string> reached;
  /// Each move's state as its sender wrote it, in the match's order.
  List<std::string> moves;
};

/// One online match, in memory. It knows nothing of the cards: every device runs the rules, and
/// this only gives them all the same moves in the same order, and the same turn clock. What the
/// match pays is found by replaying those moves (`settlement/replay.h`).
class Match : public RefCounted {
 public:
  /// A player who may join.
  struct Member {
    const std::string& Id() const { return connection.userId; }

    /// The latest known; its session is empty for a player who has had none.
    Connection connection;
    Properties properties;
    bool present = false;
    Json joinMetadata;
    /// Until when the turns' clock stands for this player's hidden table; see `HideTable`.
    TimeSpan hiddenUntil;
    bool hidOnce = false;
    /// Whether the others were last told that the clock waits for this member's hidden table.
    bool toldHidden = false;
  };

  Match(std::string id, int seed, TimeSpan now);

  const std::string& Id() const { return id_; }
  /// The id that it was made with, which a migration does not change.
  const std::string& Alias() const { return alias_; }
  std::string Label() const;
  int PresentCount() const { return members_.Count(&Member::present); }
  const List<Member>& Members() const { return members_; }
  Member* FindMember(std::string_view userId);
  void AddMember(Call& call, Member member);
  template <class Predicate>
  void RemoveMembers(Predicate which) {
    members_.RemoveAll(which);
  }
  bool IsAbandoned(const Call& call) const;

  /// Fixes the seats. Play starts once all have joined, or the grace time is over.
  void Seat(Call& call, List<std::string> playerOrder);
  bool IsSeated() const { return !playerOrder_.IsEmpty(); }
  /// What the matchmaker tells one of the members.
  Json MatchedFor(const Connection& recipient, std::string_view ticket);

  /// Both are about `call.Socket()`. Joining throws Forbidden for a stranger.
  Json Join(Call& call, const Json& metadata);
  void Leave(Call& call);

  /// A message from `call.Socket()`. What makes no sense is dropped without a word.
  void Receive(Call& call, OpCode code, const std::string& state);
  void Tick(Call& call);
  /// Speaks as the server, to all who are present.
  void Announce(Call& call, OpCode code, const Json& payload) const;

  int Seed() const { return seed_; }
  /// By seat; empty for a seat that a bot plays, and empty as a whole before the seats are fixed.
  const List<std::string>& PlayerOrder() const { return playerOrder_; }
  int MoveCount() const { return static_cast<int>(moves_.size()); }
  MatchRecord Record() const;

  /// Who has asked to play again with the others.
  List<std::string> rematchAskers;
  /// See `MatchRecord::matchCode`.
  std::string matchCode;
  /// See `MatchRecord::variant`.
  Json variant;

 private:
  struct Message {
    OpCode code;
    Json payload;
    std::string state;
    Connection sender;
  };
  /// A move as its sender wrote it, which is all that a restore needs. Its text is kept in one
  /// buffer for the whole match.
  struct KeptMove {
    int id;
    uint16_t sender;  // in `senders_`
    uint16_t size;
    uint32_t offset;
  };

  Member* MemberAt(const Connection& socket);
  void Dispatch(Call& call, const Message& message);
  void AcceptMove(Call& call, const Message& move);
  /// A player who has sent a move, and their presence as the envelope gives it.
  struct Sender {
    Connection connection;
    std::string presence;
  };

  void RestoreMoves(Call& call, const Message& request);
  /// Notes that the member has had a move of the sender's.
  void NoteReached(const std::string& userId, const std::string& senderId);
  std::string_view TextOf(const KeptMove& move) const;
  const Sender& Keep(int id, const Message& move);
  bool StartTurn(Call& call, const Json& announcement);
  void HideTable(Call& call, const Message& message);
  void TellTableHidden(Call& call, Member& member);
  bool ClockStands(const Call& call);
  void RunClock(Call& call);
  void LogTurn(const Call& call, std::string_view what, std::string_view from = {}) const;
  Json ClockPayload() const;
  void StartWhenReady(Call& call);
  void Migrate(Call& call);

  /// With the presence of its sender as text, if it has one.
  Call::Body Envelope(OpCode code, std::string_view state, std::string_view presence = {}) const;
  void PushToAll(Call& call, std::string_view type, const Json& body) const;
  void PushToAll(Call& call, std::string_view type, const Call::Body& body) const;
  void AnnouncePresence(Call& call, std::string_view change, const Connection& who) const;

  std::string id_;
  /// `id_` as JSON text, for the envelopes.
  std::string idText_;
  std::string alias_;
  List<Member> members_;
  int seed_;
  List<std::string> playerOrder_;
  /// This and the match's other times are on `Call::Elapsed`.
  TimeSpan lastAttended_;

  bool started_ = false;
  TimeSpan startsBy_;
  List<Message> held_;
  /// By id.
  std::vector<KeptMove> moves_;
  std::string moveTexts_;
  List<Sender> senders_;
  /// See `MatchRecord::reached`.
  List<std::string> reached_;

  bool ended_ = false;
  int turn_ = 0;
  int secondsLeft_ = 0;
  TimeSpan turnEnds_;
  /// What was left of the turn's time when its clock began to stand.
  Optional<TimeSpan> standing_;
  /// When a turn whose time is up is told so again.
  TimeSpan timeUpAgainAt_;
  /// The turns whose time-up was left out, as `MultiplayerSettings::loseTimeUps` asks.
  int timeUpsLost_ = 0;
};

/// `player` as a member, under the name of their account.
Match::Member MemberFor(Call& call, const Connection& player, Properties properties = {});
/// The same for a player who may be offline. Throws NotFound.
Match::Member MemberFor(Call& call, const std::string& userId);

}  // namespace tresk::server
