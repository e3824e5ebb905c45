#include "server/multiplayer/match.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/base/encoding.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "server/accounts/accounts.h"
#include "server/core/rate_limits.h"
#include "server/multiplayer/matches.h"
#include "server/multiplayer/settings.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

// Far above what any real match needs; they bound what one peer can make the server hold.
constexpr size_t kMaxStateBytes = 4096;
constexpr size_t kMaxMoves = 5000;
constexpr int kMaxHeldMessages = 200;

constexpr int kMoveGuidPosition = 4;

/// How often a turn whose time is up, and which nobody has ended, is told so again.
constexpr TimeSpan kTimeUpAgain = TimeSpan::FromSeconds(3);

bool IsBase64(const std::string& text) {
  try {
    FromBase64(text);
    return true;
  } catch (const FormatError&) {
    return false;
  }
}

/// The shape that every client can decode; the server knows nothing of what a move means.
bool IsWellFormedMove(const Json& move) {
  const Json& id = move[1];
  const Json& text = move[2];
  const Json& bytes = move[3];
  const Json& guid = move[kMoveGuidPosition];
  return id.IsInteger() && id.AsInt64() > 0 && std::in_range<int>(id.AsInt64()) &&
         (text.IsNull() || text.IsString()) &&
         (bytes.IsNull() || (bytes.IsString() && IsBase64(bytes.AsString()))) &&
         (move.Count() <= kMoveGuidPosition || guid.IsString());
}

Json AsMatchedUser(const Match::Member& member) {
  return Json::Object({{"presence", member.connection.Presence()},
                       {"stringProperties", ToJsonValue(member.properties.strings)},
                       {"numericProperties", ToJsonValue(member.properties.numbers)}});
}

}  // namespace

Match::Member MemberFor(Call& call, const Connection& player, Properties properties) {
  const Account account = GetAccount(call, player.userId);
  properties.strings.Set("displayName",
                         account.displayName.empty() ? account.username : account.displayName);
  // The celebration of the player's sweeps, as the server keeps it, whatever the device says.
  properties.numbers.Set(
      "treskAnimation", static_cast<double>(Player(call, player.userId).DataInt("treskAnimation")));
  return {.connection = player, .properties = std::move(properties)};
}

Match::Member MemberFor(Call& call, const std::string& userId) {
  const auto sockets = call.Online().OfUser(userId);
  return MemberFor(call, sockets.IsEmpty() ? Connection{.userId = userId} : sockets.Last());
}

Match::Match(std::string id, int seed, TimeSpan now)
    : id_(id),
      idText_(Json(id).ToString()),
      alias_(std::move(id)),
      seed_(seed),
      lastAttended_(now) {}

std::string Match::Label() const {
  auto label = Json::Object({{"alias", alias_}, {"seed", seed_}});
  if (IsSeated()) label.Set("playerOrder", ToJsonValue(playerOrder_));
  return label.ToString();
}

Match::Member* Match::FindMember(std::string_view userId) {
  const int index = members_.FindIndex([&](const Member& member) { return member.Id() == userId; });
  return index < 0 ? nullptr : &members_[index];
}

void Match::AddMember(Call& call, Member member) {
  IndexMember(call, Ref(this), member.Id());
  members_.Add(std::move(member));
}

Match::Member* Match::MemberAt(const Connection& socket) {
  Member* member = FindMember(socket.userId);
  const bool isThere =
      member && member->present && member->connection.sessionId == socket.sessionId;
  return isThere ? member : nullptr;
}

bool Match::IsAbandoned(const Call& call) const {
  const double emptyFor = (call.Elapsed() - lastAttended_).TotalSeconds();
  return PresentCount() == 0 && emptyFor > call.Config<MultiplayerSettings>().abandonedAfter;
}

void Match::Seat(Call& call, List<std::string> playerOrder) {
  playerOrder_ = std::move(playerOrder);
  startsBy_ = call.Elapsed() + TimeSpan::FromSeconds(call.Config<MultiplayerSettings>().joinGrace);
  StartWhenReady(call);
}

Json Match::MatchedFor(const Connection& recipient, std::string_view ticket) {
  Member& self = *FindMember(recipient.userId);
  if (!self.present) self.connection = recipient;
  // No token: being one of the members is what lets a player in.
  return Json::Object({{"matchId", id_},
                       {"ticket", ticket},
                       {"token", ""},
                       {"users", ToJsonValue(members_.Select(AsMatchedUser))},
                       {"self", AsMatchedUser(self)}});
}

Json Match::Join(Call& call, const Json& metadata) {
  const Connection& socket = call.Socket();
  Member* member = FindMember(socket.userId);
  if (!member) throw Forbidden("Not a player of this match");

  if (!MemberAt(socket)) {
    // A player who reconnects may be here before the old socket is known to be dead.
    if (std::exchange(member->present, false)) AnnouncePresence(call, "leaves", member->connection);
    AnnouncePresence(call, "joins", socket);
    member->connection = socket;
    member->present = true;
  }
  if (metadata.Count() > 0) member->joinMetadata = metadata;

  // The client listens to the match only once it has the answer.
  call.AfterAnswer([self = Ref(this)](Call& later) {
    self->StartWhenReady(later);
    self->LogTurn(later, "join", later.Socket().userId);
    if (self->turn_ != 0 && !self->ended_) {
      later.PushToSession(later.Socket().sessionId, "MatchState",
                          self->Envelope(OpCode::TurnTimer, self->ClockPayload().ToString()));
    }
    // A table hidden before this member came is told now, as it was told to the others.
    for (const Member& hidden : self->members_) {
      if (!hidden.toldHidden || hidden.Id() == later.Socket().userId) continue;
      later.PushToSession(later.Socket().sessionId, "MatchState",
                          self->Envelope(OpCode::ServerReady, Json::Array({"", 0}).ToString(),
                                         hidden.connection.Presence().ToString()));
    }
  });

  const auto presences = members_.Where(&Member::present).Select([](const Member& present) {
    return present.connection.Presence();
  });
  return Json::Object({{"id", id_},
                       {"authoritative", true},
                       {"label", Label()},
                       {"size", presences.Count()},
                       {"presences", ToJsonValue(presences)},
                       {"self", socket.Presence()}});
}

void Match::Leave(Call& call) {
  Member* member = MemberAt(call.Socket());
  if (!member) return;
  member->present = false;
  lastAttended_ = call.Elapsed();
  AnnouncePresence(call, "leaves", member->connection);
}

void Match::Receive(Call& call, OpCode code, const std::string& state) {
  if (!MemberAt(call.Socket()) || state.size() > kMaxStateBytes) return;
  Message message{code, Json::TryParse(state).ValueOrDefault(), state, call.Socket()};
  if (!message.payload.IsArray()) return;
  // A line of table chat beyond the rate limit reaches nobody else, and its sender is told as of a
  // refused move.
  if (code == OpCode::Chat) {
    try {
      call.Limit("chatLines");
    } catch (const TooManyRequests&) {
      return call.PushToSession(call.Socket().sessionId, "MatchState",
                                Envelope(OpCode::Rejected, state));
    }
  }

  if (started_ || (code != OpCode::Move && code != OpCode::Turn)) return Dispatch(call, message);
  if (held_.Count() < kMaxHeldMessages) held_.Add(std::move(message));
}

void Match::Dispatch(Call& call, const Message& message) {
  switch (message.code) {
    case OpCode::Move:
      return AcceptMove(call, message);
    case OpCode::RestoreMoves:
      return RestoreMoves(call, message);
    case OpCode::ServerReady:
      return HideTable(call, message);
    case OpCode::Turn: {
      const int turn = message.payload[1].IntOr(0);
      const bool isNew = turn > turn_;
      if (!StartTurn(call, message.payload)) return;
      LogTurn(call, isNew ? "turn" : Format("old turn {0}", turn), message.sender.userId);
      break;
    }
    case OpCode::EndMatch:
      ended_ = true;
      LogTurn(call, "end", message.sender.userId);
      break;
    case OpCode::AskRematch:
      if (!rematchAskers.Contains(message.sender.userId)) rematchAskers.Add(message.sender.userId);
      break;
    case OpCode::Chat:
    case OpCode::Pause:
    case OpCode::Leave:
      break;
    default:
      return;
  }
  PushToAll(call, "MatchState",
            Envelope(message.code, message.state, message.sender.Presence().ToString()));
}

/// Every device moves for a seat whose time is up, so the first move with an id is the one.
/// One that no client could decode is refused, or it would hold the id from the real move.
void Match::AcceptMove(Call& call, const Message& move) {
  if (!IsWellFormedMove(move.payload)) {
    return call.PushToSession(move.sender.sessionId, "MatchState",
                              Envelope(OpCode::Rejected, move.state));
  }
  const int id = move.payload[1].AsInt();
  const Json& guid = move.payload[kMoveGuidPosition];
  const auto earlier = std::ranges::lower_bound(moves_, id, {}, &KeptMove::id);
  const bool isNew = earlier == moves_.end() || earlier->id != id;

  if (isNew && moves_.size() < kMaxMoves) {
    const Sender& sender = Keep(id, move);
    LogTurn(call, Format("move {0}", id), move.sender.userId);
    PushToAll(call, "MatchState", Envelope(OpCode::Move, move.state, sender.presence));
    for (const Member& member : members_) {
      if (member.present) NoteReached(member.Id(), move.sender.userId);
    }
    if (id == call.Config<MultiplayerSettings>().migrateAtMove) Migrate(call);
    return;
  }
  const auto first = isNew ? std::string_view() : TextOf(*earlier);
  const bool isResend = !isNew && guid.IsString() &&
                        Json::TryParse(first).ValueOrDefault()[kMoveGuidPosition] == guid;
  call.PushToSession(move.sender.sessionId, "MatchState",
                     isResend ? Envelope(OpCode::Move, first, move.sender.Presence().ToString())
                              : Envelope(OpCode::Rejected, move.state));
}

/// Moves mostly come in the order of their ids, so this mostly appends.
const Match::Sender& Match::Keep(int id, const Message& move) {
  int sender = senders_.FindIndex([&](const Sender& known) {
    const Connection& connection = known.connection;
    return connection.sessionId == move.sender.sessionId &&
           connection.userId == move.sender.userId && connection.username == move.sender.username;
  });
  if (sender < 0) {
    sender = senders_.Count();
    senders_.Add({move.sender, move.sender.Presence().ToString()});
  }
  const KeptMove kept{.id = id,
                      .sender = static_cast<uint16_t>(sender),
                      .size = static_cast<uint16_t>(move.state.size()),
                      .offset = static_cast<uint32_t>(moveTexts_.size())};
  moveTexts_ += move.state;
  moves_.insert(std::ranges::upper_bound(moves_, id, {}, &KeptMove::id), kept);
  return senders_[sender];
}

void MatchRecord::Fields(Archive& field) {
  field("seed", seed);
  field("matchCode", matchCode);
  field("variant", variant);
  field("members", members);
  field("playerOrder", playerOrder);
  field("movers", movers);
  field("reached", reached);
  field("moves", moves);
}

List<std::string> MatchRecord::Actions() const {
  List<std::string> actions;
  for (const std::string& move : moves) {
    const Json bytes = Json::TryParse(move).ValueOrDefault()[3];
    std::string action;
    try {
      if (bytes.IsString()) action = FromBase64(bytes.AsString());
    } catch (const FormatError&) {
      // The rules refuse an empty action as they would this one.
    }
    actions.Add(std::move(action));
  }
  return actions;
}

MatchRecord Match::Record() const {
  MatchRecord record{.seed = seed_,
                     .matchCode = matchCode,
                     .variant = variant,
                     .members = members_.Select(&Member::Id),
                     .playerOrder = playerOrder_};
  for (const Sender& sender : senders_) {
    if (!record.movers.Contains(sender.connection.userId)) {
      record.movers.Add(sender.connection.userId);
    }
  }
  for (const KeptMove& move : moves_) record.moves.Add(std::string(TextOf(move)));
  record.reached = reached_;
  return record;
}

std::string_view Match::TextOf(const KeptMove& move) const {
  return std::string_view(moveTexts_).substr(move.offset, move.size);
}

void Match::RestoreMoves(Call& call, const Message& request) {
  const int lastSeen = request.payload[2].IntOr(0);
  for (auto it = std::ranges::upper_bound(moves_, lastSeen, {}, &KeptMove::id); it != moves_.end();
       ++it) {
    const Sender& sender = senders_[it->sender];
    call.PushToSession(request.sender.sessionId, "MatchState",
                       Envelope(OpCode::Move, TextOf(*it), sender.presence));
    NoteReached(request.sender.userId, sender.connection.userId);
  }
}

void Match::NoteReached(const std::string& userId, const std::string& senderId) {
  if (userId != senderId && !reached_.Contains(userId)) reached_.Add(userId);
}

/// One that no device could mean is not passed on either, since each device would count it down.
bool Match::StartTurn(Call& call, const Json& announcement) {
  const Json& seconds = announcement[2];
  if (!seconds.IsInteger() || seconds.AsInt64() < 0 ||
      seconds.AsInt64() > call.Config<MultiplayerSettings>().maxTurnSeconds) {
    return false;
  }
  const int turn = announcement[1].IntOr(0);
  if (turn <= turn_) return true;
  turn_ = turn;
  secondsLeft_ = seconds.AsInt();
  turnEnds_ = call.Elapsed() + TimeSpan::FromSeconds(secondsLeft_);
  timeUpAgainAt_ = turnEnds_ + kTimeUpAgain;
  standing_.Reset();
  return true;
}

/// A rematch shows its ad to whoever asks for it while the new match is dealt, and the player's
/// first turn must not run out under it: while a device's table is hidden by the game's own
/// full-screen ad, the clock of every turn stands, as it would while that device dealt. Once a
/// match for each player, and no longer than `hiddenTableWait`, so that no device holds the others
/// for good.
void Match::HideTable(Call& call, const Message& message) {
  Member* member = MemberAt(message.sender);
  if (!member) return;
  ClockStands(call);  // up to now, before it may go on
  const bool hidden = message.payload[1].IntOr(1) == 0;
  if (!hidden) {
    member->hiddenUntil = {};
  } else if (!std::exchange(member->hidOnce, true)) {
    const double wait = call.Config<MultiplayerSettings>().hiddenTableWait;
    member->hiddenUntil = call.Elapsed() + TimeSpan::FromSeconds(std::clamp(wait, 0.0, 120.0));
  }
  LogTurn(call, hidden ? "table hidden" : "table in sight", member->Id());
  TellTableHidden(call, *member);
}

/// The others hear whose hidden table the clock waits for, as a message of the member's own, and
/// again once it waits no longer: the table back in sight, the wait run out or the member gone. A
/// device that knows nothing of it takes no notice.
void Match::TellTableHidden(Call& call, Member& member) {
  const bool hidden = member.present && member.hiddenUntil > call.Elapsed();
  if (std::exchange(member.toldHidden, hidden) == hidden) return;
  const auto told = Envelope(OpCode::ServerReady, Json::Array({"", hidden ? 0 : 1}).ToString(),
                             member.connection.Presence().ToString());
  for (const Member& other : members_) {
    if (other.present && &other != &member) {
      call.PushToSession(other.connection.sessionId, "MatchState", told);
    }
  }
}

/// Whether the turn's clock stands now; while it does, the turn ends as much later.
bool Match::ClockStands(const Call& call) {
  const bool hidden = members_.Any(
      [&](const Member& member) { return member.present && member.hiddenUntil > call.Elapsed(); });
  if (!hidden || ended_ || turn_ == 0) {
    standing_.Reset();
    return false;
  }
  if (!standing_) standing_ = std::max(turnEnds_ - call.Elapsed(), TimeSpan());
  turnEnds_ = call.Elapsed() + *standing_;
  timeUpAgainAt_ = std::max(timeUpAgainAt_, turnEnds_ + kTimeUpAgain);
  return true;
}

/// `from` is the member whose message it was, and empty for the clock's own.
void Match::LogTurn(const Call& call, std::string_view what, std::string_view from) const {
  if (!call.Config<MultiplayerSettings>().logTurns) return;
  std::cout << Format("[match {0}] {1}: turn {2}, {3} s left{4}, moves {5}, from {6}\n", alias_,
                      what, turn_, secondsLeft_, ended_ ? ", ended" : "", moves_.size(), from)
            << std::flush;
}

void Match::Tick(Call& call) {
  StartWhenReady(call);
  for (Member& member : members_) {
    if (member.toldHidden) TellTableHidden(call, member);
  }
  RunClock(call);
}

/// The clock is told as it falls, and once the time is up, told so again every few seconds for as
/// long as the turn goes no further: a device that lost the one 0 would otherwise wait for it for
/// good, and no device would end the turn. One that had it takes no notice, since the time of a
/// turn only goes down.
void Match::RunClock(Call& call) {
  if (ended_ || turn_ == 0 || ClockStands(call)) return;
  if (secondsLeft_ == 0) {
    if (call.Elapsed() < timeUpAgainAt_) return;
    timeUpAgainAt_ = call.Elapsed() + kTimeUpAgain;
    LogTurn(call, "time up again");
    return Announce(call, OpCode::TurnTimer, ClockPayload());
  }
  const int left = std::max(CeilToInt((turnEnds_ - call.Elapsed()).TotalSeconds()), 0);
  if (left >= secondsLeft_) return;
  secondsLeft_ = left;
  if (left == 0) {
    timeUpAgainAt_ = call.Elapsed() + kTimeUpAgain;
    LogTurn(call, "time up");
    if (timeUpsLost_ < call.Config<MultiplayerSettings>().loseTimeUps) {
      ++timeUpsLost_;
      return;
    }
  }
  Announce(call, OpCode::TurnTimer, ClockPayload());
}

Json Match::ClockPayload() const {
  const auto present = members_.Where(&Member::present).Select(&Member::Id);
  return Json::Array({"", turn_, secondsLeft_, ToJson(present)});
}

void Match::StartWhenReady(Call& call) {
  if (started_ || !IsSeated()) return;
  if (!members_.All(&Member::present) && call.Elapsed() < startsBy_) return;
  started_ = true;
  for (const Message& message : std::exchange(held_, {})) Dispatch(call, message);
}

/// The members stay present throughout, so that no bot takes a seat while they change over.
void Match::Migrate(Call& call) {
  std::string newId = call.NewId();
  // A GUID in the last position would be taken for the message's own.
  Announce(call, OpCode::Migrated, Json::Array({newId, ""}));
  const std::string previousId = std::exchange(id_, std::move(newId));
  idText_ = Json(id_).ToString();
  IndexId(call, Ref(this), previousId);
}

void Match::Announce(Call& call, OpCode code, const Json& payload) const {
  PushToAll(call, "MatchState", Envelope(code, payload.ToString()));
}

/// The text of {"matchId", "opCode", "state", "userPresence"}, as the JSON object would write it,
/// made without building one: every relayed message has one.
Call::Body Match::Envelope(OpCode code, std::string_view state, std::string_view presence) const {
  constexpr size_t kFixedBytes = 64;
  std::string text;
  text.reserve(kFixedBytes + idText_.size() + (state.size() + 2) / 3 * 4 + presence.size());
  text += R"({"matchId":)";
  text += idText_;
  text += R"(,"opCode":)";
  text += std::to_string(static_cast<std::int64_t>(code));
  text += R"(,"state":")";
  text += ToBase64(state);  // nothing in it to escape
  text += '"';
  if (!presence.empty()) text.append(R"(,"userPresence":)").append(presence);
  text += '}';
  return std::make_shared<const std::string>(std::move(text));
}

void Match::PushToAll(Call& call, std::string_view type, const Json& body) const {
  PushToAll(call, type, Call::BodyOf(body));
}

void Match::PushToAll(Call& call, std::string_view type, const Call::Body& body) const {
  for (const Member& member : members_) {
    if (member.present) call.PushToSession(member.connection.sessionId, type, body);
  }
}

void Match::AnnouncePresence(Call& call, std::string_view change, const Connection& who) const {
  PushToAll(call, "MatchPresence",
            Json::Object({{"matchId", id_}, {change, Json::Array({who.Presence()})}}));
}

}  // namespace tresk::server
