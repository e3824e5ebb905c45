#pragma once

#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/component.h"

namespace tresk::rules {
class Game;
}

namespace tresk::match {

class BotSearches;
class IGameUI;
class TreskCardsManagerMono;

/// Plays a seat while it is enabled, after a pause that looks like thought. On the player's own
/// seat it stays off, and only keeps a move ready for hints and for a turn that runs out.
class BotControllerMono : public Component {
 public:
  /// Every bot pauses before a move for the shortest pause and this share of the rest, from the
  /// next move on: under a driver whose test only needs its matches played, less than all of it.
  static void SetPauseShare(float share);

  /// Its turn starts by itself when it is switched on; otherwise only with the next turn change.
  bool IsTotalBot() const;
  bool ShouldCalculateMove(int nextPlayer) const;
  void StartMoveProcess(int nextPlayer, float delay);
  /// Takes its turn if it is due, once the table has shown a hand at once: the turns that were
  /// shown then had all been played.
  void TakeTurnIfDue();
  void CalculateMove();
  /// Plays now, if it is this seat's turn; a search that has not ended gets one more second. A
  /// player who has picked a card and is choosing its capture plays that card.
  void SendMove();
  Promise<Optional<rules::PlayCard>> GetCalculatedMove();
  Optional<rules::PlayCard> GenerateFallbackMove() const;
  void ResetBot();
  float GetDelay() const;
  float GetMaxBotMoveDelay() const;

  void Inject(Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int playerID = 0;
  /// While it is set, the component switches itself off whenever it is switched on.
  bool keepOff = false;
  bool isPlayerZero = false;

 private:
  bool IsMyTurn() const;
  List<int> Hand() const;
  Optional<rules::PlayCard> PickedMove() const;
  Task<> StoreResult(int calculation);
  Routine WaitAndSend(float delay);
  Routine StopAndSend();
  Routine WaitForResult(float realSeconds);
  void SendBestMove();
  void OnConsumed(const rules::GameStateChangedEventArgs& args);
  void OnTurnTimerChanged(const ValueChangedEventArgs<int>& seconds);

  Handle<BotSearches> searches_;
  Handle<ICurrentRoom> room_;
  Handle<rules::Game> game_;
  Handle<TreskCardsManagerMono> cardsManager_;
  Handle<IGameUI> gameUI_;
  int preprocessTimerTime_ = 30;
  bool processing_ = false;
  RoutineHandle currentMoveCalculation_;
  Optional<rules::PlayCard> calculatedMove_;
  /// Tags the latest search, so that the result of an earlier one is dropped.
  int calculation_ = 0;
  /// The match's turn of the last move sent. The game takes one move a frame, so a second send
  /// before it has taken the first would reach it out of turn.
  int sentTurn_ = -1;
};

}  // namespace tresk::match
