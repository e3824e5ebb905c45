#pragma once

#include <string>

#include "app/lifecycle/app_lifecycle_manager.h"
#include "multiplayer/compat/korvex_records.h"
#include "multiplayer/handlers/korvex_connected_players_handler.h"
#include "multiplayer/handlers/korvex_match_state_handler.h"
#include "multiplayer/handlers/korvex_move_handlers.h"
#include "multiplayer/handlers/korvex_turn_timer_handler.h"
#include "support/game/backend_test.h"

namespace tresk::multiplayer {

/// The game's pause and focus, as the window reports them.
class TestLifecycle final : public RefCounted, public app::IAppLifecycleManager {
 public:
  void OnApplicationPause(const Action<bool>& callback) override { paused.Subscribe(callback); }
  void OnApplicationFocus(const Action<bool>& callback) override { focused.Subscribe(callback); }
  void Remove(const Owner& owner) override {
    paused.Unsubscribe(owner);
    focused.Unsubscribe(owner);
  }
  /// Minimized: the focus goes first, and comes back last.
  void Minimize(bool minimized) {
    if (minimized) focused.Raise(false);
    paused.Raise(minimized);
    if (!minimized) focused.Raise(true);
  }

  Event<bool> paused, focused;
};

/// Anna plays on the game's services, through the handlers of a session, built as the game builds
/// them; Bruno plays the other seat with a bare socket, and sees what reaches him.
class OnlineMatch : public BackendTest {
 protected:
  struct Received {
    std::int64_t opCode;
    KorvexData state;
    std::string sender;
  };

  /// Both are signed in and in one match of two seats, and Anna has the handlers.
  void SetUp() override;
  /// Anew, as for the next session of the same match.
  void MakeHandlers();

  static Ref<IKorvexMultiplayerService> Matches();
  /// What a move is, as the table takes it: its id and text.
  List<std::string> Taken();
  void BrunoSends(std::int64_t opCode, const std::string& state);
  /// What reached Bruno of one code so far, oldest first; forgets it.
  List<KorvexData> BrunoGot(std::int64_t opCode);
  /// As if the server had said it to Anna.
  void Deliver(std::int64_t opCode, const KorvexData& state, const std::string& senderId);
  /// Waits until the server's answers to all that was sent have arrived.
  void Settle();
  /// Anna's socket goes down, and comes back: waits until her match is joined again.
  void CutAnna(const std::function<void()>& whileAway = {});

  Ref<TestUser> bruno;
  std::string annaId;
  std::string matchId;
  net::MatchmakerMatched annaMatched;
  Ref<KorvexMatch> match;
  List<Received> toBruno;
  Ref<TestLifecycle> lifecycle = MakeRef<TestLifecycle>();

  Ref<KorvexConnectedPlayersHandler> players;
  Ref<KorvexMatchStateHandlerAsync> matchStateAsync;
  Ref<KorvexMatchStateHandler> matchState;
  Ref<DisposingGameActionHandler> gameActions;
  Ref<KorvexChatMoveHandler> chat;
  Ref<KorvexTurnTimerHandler> turnTimer;
};

}  // namespace tresk::multiplayer
