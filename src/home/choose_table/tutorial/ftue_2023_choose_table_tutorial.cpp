/*
 * Shows the guided tour of the table chooser to a player who has not seen it. The filler waits for
 * the saved steps and starts the first unseen one, whose action runs Play. Play scrolls the
 * tables, presses the toggle and opens the balloons in turn, pausing at each until a tap sets
 * advanced_. It undoes its blocked touches and raised sorting before it calls NextStep, which
 * saves the step and starts the next or closes the tour.
 */
#include "home/choose_table/tutorial/ftue_2023_choose_table_tutorial.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/steps/ftue_controller.h"
#include "home/choose_table/choose_table_context.h"
#include "home/choose_table/choose_table_controller.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/tween/tweens.h"
#include "ui/layout/anchoring.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::home {
namespace {

constexpr float kScrollSeconds = 0.65f;
constexpr double kPressSeconds = 0.5;
/// For one balloon to go before the next comes.
constexpr double kBalloonSeconds = 0.4;

}  // namespace

// The toggle's balloon.

void Ftue2023ToggleBalloonPlace::LateUpdate() {
  if (!place || !toggle) return;
  // Runs first: the rects read below must be those of the balloon's new place, and the height set
  // last is the one that stays.
  place->SetPosition();
  const Node& me = GetNode();
  const auto canvas = me.GetInParent<Canvas>();
  // The margin is in canvas units and the rects are in world units. With a margin of 16, a canvas
  // scale of 2, the toggle's lower edge at 500 and the balloon's top at 450, the balloon rises by
  // 500 - 32 - 450 = 18.
  const float clear = margin * (canvas ? canvas->GetNode().WorldScale().y : 1);
  const float rise = toggle.WorldRect().y - clear - me.WorldRect().YMax();
  me.SetPosition(me.Position() + Vector3{0, rise, 0});
}

// The steps.

List<std::string> Ftue2023ChooseTableTutorialFiller::ChooseTableTutorialStepIds() {
  return ftue::ChooseTableTutorialStepIds();
}

void Ftue2023ChooseTableTutorialFiller::Start() {
  // Hidden until the saved steps are known, so that a player who has seen the tour gets no shade
  // over the chooser.
  if (content) content.SetActive(false);
  if (ftue::CurrentFTUEMode() != ftue::FTUEConfig::FTUEModeEnum::ftue_2023) return;
  Begin().Forget();
}

Task<> Ftue2023ChooseTableTutorialFiller::Begin() {
  const auto steps = ftueController2023 ? ftueController2023 : ServiceLocator::FTUEController();
  if (!steps) co_return;
  // Until the player's steps are known every step reads as unseen.
  const auto loaded = co_await Settled(steps->GetContext());
  if (!loaded) {
    ServiceLocator::Log()->LogException(loaded.Error());
    co_return;
  }
  // The first step not yet saved, or a negative index when all are, which leaves the content
  // hidden.
  _currentStepIndex = onChooseTableTutorialStep.FindIndex(
      [&](const StepAnimations& step) { return !steps->CheckStep(EnumName(step.ftueStepId)); });
  if (content) content.SetActive(_currentStepIndex >= 0);
  if (_currentStepIndex >= 0) onChooseTableTutorialStep[_currentStepIndex].startTutorialStep();
}

void Ftue2023ChooseTableTutorialFiller::NextStep() {
  // Does nothing before a step has begun (-1) or after the last.
  if (!onChooseTableTutorialStep.HasIndex(_currentStepIndex)) return;
  const auto steps = ftueController2023 ? ftueController2023 : ServiceLocator::FTUEController();
  const auto& step = onChooseTableTutorialStep[_currentStepIndex];
  steps->SetStep(std::string(EnumName(step.ftueStepId)), true).Forget();
  ++_currentStepIndex;
  if (onChooseTableTutorialStep.HasIndex(_currentStepIndex)) {
    return onChooseTableTutorialStep[_currentStepIndex].startTutorialStep();
  }
  if (onCloseTutorial) onCloseTutorial();
}

// The balloons.

void Ftue2023BobBalloonController::Enter() {
  if (animator) animator->SetBool("Visible", true);
}

void Ftue2023BobBalloonController::Exit() {
  if (animator) animator->SetBool("Visible", false);
}

// What the script does.

void Ftue2023ChooseTableTutorialAnimatorAction::TutorialStart() {
  // With their touches off, the raised row and toggle let a tap through to the shade beneath,
  // which counts it as Advance.
  if (gameModeGraphicRaycaster) gameModeGraphicRaycaster->blocksRaycasts = false;
  if (tableScrollerGraphicRaycaster) tableScrollerGraphicRaycaster->blocksRaycasts = false;
}

void Ftue2023ChooseTableTutorialAnimatorAction::TutorialEnd() {
  if (gameModeGraphicRaycaster) gameModeGraphicRaycaster->blocksRaycasts = true;
  if (tableScrollerGraphicRaycaster) tableScrollerGraphicRaycaster->blocksRaycasts = true;
}

void Ftue2023ChooseTableTutorialAnimatorAction::SelectTable(int table) {
  if (tableScrollerSnappedScroll) tableScrollerSnappedScroll->DOAutoScrollTo(table, kScrollSeconds);
}

void Ftue2023ChooseTableTutorialAnimatorAction::ToggleGameMode() { StartRoutine(PressToggle()); }

Routine Ftue2023ChooseTableTutorialAnimatorAction::PressToggle() {
  // Also keeps the remainder below from dividing by zero.
  if (gameModeToggleButton.IsEmpty()) co_return;
  if (gameModeToggleButtonAnimator) tween::Scale(gameModeToggleButtonAnimator, 0.92f, 0.1f);
  co_await Delay(kPressSeconds);
  if (gameModeToggleButtonAnimator) tween::Scale(gameModeToggleButtonAnimator, 1, 0.1f);
  // With two halves, the first press goes from 0 to 1 and the second back to 0, which is why Play
  // presses twice.
  modeIndex_ = (modeIndex_ + 1) % gameModeToggleButton.Count();
  if (const auto half = gameModeToggleButton[modeIndex_]) half->onClick.Raise();
}

Handle<Ftue2023BobBalloonController> Ftue2023ChooseTableTutorialAnimatorAction::Balloon(
    int step) const {
  if (step == 1) return balloonStepOne;
  if (step == 2) return balloonStepTwo;
  if (step == 3) return balloonStepThree;
  return {};
}

void Ftue2023ChooseTableTutorialAnimatorAction::OpenStepBalloon(int step) {
  if (const auto balloon = Balloon(step)) balloon->Enter();
}

void Ftue2023ChooseTableTutorialAnimatorAction::CloseStepBalloon(int step) {
  if (const auto balloon = Balloon(step)) balloon->Exit();
}

void Ftue2023ChooseTableTutorialAnimatorAction::ToggleOverlayChooseTables(
    AnimationEventBoolean value) {
  // Raise gave this canvas order 1, between the shade at 0 and the balloons at 2.
  if (tableScrollerCanvas)
    tableScrollerCanvas->overrideSorting = value == AnimationEventBoolean::True;
}

void Ftue2023ChooseTableTutorialAnimatorAction::ToggleOverlayGameMode(AnimationEventBoolean value) {
  if (gameModeCanvas) gameModeCanvas->overrideSorting = value == AnimationEventBoolean::True;
}

Routine Ftue2023ChooseTableTutorialAnimatorAction::Play(
    Handle<Ftue2023ChooseTableTutorialFiller> filler) {
  using enum AnimationEventBoolean;
  // Reads the tap and clears it, so that one tap ends one wait.
  const auto waitTap = [this] { return !std::exchange(advanced_, false); };
  TutorialStart();
  ToggleOverlayChooseTables(True);
  // The walk speaks of the tables to play: where a feature's table took the centre, as the week's
  // event's does, it stands on the one that the chooser picks for the player instead.
  const auto controller = ServiceLocator::ChooseTableController();
  if (controller && controller->IsFeatureTable(controller->CentredTable())) {
    if (const int own = controller->OwnChoiceIndex(); own >= 0) {
      // Once the list has come to its centre, which it does when it has its sizes.
      co_await Delay(kScrollSeconds);
      SelectTable(own);
      co_await Delay(kScrollSeconds);
    }
  }
  OpenStepBalloon(1);
  // Forgets taps made before the first balloon was opened.
  advanced_ = false;
  while (waitTap()) co_await NextFrame();
  CloseStepBalloon(1);
  // The table that the list showed the player, which it comes back to.
  const int first = tableScrollerSnappedScroll ? tableScrollerSnappedScroll->SelectedElement() : 0;
  // Kept as a table, not an index: the mode switch below replaces the list, where the same index
  // may be another table.
  const ChooseTableController::Table shown =
      controller ? controller->GetTableAtIndex(first) : nullptr;
  SelectTable(1);
  // Shorter than the scroll of 0.65 s, so the second balloon opens while the list still has about
  // 0.25 s to move.
  co_await Delay(kBalloonSeconds);
  OpenStepBalloon(2);
  while (waitTap()) co_await NextFrame();
  CloseStepBalloon(2);
  SelectTable(first);
  // The list settles before the other mode's replaces it.
  co_await Delay(kScrollSeconds);
  ToggleOverlayChooseTables(False);
  ToggleOverlayGameMode(True);
  // The click comes 0.5 s later, so the third balloon, due after 0.4 s, opens just before the mode
  // changes.
  ToggleGameMode();
  co_await Delay(kBalloonSeconds);
  OpenStepBalloon(3);
  while (waitTap()) co_await NextFrame();
  CloseStepBalloon(3);
  // Back to the mode the player had, and to the table it showed.
  if (controller) controller->CentreNextOn(shown);
  ToggleGameMode();
  co_await Delay(kPressSeconds);
  ToggleOverlayGameMode(False);
  TutorialEnd();
  if (filler) filler->NextStep();
}

}  // namespace tresk::home
