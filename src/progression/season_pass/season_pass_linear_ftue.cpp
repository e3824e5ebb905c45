/*
 * Runs the linear tutorial that lies over the season pass panel. The configuration reads the step
 * from the player's record and keeps completion and hold in preferences; the flow raises a step
 * change when that record changes, and the filler relays it and shows the matching page. Moving on
 * is thus a round trip: a step is sent, the record comes back, and the page follows. The filler
 * first works out which steps have nothing to show, then passes over them on arrival. Several of
 * its tasks wait for scrolling or navigation, so they check the current step again before touching
 * the page.
 */
#include "progression/season_pass/season_pass_linear_ftue.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/authorities/conditions.h"
#include "navigation/navigator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/progression_operations.h"
#include "progression/season_pass/event_conditions.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "progression/season_pass/season_pass_tiers.h"
#include "store/prizes/chest/prize_chest.h"
#include "ui/kit/kit.h"

namespace tresk::progression {
namespace {

using enum SeasonPassPrizeType;

}  // namespace

// These strings are the keys that tie the flow together: the flow's steps take their names from
// here, and the filler compares its pages, its skips and its arrival actions with the same words.
// Change one and the literals in the filler must change too. The last return covers a value
// outside the enum.
std::string_view LinearStepName(SEASONPASS_STEP step) {
  switch (step) {
    case SEASONPASS_STEP::NONE:
      return "";
    case SEASONPASS_STEP::SEASONPASS_STEP_REDEEM_TOKENS:
      return "start";
    case SEASONPASS_STEP::SEASONPASS_STEP_SLIDER:
      return "slider";
    case SEASONPASS_STEP::SEASONPASS_STEP_LOCK:
      return "lock";
    case SEASONPASS_STEP::SEASONPASS_STEP_EXIT_PANEL:
      return "exitPanel";
    case SEASONPASS_STEP::SEASONPASS_EXTRA_PASS:
      return "extraPass";
    case SEASONPASS_STEP::SEASONPASS_REDEEM_ANIMATION:
      return "firstExtra";
  }
  return "";
}

SeasonPassLinearFlow::SeasonPassLinearFlow() {
  configuration = &Shared<SeasonPassFlowControllerConfiguration>();
  // Ids start at 1 while the list starts at 0, so "start" (id 1) sits at index 0 and "slider" at
  // index 1. All the steps are made skippable, which the filler's SkipStep() builds on.
  for (int id = 1; id <= static_cast<int>(SEASONPASS_STEP::SEASONPASS_REDEEM_ANIMATION); ++id) {
    auto step = MakeRef<ftue::FTUEStep>();
    step->name = std::string(LinearStepName(static_cast<SEASONPASS_STEP>(id)));
    step->skippable = true;
    steps.Add(step);
  }
}

void SeasonPassLinearFlow::Inject(Container& container) {
  FTUEFlowControllerDataModel::Inject(container);
  const auto users = ServiceLocator::UserManager();
  // Without a user manager the flow still has its steps, but no change of the player's record will
  // raise OnStepChanged.
  if (!users) return;
  // The step is user data: its change comes with the user data's.
  users->OnUserChanged.Unsubscribe(this);
  // Unsubscribing first keeps a second Inject() from subscribing twice, which would raise each
  // step change twice.
  users->OnUserDataChanged.Unsubscribe(this);
  users->OnUserChanged.Subscribe(this, &SeasonPassLinearFlow::OnUserChanged);
  users->OnUserDataChanged.Subscribe(this, &SeasonPassLinearFlow::OnUserChanged);
}

void SeasonPassLinearFlow::OnUserChanged(const data::UserChangedEventArgs& change) {
  // A missing old or new user counts as a difference, so signing in or out refreshes the page.
  // With both present only the step matters: going from 2 to 3 raises the event, while a change
  // elsewhere in the record with the step still at 2 does not.
  const bool differs = !change.oldValue || !change.newValue ||
                       configuration->CheckStepDifference(*change.oldValue, *change.newValue);
  if (differs) OnStepChanged.Raise();
}

void SeasonPassFTUEFiller::OnEnable() {
  FindPanelList();
  // The controller must be set before the component is enabled; otherwise nothing is subscribed
  // and the popup neither follows steps nor closes on completion.
  if (!controller) return;
  controller->OnStepChanged.Subscribe(this, &SeasonPassFTUEFiller::RelayStepChanged);
  controller->OnTutorialComplete.Subscribe(this, &SeasonPassFTUEFiller::OnTutorialComplete);
}

void SeasonPassFTUEFiller::OnDisable() {
  if (!controller) return;
  controller->OnStepChanged.Unsubscribe(this);
  controller->OnTutorialComplete.Unsubscribe(this);
}

void SeasonPassFTUEFiller::RelayStepChanged() { OnStepChanged.Raise(); }

Optional<std::string> SeasonPassFTUEFiller::StepName() const {
  return controller ? controller->CurrentStepName() : Optional<std::string>();
}

void SeasonPassFTUEFiller::OnTutorialComplete() { GoBack().Forget(); }

Task<> SeasonPassFTUEFiller::GoBack() {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator) co_await navigator->BackFrom(kSeasonPassFTUELinear);
}

// Decides what the tour can show to this player before any page appears. The skips have to be
// gathered before ShowCurrentStep(), which reads them to pass over a step. The check at the top
// also guards SkipStep(), which uses the controller without testing it.
Task<> SeasonPassFTUEFiller::FillFlow(Ref<navigation::IPanelContext> context) {
  const auto tour = context.As<SeasonPassFTUEContext>();
  if (!controller || !controller->FlowEnabled() || controller->FlowCompleted() || !tour) {
    co_await GoBack();
    co_return;
  }
  skipped_.Clear();
  auto& season = Shared<SeasonPassController>();
  // With the first standard chest already redeemed, "start" has nothing to point at, so the flow
  // is moved to step 1, "slider".
  if (season.IsChestRedeemed(Standard, 0)) {
    SkipStep("start");
    controller->SetCurrentStep(1);
  }
  co_await FillViews(*tour);
  // With no locked tier left, the scroll to the first locked one would have no target.
  if (season.IsEverythingUnlocked()) SkipStep("lock");
  const auto cached = season.cachedContext;
  const bool firstRun = FirstRunFlowCompleted();
  // "exitPanel" survives only when tiers are available and the first run flow is not completed;
  // the page then points at the home button. Having no cached season, no available tier or a
  // completed first run each skips it.
  if (!cached || cached->status.AvailableTiersCount() <= 0) {
    SkipStep("exitPanel");
  } else if (!firstRun) {
    if (homeButtonPointer) homeButtonPointer.SetActive(true);
    if (playButtonPointer) playButtonPointer.SetActive(false);
  } else if (season.GetRedeemableChestCount(Standard) >= 1) {
    if (homeButtonPointer) homeButtonPointer.SetActive(false);
    if (playButtonPointer) playButtonPointer.SetActive(true);
  }
  if (firstRun) SkipStep("exitPanel");
  // The number shown is the first level still locked: with 4 tiers unlocked the text names level
  // 5.
  if (balloon4Text) {
    balloon4Text->SetText(
        Format(Localization::TextOr("SeasonPass_FTUE_LabelD",
                                    "Non ci saranno ulteriori progressi per oggi, il livello {0} è "
                                    "ancora bloccato!"),
               cached ? cached->status.unlockedTiers + 1 : -1));
  }
  ShowCurrentStep();
}

// Without a step name the loop hides every page and nothing more happens. A step with no branch of
// its own below, such as "slider", gets just its page.
void SeasonPassFTUEFiller::ShowCurrentStep() {
  const auto name = StepName();
  for (const auto& [step, page] : pages) {
    if (page) page.SetActive(name && step == *name);
  }
  if (!name || !controller) return;
  // A step that the fill left behind moves on by itself.
  if (skipped_.Contains(*name)) {
    controller->Proceed();
    return;
  }
  controller->Show();
  if (*name == "start") RaiseFirstPrizeToRedeem();
  if (*name == "lock") {
    RaiseTopLockStep3(true);
    JumpToLastLockedTier();
  }
  if (*name == "exitPanel") CloseFTUEifHasProgress();
  if (*name == "extraPass") RaiseBuyPassButtonStep6(true);
  if (*name == "firstExtra") JumpToFirstElement();
}

// Recorded twice on purpose: the controller learns of the skip, and skipped_ lets
// ShowCurrentStep() move on when the flow arrives there. The list lasts for one fill.
void SeasonPassFTUEFiller::SkipStep(const std::string& name) {
  controller->Skip(name);
  if (!skipped_.Contains(name)) skipped_.Add(name);
}

// Undoes all the highlights whatever the current step is, so that none stays raised over the next
// page.
void SeasonPassFTUEFiller::Proceed() {
  RaiseRedeemButtonStep1(false);
  RaiseTopLockStep3(false);
  RaiseBuyPassButtonStep6(false);
  RaiseRedeemButtonStep6(false);
  if (controller) controller->Proceed();
}

// A flow that is over or already held is left alone, so passing false here does not release an
// existing hold. Steps other than "exitPanel" ignore the call.
void SeasonPassFTUEFiller::FTUEOnHold(bool value) {
  if (!controller || controller->FlowCompleted() || controller->OnHold()) return;
  if (StepName() == "exitPanel") controller->SetOnHold(value);
}

void SeasonPassFTUEFiller::LeaveTo(std::string panel) {
  FTUEOnHold(true);
  OpenSeasonPassTourExit(std::move(panel)).Forget();
}

// Holds the flow at whatever step it is on, unlike FTUEOnHold(), and does so before waiting for
// the navigator, so the hold is already stored when the buy popup opens.
Task<> SeasonPassFTUEFiller::ToBuyPopup() {
  RaiseBuyPassButtonStep6(false);
  if (controller) controller->SetOnHold(true);
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(kSeasonPassBuyPopup);
}

// Either sign of progress is enough: no redeemable chest but 2 available tiers still closes the
// popup. Closing does not advance the step.
Task<> SeasonPassFTUEFiller::CloseOnProgress() {
  auto& season = Shared<SeasonPassController>();
  const auto cached = season.cachedContext;
  const bool progress = season.GetRedeemableChestCount(Standard) >= 1 ||
                        (cached && cached->status.AvailableTiersCount() > 0);
  if (!progress) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  co_await navigator->WaitUntilUnlocked();
  co_await GoBack();
}

// Scrolls to two places before the locked tier, so that earlier tiers stay in view: index 7 jumps
// to 5. The highlight is placed after the scroller has stopped, since its position would otherwise
// be out of date, and only if the player is still on "lock" by then.
Task<> SeasonPassFTUEFiller::JumpToLocked() {
  const int index = Shared<SeasonPassController>().GetFirstLockedElementIndex();
  if (!scroller) co_return;
  scroller->JumpToIndex(index - 2);
  co_await ServiceLocator::PromiseTimer()->WaitFor(scroller->animationTime);
  co_await scroller->Stopped();
  if (StepName() == "lock") SetElementsPositionStep3(index);
}

Task<> SeasonPassFTUEFiller::JumpToFirst() {
  if (!scroller) co_return;
  scroller->JumpToIndex(0);
  co_await ServiceLocator::PromiseTimer()->WaitFor(scroller->animationTime);
  if (StepName() == "firstExtra") RaiseRedeemButtonStep6(true);
}

SeasonPassFlowControllerConfiguration::SeasonPassFlowControllerConfiguration() {
  auto season = MakeRef<SpecialEventActiveCondition>();
  season->specialEventId = kSeasonPassEventType;
  flowEnabledCondition = season;
  ftueCompletedBaseKey = "seasonPassFlowCompleted";
  ftueStepReachedBaseKey = "seasonPassFlowStep";
  ftueOnHoldBaseKey = "seasonPassFlowOnHold";
}

bool SeasonPassFlowControllerConfiguration::FlowEnabled() {
  return FlowControllerConfigurationBase::FlowEnabled() &&
         ftue::FTUE_SeasonPass_Condition().Evaluate();
}

// Comes from the player's record, not from a preference, and reads as 0 when there is no current
// user.
int SeasonPassFlowControllerConfiguration::CurrentStep() {
  const auto user = data::CurrentUser();
  return user ? user->FlowSeasonPassStep() : 0;
}

bool SeasonPassFlowControllerConfiguration::FlowCompleted() {
  return BetterPrefs::GetInt(FTUECompletedKey(), 0) != 0;
}

void SeasonPassFlowControllerConfiguration::SetFlowCompleted(bool completed) {
  BetterPrefs::SetInt(FTUECompletedKey(), completed ? 1 : 0);
}

bool SeasonPassFlowControllerConfiguration::OnHold() {
  return BetterPrefs::GetInt(FTUEOnHoldKey(), 0) != 0;
}

void SeasonPassFlowControllerConfiguration::SetOnHold(bool onHold) {
  BetterPrefs::SetInt(FTUEOnHoldKey(), onHold ? 1 : 0);
}

bool SeasonPassFlowControllerConfiguration::CheckStepDifference(const data::TreskUser& oldUser,
                                                                const data::TreskUser& newUser) {
  return oldUser.FlowSeasonPassStep() != newUser.FlowSeasonPassStep();
}

// Settled() turns a thrown error into a value, so this task can tell two failures apart: a failed
// request is logged, while an answer without success shows the player a toast. Neither retries,
// and no local step is changed, so the tour stays where the record says.
Task<> SeasonPassFlowControllerConfiguration::Store(int step) {
  const auto answer = co_await Settled(FTUE_SeasonPass_Step(step));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
  } else if (!answer.Value().success) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
  }
}

// Tiers count from 0, so with 30 tiers the last chest is at index 29. The checks all come before
// DestroyChildren(), which is what keeps the old content when something is missing.
void ShowLastExtraChest(const Node& container, const SeasonPassContext& season) {
  const auto config = Shared<SeasonPassController>().Config();
  const auto last = config ? config->GetChest(SeasonPassPrizeType::Extra, config->Tiers() - 1)
                           : Optional<SeasonPassChest>();
  if (!last || !container || !season.graphics) return;
  const auto prefab = season.graphics->GetChest(last->chestPrefabName);
  if (!prefab) return;
  container.DestroyChildren();
  const Node made = container.AddChild("Chest");
  (*prefab)(made);
  if (const auto chest = made.Get<store::PrizeChest>()) chest->SetReady(true);
}

void SeasonPassTutorialFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (const auto season = context.As<SeasonPassContext>())
    ShowLastExtraChest(chestContainer, *season);
}

// A standard exception from reporting is logged and goes no further, so the tutorial carries on
// when analytics fails.
void SeasonPass_FTUE_AnalyticsHelper::LogSeasonPassFTUEStep(const std::string& step) {
  try {
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_GlobalAccessflow(access_flow_id, "-", step);
    }
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

}  // namespace tresk::progression
