/*
 * Runs the welcome step at home: once the opening delay has passed, it raises the play button's
 * canvas by overriding its sorting, keeps a balloon above that button frame by frame, and records
 * the step when the button is tapped or the exit ends. Both ways out go through FinishFtueStep,
 * which drops the override, saves the step and hides the node.
 */
#include "ftue/home/home_ftue_2023_filler.h"

#include <algorithm>
#include <cmath>

#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"
#include "match/join/choose_table_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/registry.h"
#include "ui/kit/theme.h"

namespace tresk::ftue {

void HomeFtue2023Filler::OnEnable() {
  if (playButton) playButton->onClick.Subscribe(this, &HomeFtue2023Filler::FinishFtueStep);
  StopOverriding();
  StartRoutine(OpeningDelay());
}

Routine HomeFtue2023Filler::OpeningDelay() {
  co_await Delay(kInitialDelay);
  InitialDelayEnd();
}

void HomeFtue2023Filler::LateUpdate() {
  if (!balloon || !playButton || !balloon.Parent()) return;
  const float scale = balloon.Parent().WorldScale().y;
  // The lift is divided by this scale further down, so a parent scaled to zero is skipped for the
  // frame.
  if (scale <= 0) return;
  // Measured in the balloon's own space, so that its pop as it comes in changes nothing.
  float foot = balloon.LocalRect().y;
  if (tail) {
    const Rect hanging =
        (balloon.WorldMatrix().Inverse() * tail.WorldMatrix()).Bounds(tail.LocalRect());
    // The lower of the two edges counts: a balloon edge at -20 and a tail reaching -35 give a foot
    // of -35.
    foot = std::min(foot, hanging.y);
  }
  const float footAtRest = balloon.Position().y + foot * scale;
  const float wanted = playButton->GetNode().WorldRect().YMax() + kit::kTight;
  // Worked in world units, then turned back into the parent's. With a scale of 2, a balloon at 100
  // and a foot of -30, the foot rests at 40; if 60 is wanted, the lift is (60 - 40) / 2 = 10.
  const float lift = (wanted - footAtRest) / scale;
  // Differences under half a unit are ignored, so rounding does not move the balloon every frame.
  if (std::abs(lift) < 0.5f) return;
  balloon.SetAnchoredPosition(balloon.AnchoredPosition() + Vector2{0, lift});
}

void HomeFtue2023Filler::OnDisable() {
  if (playButton) playButton->onClick.Unsubscribe(this);
  StopOverriding();
}

void HomeFtue2023Filler::StopOverriding() {
  if (playButtonCanvas) playButtonCanvas->overrideSorting = false;
}

void HomeFtue2023Filler::InitialDelayEnd() {
  if (playButtonCanvas) playButtonCanvas->overrideSorting = true;
}

void HomeFtue2023Filler::FinishFtueStep() {
  StopOverriding();
  const auto steps = controller2023 ? controller2023 : ServiceLocator::FTUEController();
  // The save is not awaited, so the node is hidden without waiting for its outcome.
  steps->SetStep(std::string(FTUEController::WelcomeHomeFtue), true).Forget();
  GetNode().SetActive(false);
}

// Only this way out opens the registered follow-ups; a tap on play finishes the step without them.
void HomeFtue2023Filler::ExitEnd() {
  FinishFtueStep();
  for (const AfterWelcomeHome& after : Registry<AfterWelcomeHome>::All()) after.open();
}

void FtuePopup2023Filler::OnWelcomeHomeClicked() {
  ServiceLocator::Navigator()->Open(match::kChooseTablePanel).Forget();
}

}  // namespace tresk::ftue
