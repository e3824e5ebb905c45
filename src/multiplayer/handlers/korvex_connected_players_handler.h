#pragma once

#include <string>

#include "foundation/async/disposable.h"
#include "multiplayer/realtime/i_korvex_multiplayer_service.h"
#include "multiplayer/realtime/op_code.h"
#include "multiplayer/session/handlers.h"
#include "platform/base/ordered_map.h"

namespace tresk::app {
class IAppLifecycleManager;
}

namespace tresk::multiplayer {

/// Who of a match is playing their own seat. A person who has left, lost the connection or put the
/// game in the background is a bot until they are back. It learns that from the match's presences,
/// the players' pause and leave messages, the server's clock and the game's own pause.
class KorvexConnectedPlayersHandler final : public RefCounted,
                                            public IConnectedPlayersHandler,
                                            public IDisposable {
 public:
  static constexpr auto OpCodePause =
      OpCode::From(OpCodeGroup::Pause, OpCode::Direction::ClientToServer, OpCode::Type::Request);
  /// Tells the server whether the game's own full-screen ad hides this device's table (0 at
  /// position 1) or it is in sight again (1); the server holds the turns' clock meanwhile, and
  /// tells the others the same of that player.
  static constexpr auto OpCodeServerReady = OpCode::From(
      OpCodeGroup::ServerReady, OpCode::Direction::ClientToServer, OpCode::Type::Request);
  static constexpr auto OpCodeLeave =
      OpCode::From(OpCodeGroup::Leave, OpCode::Direction::ClientToServer, OpCode::Type::Request);
  static constexpr auto timerOpCode = OpCode::From(
      OpCodeGroup::TurnTimer, OpCode::Direction::ServerToClient, OpCode::Type::Response);
  static constexpr auto OpCodePing =
      OpCode::From(OpCodeGroup::Ping, OpCode::Direction::ServerToClient, OpCode::Type::Request);
  /// A client answers with a code that says "from the server".
  static constexpr auto OpCodePong =
      OpCode::From(OpCodeGroup::Ping, OpCode::Direction::ServerToClient, OpCode::Type::Response);
  /// Where the server's clock lists who is present.
  static constexpr int Presences = 3;

  /// `players` are the seats in order, the local player's among them. Without a service it hears
  /// nothing until it first needs one from `Services`.
  KorvexConnectedPlayersHandler(const Ref<KorvexMatch>& match,
                                const net::MatchmakerMatched& matched, List<Ref<Player>> players,
                                Handle<app::IAppLifecycleManager> appLifecycleManager,
                                Handle<IKorvexMultiplayerService> service = {});

  const List<Ref<Player>>& MatchOrder() const override { return players_; }
  int Humans() const override;
  int ConnectedHumans() const override;
  /// -1 when the local player has no seat.
  int MyPeerId() const override;
  /// Throws KeyNotFoundError for somebody without a seat.
  int MatchOrderForPlayer(const Ref<Player>& player) const override;
  bool CutOff(const Ref<Player>& player) const override;
  const List<std::string>& HiddenTables() const override { return hiddenTables_; }

  /// Tells the others that this player is going.
  Task<> Leave();
  void Dispose() override;

  const std::string MyUserId;

 private:
  Handle<IKorvexMultiplayerService> Multiplayer();
  void Attach(const Handle<IKorvexMultiplayerService>& service);

  void OnPresences(const multiplayer::Presences& joins, const multiplayer::Presences& leaves);
  void OnMatchState(const KorvexMatchState& message);
  void OnPause(const KorvexMatchState& message);
  void OnLeft(const KorvexMatchState& message);
  void OnTimerPresences(const KorvexMatchState& message);
  void OnTableHidden(const KorvexMatchState& message);
  void SetTableHidden(const std::string& userId, bool hidden);
  void OnBackground(bool background, std::string_view debugTrigger);
  void TellTheTableInSight();

  void Connect(const std::string& userId, bool connected);
  /// Raises `PlayerStateChanged` if the change made it another status.
  template <class Change>
  void ChangeState(const Ref<Player>& player, Change change);
  Ref<Player> HumanWithId(const std::string& userId) const;
  /// Neither waited for nor tried again; a failure goes no further.
  void SendPause(bool paused);
  Task<> SendEmpty(OpCode opCode);
  static Task<> Unreported(Task<> send);

  bool background_ = false;
  /// The session came while the game's own full-screen ad hid the table.
  bool hiddenByAd_ = false;
  List<std::string> hiddenTables_;
  /// Those who said that they were leaving, until they join again.
  List<std::string> leavers_;
  OrderedMap<std::string, int> matchOrderIndices_;
  Handle<app::IAppLifecycleManager> appLifecycleManager_;
  List<Ref<Player>> players_;
  Handle<IKorvexMultiplayerService> multiplayer_;
};

}  // namespace tresk::multiplayer
