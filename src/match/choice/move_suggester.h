#pragma once

#include "match/table/turn_indicators.h"

namespace tresk::match {

class ICurrentRoom;
class TreskCardsManagerMono;
class ZoneController;

/// In a player's first matches, pulses the card that the bot would play once the turn runs low.
class MoveSuggester : public TurnIndicatorUI {
 public:
  void Fill(Handle<ICurrentRoom> currentRoom, Handle<TreskCardsManagerMono> ctrl,
            Handle<ZoneController> zone);
  static bool HintSystemEnabled();

  void OnTurnChanged(bool myTurn) override;
  void OnTurnTimerChanged(int oldValue, int newValue) override;

  float singleVariationDuration = 0.4f;
  float targetScaleMultiplier = 1.05f;

 private:
  Routine AnimateTimer(float duration, float start);
  Task<> Suggest();

  Handle<ICurrentRoom> room_;
  Handle<TreskCardsManagerMono> cardsController_;
  Handle<ZoneController> playerZone_;
  bool currentlyMyTurn_ = false;
  bool moveSuggested_ = false;
  double lastTimerChange_ = 0;
  RoutineHandle timerAnimation_;
};

}  // namespace tresk::match
