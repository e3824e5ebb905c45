/*
 * Runs the chooser's multiplier switch for players in the championship. `Fill` shows or hides it,
 * finds the stored multiplier's place in `kMultipliers` and may start a one-time balloon; a tap
 * then steps to the next value, tells the chooser and refreshes the label. Scrolling fades the
 * switch out and blocks it until the scroll ends.
 */
#include "home/choose_table/championship_multiplier.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "competitions/championship/club_division_championship_controller.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"
#include "home/choose_table/choose_table_context.h"
#include "home/choose_table/choose_table_controller.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tweens.h"
#include "ui/kit/labels.h"

namespace tresk::home {
namespace {

bool InChampionship() {
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  return championship && championship->IsCurrentUserInChampionship();
}

}  // namespace

bool ClubDivisionChampionshipMultiplierFiller::SetMultiplierContainerActive(
    Ref<navigation::IPanelContext> context) {
  const auto chooser = context.As<ChooseTableContext>();
  // No context counts as an ordinary opening. A context of another kind, or a chooser opened with
  // an invited user, hides the switch.
  const bool shown = InChampionship() && (!context || (chooser && !chooser->invitedUser));
  if (multiplierContainer) multiplierContainer.SetActive(shown);
  return shown;
}

void ClubDivisionChampionshipMultiplierFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (!SetMultiplierContainerActive(std::move(context))) return;
  const int stored = CurrentMultiplier();
  const auto* at = std::find(std::begin(kMultipliers), std::end(kMultipliers), stored);
  // A stored value that is not in the list counts as the first, so the next tap moves to index 1.
  multiplierIndex_ = at == std::end(kMultipliers) ? 0 : static_cast<int>(at - kMultipliers);
  UpdateMultiplierLabel();
  const auto ftue = ServiceLocator::FTUEController();
  // The balloon follows the chooser's own first-run step and stops once `kFtueStep` is set.
  if (ftue && ftue->CheckStep("CHOOSE_TABLE_FTUE_00") && !ftue->CheckStep(kFtueStep)) StartFtue();
}

// Changes only the visibility; the index and label stay as `Fill` or the last tap left them.
void ClubDivisionChampionshipMultiplierFiller::UpdateContext(
    Ref<navigation::IPanelContext> context) {
  SetMultiplierContainerActive(std::move(context));
}

int ClubDivisionChampionshipMultiplierFiller::CurrentMultiplier() {
  return competitions::ClubDivisionChampionshipController::StoredMultiplier();
}

int ClubDivisionChampionshipMultiplierFiller::GetNextMultiplier() {
  // Wraps round at the end: with three values, index 2 is followed by 0.
  multiplierIndex_ = (multiplierIndex_ + 1) % static_cast<int>(std::size(kMultipliers));
  return kMultipliers[multiplierIndex_];
}

void ClubDivisionChampionshipMultiplierFiller::SwitchMultiplier() {
  // Blocks further taps; within this class only `OnScrollEnd` allows them again.
  if (canvasGroup) canvasGroup->interactable = false;
  const int next = GetNextMultiplier();
  if (const auto chooser = ServiceLocator::ChooseTableController()) {
    chooser->MultiplierChanged(next);
  }
  // The label reads the stored multiplier rather than `next`, so the chooser must hear of the
  // change first.
  UpdateMultiplierLabel();
  kit::ShowToast(kit::Literal(
      Format(Localization::TextOr("Championship_Multiplier_Description",
                                  "The cost, reward and division points will be multiplied x{0}."),
             next)));
}

void ClubDivisionChampionshipMultiplierFiller::UpdateMultiplierLabel() {
  if (multiplierLabel) multiplierLabel->SetText(Format("x{0}", CurrentMultiplier()));
}

void ClubDivisionChampionshipMultiplierFiller::OnScrollStart() {
  if (!canvasGroup) return;
  tween::Fade(canvasGroup->GetNode(), 0, scrollFadeDuration);
  // Taps stop at once, while the fade is still running.
  canvasGroup->interactable = false;
}

void ClubDivisionChampionshipMultiplierFiller::OnScrollEnd() {
  if (!canvasGroup) return;
  tween::Fade(canvasGroup->GetNode(), 1, scrollFadeDuration);
  canvasGroup->interactable = true;
}

void ClubDivisionChampionshipMultiplierFiller::StartFtue() {
  // The chooser fills the switch before its screen shows: the balloon waits for it.
  if (!GetNode().ActiveInHierarchy()) {
    ftueWaiting_ = true;
    return;
  }
  StartRoutine(Ftue());
}

void ClubDivisionChampionshipMultiplierFiller::OnEnable() {
  // Clearing the flag as it is read keeps a later enable from playing the balloon again.
  if (std::exchange(ftueWaiting_, false)) StartRoutine(Ftue());
}

Routine ClubDivisionChampionshipMultiplierFiller::Ftue() {
  if (!ftueBalloonCanvasGroup) co_return;
  if (raycastBlocker) raycastBlocker.SetActive(true);
  const Node balloon = ftueBalloonCanvasGroup->GetNode();
  balloon.SetActive(true);
  balloon.SetLocalScale(0.7F);
  ftueBalloonCanvasGroup->alpha = 0;
  tween::Fade(balloon, 1, ftueBalloonFadeDuration);
  tween::Scale(balloon, 1, ftueBalloonFadeDuration);
  // The tweens run alongside the routine, so this wait covers the fade in as well. With a fade of
  // 0.3 s and 3 s open, it lasts 3.3 s, and the balloon is gone after 3.6 s.
  co_await Delay(ftueBalloonFadeDuration + ftueBalloonOpenDuration);
  tween::Fade(balloon, 0, ftueBalloonFadeDuration);
  tween::Scale(balloon, 0.7F, ftueBalloonFadeDuration);
  co_await Delay(ftueBalloonFadeDuration);
  if (raycastBlocker) raycastBlocker.SetActive(false);
  balloon.SetActive(false);
  // Set last, so a balloon cut short leaves the step unset and a later `Fill` can start it again.
  if (const auto ftue = ServiceLocator::FTUEController()) ftue->SetStep(kFtueStep, true).Forget();
}

}  // namespace tresk::home
