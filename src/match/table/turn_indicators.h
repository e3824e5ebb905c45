#pragma once

#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::match {

/// Hears from a seat how its turn goes, in step with the cards.
class TurnIndicatorUI : public Component {
 public:
  virtual void OnTurnChanged(bool myTurn) = 0;
  /// The seconds left went down during this seat's turn.
  virtual void OnTurnTimerChanged(int oldValue, int newValue) = 0;
  virtual void OnTurnTimerReset(int /*newValue*/) {}
  virtual void OnCardPlayed() {}
  /// The table is catching up with moves that it has missed.
  virtual void SetRecovering(bool /*value*/, bool /*isUser*/) {}
};

/// Lamps that light on the seat's turn, and its last seconds in digits.
class FreeTableIndicatorUI : public TurnIndicatorUI {
 public:
  void OnTurnChanged(bool myTurn) override;
  void OnTurnTimerChanged(int oldValue, int newValue) override;
  void Awake() override { OnTurnChanged(false); }

  List<Handle<Image>> turnIndicators;
  Color turnOff;
  Color turnOn;
  Node timerObject;
  Handle<Text> timerValue;
  int timerThreshold = 10;
};

/// A badge that swells and lights up on the seat's turn, with a bar for the time that is left.
class NewTableIndicatorUI : public TurnIndicatorUI {
 public:
  void OnTurnChanged(bool myTurn) override;
  void OnTurnTimerChanged(int oldValue, int newValue) override;
  void OnTurnTimerReset(int newValue) override;
  void OnCardPlayed() override { timerAnimation_.Stop(); }
  void SetRecovering(bool value, bool isUser) override;
  void Awake() override { OnTurnChanged(false); }

  Handle<Image> backgroundGraphic;
  Handle<Image> fillGraphic;
  Handle<Slider> slider;
  Node myContainer;
  Ref<Sprite> timerSprite;
  Color timerAlternativeColor;
  float turnScale = 1.12f;

 private:
  Routine AnimateTimer(float duration, float start);
  Routine Scale(float to);
  Routine Recovering();
  void Restart(RoutineHandle& running, Routine routine);
  void ShowLight();

  bool myTurn_ = false;
  bool isRecovering_ = false;
  int turnSeconds_ = 0;
  RoutineHandle timerAnimation_;
  RoutineHandle scalingAnimation_;
  RoutineHandle blinking_;
};

}  // namespace tresk::match
