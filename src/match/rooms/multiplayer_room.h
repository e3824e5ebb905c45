#pragma once

#include "match/rooms/i_current_room.h"
#include "match/session/handlers.h"
#include "platform/base/static.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class IPromiseTimer;
}
namespace tresk::rules {
class Game;
}

namespace tresk::match {

class IGameSession;
class IMultiplayer;

class GameSessionProvider;
class JoinRoomController;

/// The room of an online match. It moves no card by itself: every move, the player's own too, goes
/// to the game session and is applied when the session hands it back, in the order of the match,
/// so that every device plays the same moves. Around that it runs the session's turn timer, plays
/// for a seat whose turn ran out (every device does, and the first move counts), asks to go on
/// offline when the first move never comes, and carries the votes between hands and after the
/// match. A `MultiToSingleRoom` makes it and wraps it.
class MultiplayerRoom final : public RefCounted, public ICurrentRoom {
 public:
  /// Online rematches in a row; leaving starts the count again.
  static const Static<int> rematchCounter;
  /// The text of a vote to play the next hand.
  static constexpr char CONTINUE_MOVE_CONTENT[] = "Continue";
  /// How long a rematch waits for the session's answer, over the rematch time.
  static constexpr float kRematchGraceSeconds = 10;

  MultiplayerRoom(Handle<JoinRoomController> jrc, Handle<IPromiseTimer> pt,
                  Handle<IMultiplayer> multiplayer, Handle<rules::Game> game,
                  Handle<GameSessionProvider> gsp);

  void Initialize(List<Handle<GamePlayer>> players, Handle<ui::TimerController> timer) override;
  void Destroy() override;
  void OnGUI() override;
  const std::type_info& GetRoomType() const override { return typeid(MultiplayerRoom); }

  void Send(const rules::PlayCard& move) override;
  Optional<rules::PlayCard> Receive() override;
  Promise<Optional<rules::PlayCard>> BotSuggestedMove() override;

  int GetLocalPlayerIndex(int source) const override;
  int GetExternalPlayerIndex(int source) const override;
  Users GetPlayers() const override;
  bool IsBot(const Ref<data::TreskUser>& player) const override;

  void OnGameEnded(const rules::TreskEndGame& endGame) override;
  Promise<> LeaveGame() override;
  Promise<> LeaveRoom() override;
  void LeaveAsked() override { leaveAsked_ = true; }
  bool Leaving() const override { return leaveAsked_ || isLeaving_; }
  void AskContinueMatch() override;
  void DoContinueMatch() override;
  Promise<> AskRematch() override;
  bool CanAskRematch() const override;
  Promise<> SendChat(const ChatMove& chat) override;

  Ref<data::TableConfig> Table() const override;
  bool IsInvitedMatch() const override;
  std::string MatchId() const override { return matchId_; }
  int MatchMultiplier() const override;
  bool MatchEnded() const override { return matchEnded_; }

  /// The lines of the debug overlay, one for each player.
  std::string DebugText() const;

 private:
  Ref<IGameSession> Session() const;
  bool HasResult() const;
  int TurnCounter() const;
  void ReadRoomData() const;
  Handle<GamePlayer> SeatOfCurrentPlayer() const;

  void OnGameStateChanged(rules::IGame& game, const rules::GameStateChangedEventArgs& args);
  Promise<> IncrementTurn(int timeout);
  void OnTurnChanged(const TurnChangedEventArgs& turn);
  void OnCountdown(int value);
  void OnTurnTimeout();
  void OnPlayerStateChanged(const PlayerStateChangedEventArgs& change);
  /// Tells the table whom it waits for, when that changed.
  void TellComingBack();
  void OnChatMove(const ChatMove& move);
  void CheckContinues();
  Promise<> EndMatch();
  /// The server lets the player go, then the tables open.
  Promise<> WayOffTheTable();
  Promise<> DealNextHand();
  Promise<> SendContinue();
  Promise<> OnRematchReady(Ref<IMatchOverHandler> handler);
  Promise<> RequestRematch();
  /// True once the match is rejoined within that time; false when it is lost or the time runs out.
  Promise<bool> RejoinedWithin(float seconds);
  void StopListening();
  void ShowRematchDenied() const;
  void Report(const ErrorPtr& error, const char* what) const;

  Routine DelayedSwitch(float delay);
  Routine FakeContinueTimer();
  Routine FakeEndMatchTimer();
  void StopRoutine(RoutineHandle& routine);

  const Handle<JoinRoomController> jrc_;
  const Handle<IPromiseTimer> pt_;
  const Handle<IMultiplayer> multiplayer_;
  const Handle<rules::Game> game_;
  const Handle<GameSessionProvider> gsp_;

  std::string matchId_;
  Ref<data::TableConfig> table_;
  Optional<int> matchMultiplier_;
  List<Handle<GamePlayer>> players_;
  int newSeed_ = 0;
  int lastTurn_ = 0;
  /// Whose hidden tables the table was last told to wait for.
  List<std::string> comingBack_;
  int lastTurnTimer_ = 0;

  bool firstMoveReceived_ = false;
  int turnPassedForFirstMove_ = 0;
  int maxTurnForFirstMove_ = 2;
  bool isSwitching_ = false;
  RoutineHandle delayedSwitchCoroutine_;

  bool logicGameOver_ = false;
  Optional<rules::TreskEndGame> endGame_;
  int connectedPlayersOnEndGame_ = 1;
  Ref<IMatchOverHandler> mOverHandler_;
  bool validRematchTimer_ = false;
  bool noRematchOnFakeTimer_ = false;
  RoutineHandle fakeContinueTimerCoroutine_;
  RoutineHandle fakeEndMatchTimerCoroutine_;

  /// Moves of this hand that an earlier table of it was handed, to play again first.
  List<rules::PlayCard> replay_;
  List<std::string> continuesReceived_;
  bool hasContinued_ = false;
  bool askedContinue_ = false;
  bool askedRematch_ = false;
  bool isLeaving_ = false;
  /// The player asked to leave: no next hand is dealt here.
  bool leaveAsked_ = false;
  bool matchEnded_ = false;
  /// Once its table is gone, whatever the session still answers finds nothing to act on.
  bool destroyed_ = false;

  mutable int myPosition_ = -1;
  mutable int playersCount_ = 0;
  /// The session whose events it follows.
  Ref<IGameSession> listened_;
};

}  // namespace tresk::match
