#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "ftue/steps/ftue_records.h"
#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
}  // namespace tresk

namespace tresk::ui {
class AnchorToRectTrasform;
class SnappedScrollRect;
}  // namespace tresk::ui

namespace tresk::ftue {
class FTUEController;
}

namespace tresk::home {

using ftue::ChooseTableTutorialStepId;

/// Walks a new player of the 2023 first run once through the table chooser: the host points at the
/// row of tables and at the mode toggle while the rest is blocked. Each step is saved as a named
/// first-run step of the player.
class Ftue2023ChooseTableTutorialFiller : public Component {
 public:
  struct StepAnimations {
    ChooseTableTutorialStepId ftueStepId = ChooseTableTutorialStepId::CHOOSE_TABLE_FTUE_00;
    Action<> startTutorialStep;
  };

  /// Every value's name, in order.
  static List<std::string> ChooseTableTutorialStepIds();

  void Start() override;
  void NextStep();

  List<StepAnimations> onChooseTableTutorialStep;
  Action<> onCloseTutorial;
  Handle<ftue::FTUEController> ftueController2023;
  Node content;
  int _currentStepIndex = -1;

 private:
  Task<> Begin();
};

/// One balloon of the host, which comes and goes.
class Ftue2023BobBalloonController : public Component {
 public:
  void Enter();
  void Exit();

  Handle<Animator> animator;
};

/// Hangs the balloon that tells of the mode toggle right under the toggle, its tail on it, at the
/// height of any window: where the room above the cards is short, it covers their tops while the
/// toggle is what it tells of.
class Ftue2023ToggleBalloonPlace : public Component {
 public:
  /// Disabled: this component follows it sideways with the row, and sets the height.
  Handle<ui::AnchorToRectTrasform> place;
  Node toggle;
  /// Kept clear above and below it, in canvas units; room for the tail above.
  float margin = 16;

  void LateUpdate() override;
};

enum class AnimationEventBoolean { False = 0, True = 1 };

/// What the tutorial's script does on the chooser.
class Ftue2023ChooseTableTutorialAnimatorAction : public Component {
 public:
  void TutorialStart();
  void TutorialEnd();
  void SelectTable(int table);
  /// Presses the toggle, and a moment later moves it on, as a tap would.
  void ToggleGameMode();
  void OpenStepBalloon(int step);
  void CloseStepBalloon(int step);
  void ToggleOverlayChooseTables(AnimationEventBoolean value);
  void ToggleOverlayGameMode(AnimationEventBoolean value);

  /// The script: the row, then the toggle, each balloon until it is tapped.
  Routine Play(Handle<Ftue2023ChooseTableTutorialFiller> filler);
  /// The tap on a balloon.
  void Advance() { advanced_ = true; }

  Handle<ui::SnappedScrollRect> tableScrollerSnappedScroll;
  Handle<Canvas> tableScrollerCanvas;
  Handle<CanvasGroup> tableScrollerGraphicRaycaster;
  Handle<Canvas> gameModeCanvas;
  Handle<CanvasGroup> gameModeGraphicRaycaster;
  /// The toggle's two halves, and the half that is on.
  List<Handle<Button>> gameModeToggleButton;
  Node gameModeToggleButtonAnimator;
  Handle<Ftue2023BobBalloonController> balloonStepOne;
  Handle<Ftue2023BobBalloonController> balloonStepTwo;
  Handle<Ftue2023BobBalloonController> balloonStepThree;

 private:
  Routine PressToggle();
  Handle<Ftue2023BobBalloonController> Balloon(int step) const;

  bool advanced_ = false;
  int modeIndex_ = 0;
};

/// The first-run popup's way to the table chooser.
class ChooseTableFiller;

/// The tutorial over the chooser's `screen`, whose row of tables and mode toggle it points at.
void BuildChooseTableTutorial(Node screen, const ChooseTableFiller& chooser);

}  // namespace tresk::home
