#include "progression/season_pass/season_pass_ftue.h"

#include <algorithm>
#include <utility>

#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "navigation/navigator.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "progression/season_pass/season_pass_prizes.h"
#include "progression/season_pass/season_pass_tiers.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"

namespace tresk::progression {
namespace {

using enum SEASONPASS_STEP;
using enum SeasonPassPrizeType;

Ref<ftue::FTUEConfig> FtueConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncFtueFlowConfig() : nullptr;
}

SeasonPassPrizeBaseData DataOf(const SeasonPassContext& context, SeasonPassPrizeType type,
                               int tier) {
  const auto& status = context.status;
  const auto chest =
      status.Config ? status.Config->GetChest(type, tier) : Optional<SeasonPassChest>();
  return {chest,
          context.graphics,
          type,
          tier,
          status.GetChestStatus(type, tier),
          status.GetTierStatus(tier)};
}

/// The points still to earn before the first tier, said in the words of `key`.
void SayPointsToEarn(Text& words, const SeasonPassFTUEContext& tour, const char* key,
                     const char* fallback) {
  const int missing = std::max(1, tour.maxObjective - tour.currentObjective);
  words.SetText(
      Format(Localization::TextOr(key, fallback), ui::CoreMotraFormatter::FormatNumber(missing)));
}

/// A newcomer may open the season before the first tier's points: the step then says what the
/// points still to earn are, rather than ask for a tap that cannot redeem anything yet.
void FillFirstStepWords(Text& words, const SeasonPassFTUEContext& tour) {
  const auto status = tour.chest1Data.status;
  if (status == SeasonPassChestStatus::Redeemable || status == SeasonPassChestStatus::Redeemed) {
    return kit::SetWords(words, "SeasonPass_FTUE_LabelA");
  }
  SayPointsToEarn(words, tour, "SeasonPass_FTUE_LabelA_Earn",
                  "Ti mancano {0} punti per il primo premio: ogni partita te ne fa guadagnare!");
}

/// The golden prize's step asks for its redeem once the first tier is reached, says what points
/// are still to earn before, and says that it is paid after; the button ends the tour.
void FillGoldenStepWords(Text& words, const SeasonPassFTUEContext& tour) {
  const auto status = tour.chest6Data.status;
  if (status == SeasonPassChestStatus::Redeemed) {
    return kit::SetWords(words, "SeasonPass_FTUE_LabelG_Paid");
  }
  if (status == SeasonPassChestStatus::Redeemable)
    return kit::SetWords(words, "SeasonPass_FTUE_LabelG");
  SayPointsToEarn(words, tour, "SeasonPass_FTUE_LabelG_Earn",
                  "Il tuo pass d'oro è attivo: ti mancano {0} punti per il primo premio d'oro!");
}

}  // namespace

bool FirstRunFlowCompleted() {
  const auto flow = ServiceLocator::FTUEFlowController();
  return flow && flow->FlowCompleted();
}

// Lowered, a lifted piece draws with its panel again, as it was built: an order of its own would
// put it under the panel, out of sight and out of reach.
void RaiseCanvas(const Handle<Canvas>& canvas, bool raise) {
  if (!canvas) return;
  canvas->overrideSorting = raise;
  if (raise) canvas->sorting = Sorting{"Over All", 2};
}

SeasonPassFtueController::SeasonPassFtueController() {
  ftueElements = {{SEASONPASS_STEP_REDEEM_TOKENS, 6}, {SEASONPASS_STEP_SLIDER, 5},
                  {SEASONPASS_STEP_LOCK, 4},          {SEASONPASS_STEP_EXIT_PANEL, 3},
                  {SEASONPASS_EXTRA_PASS, 2},         {SEASONPASS_REDEEM_ANIMATION, 1}};
}

bool SeasonPassFtueController::FlowEnabled() {
  const auto config = FtueConfig();
  const auto user = data::CurrentUser();
  return config && user && config->seasonPassFTUE &&
         user->CompareJoinVersion(config->seasonPassFTUENewVersion) >= 0;
}

bool SeasonPassFtueController::FlowCompleted() { return !FlowEnabled() || IsFtueCompleted(); }

SEASONPASS_STEP SeasonPassFtueController::GetStep(const Ref<SeasonPassContext>& context) {
  return FlowCompleted() ? NONE : FirstDueStep(context);
}

bool SeasonPassFtueController::CheckStep(SEASONPASS_STEP stepId,
                                         const Ref<SeasonPassContext>& context) {
  if (!Unseen(stepId)) return false;
  const auto& controller = Shared<SeasonPassController>();
  switch (stepId) {
    case NONE:
      return false;
    case SEASONPASS_STEP_REDEEM_TOKENS:
    case SEASONPASS_STEP_SLIDER:
      return true;
    case SEASONPASS_STEP_LOCK:
      return !controller.IsEverythingUnlocked();
    case SEASONPASS_STEP_EXIT_PANEL:
      return !FirstRunFlowCompleted() || controller.GetRedeemableChestCount(Standard) < 1;
    case SEASONPASS_EXTRA_PASS:
      return !controller.HasExtraPass() && context &&
             context->status.currentTier == context->status.unlockedTiers;
    case SEASONPASS_REDEEM_ANIMATION:
      return controller.HasExtraPass();
  }
  return false;
}

void SeasonPassFtuePopupFiller::OnEnable() {
  FindPanelList();
  FeatureFtuePopupFillerBase::OnEnable();
  Shared<SeasonPassController>().OnPrizeRedeemed.Subscribe(
      this, &SeasonPassFtuePopupFiller::OnPrizeRedeemed);
}

void SeasonPassFtuePopupFiller::OnDisable() {
  Shared<SeasonPassController>().OnPrizeRedeemed.Unsubscribe(this);
  FeatureFtuePopupFillerBase::OnDisable();
}

Ref<SeasonPassFTUEContext> SeasonPassFtuePopupFiller::GetPassFTUEContext(
    const SeasonPassContext& context) {
  auto tour = MakeRef<SeasonPassFTUEContext>(
      DataOf(context, Standard, 0), DataOf(context, Standard, 1), DataOf(context, Extra, 0));
  tour->currentTier = context.status.DisplayCurrentTier();
  tour->currentObjective = context.status.objective;
  tour->maxObjective = context.status.Config ? context.status.Config->Objective() : 0;
  if (tour->chest2Data.chest) tour->chest2Prizes = tour->chest2Data.chest->Prizes();
  return tour;
}

Promise<> SeasonPassFtuePopupFiller::FillInternal(Ref<SeasonPassContext> context) {
  return Promise<>(FillSteps(std::move(context)));
}

Promise<> SeasonPassTourViews::FillViews(const SeasonPassFTUEContext& tour) {
  firstPrizeRedeemable = tour.chest1Data.status == SeasonPassChestStatus::Redeemable;
  if (chest1) chest1->Fill(tour.chest1Data);
  if (step1Text) FillFirstStepWords(*step1Text, tour);
  for (const auto& chest : step2Chests) {
    if (chest) chest->Fill(tour.chest2Data);
  }
  const std::string tier = ui::CoreMotraFormatter::FormatNumber(tour.currentTier);
  if (currentTier) currentTier->SetText(tier);
  if (currentTierStep5) currentTierStep5->SetText(tier);
  if (progressSlider) {
    progressSlider->SetRange(0, static_cast<float>(tour.maxObjective));
    progressSlider->SetValue(static_cast<float>(tour.currentObjective));
  }
  if (chest6) chest6->Fill(tour.chest6Data);
  if (step6Text) FillGoldenStepWords(*step6Text, tour);
  if (!step2PrizeFiller) return Promise<>::Fulfilled();
  return step2PrizeFiller->Fill(tour.chest2Prizes, {}, true);
}

Task<> SeasonPassFtuePopupFiller::FillSteps(Ref<SeasonPassContext> context) {
  co_await FillViews(*GetPassFTUEContext(*context));
  auto& controller = Shared<SeasonPassController>();
  if (balloon4Text) {
    balloon4Text->SetText(
        Format(Localization::TextOr("SeasonPass_FTUE_LabelD",
                                    "Non ci saranno ulteriori progressi per oggi, il livello {0} è "
                                    "ancora bloccato!"),
               controller.GetFirstLockedElementIndex()));
  }
  List<SEASONPASS_STEP> cannot;
  if (controller.HasExtraPass()) {
    cannot = {SEASONPASS_STEP_REDEEM_TOKENS, SEASONPASS_STEP_SLIDER, SEASONPASS_STEP_LOCK,
              SEASONPASS_STEP_EXIT_PANEL, SEASONPASS_EXTRA_PASS};
  } else {
    // The first prize redeemed while the tour stood hidden (under the chest that it opened) has
    // done what the first step asks: waiting for its tap would hold the tour there for good.
    if (context->status.GetChestStatus(Standard, 0) == SeasonPassChestStatus::Redeemed) {
      cannot.Add(SEASONPASS_STEP_REDEEM_TOKENS);
    }
    if (controller.IsEverythingUnlocked()) cannot.Add(SEASONPASS_STEP_LOCK);
    if (FirstRunFlowCompleted() && controller.GetRedeemableChestCount(Standard) >= 2) {
      cannot.Add(SEASONPASS_STEP_EXIT_PANEL);
    }
  }
  if (!cannot.IsEmpty()) co_await Controller().SetMultipleSteps(cannot, false);
}

// A popup over the tour (the chest that its first prize opens) closes it: what it lifted goes
// back under, and the step lifts it again when the tour opens once more.
void SeasonPassFtuePopupFiller::OnExit() { LowerAll(); }

void SeasonPassFtuePopupFiller::LowerAll() {
  RaiseRedeemButtonStep1(false);
  RaiseTopLockStep3(false);
  RaiseBuyPassButtonStep6(false);
  RaiseRedeemButtonStep6(false);
}

Promise<> SeasonPassFtuePopupFiller::OpenNextStep(Ref<SeasonPassContext> context) {
  LowerAll();
  auto opened = FeatureFtuePopupFillerBase::OpenNextStep(std::move(context));
  switch (currentStep) {
    case SEASONPASS_STEP_REDEEM_TOKENS:
      RaiseFirstPrizeToRedeem();
      break;
    case SEASONPASS_STEP_LOCK:
      RaiseTopLockStep3(true);
      JumpToLastLockedTier();
      break;
    case SEASONPASS_STEP_EXIT_PANEL:
      ActivateAppropriateStep4Hand();
      break;
    case SEASONPASS_EXTRA_PASS:
      RaiseBuyPassButtonStep6(true);
      break;
    case SEASONPASS_REDEEM_ANIMATION:
      JumpToFirstElement();
      break;
    case NONE:
      // The tour is over: a list that it moved goes back from the lock to where a visit opens it;
      // one that it left alone stays where the player found it.
      if (scroller && std::exchange(listMoved_, false)) {
        scroller->JumpToIndex(std::max(0, scroller->jumpToIndex));
      }
      break;
    case SEASONPASS_STEP_SLIDER:
      break;
  }
  return opened;
}

void SeasonPassFtuePopupFiller::OnPrizeRedeemed(SeasonPassPrizeType type, int tier) {
  if (tier != 0 || !Controller().FlowEnabled() || Controller().FlowCompleted()) return;
  if (type == Standard) return OnClickStep();
  // The golden prize's step stays for its button: its card shows the prize paid, from the status
  // that the redeem marked (the tour may have opened on one that a refresh has since replaced).
  const auto season = Shared<SeasonPassController>().cachedContext;
  if (season) FillViews(*GetPassFTUEContext(*season)).Forget();
}

Task<> OpenSeasonPassTourExit(std::string panel) {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator) co_return;
  co_await navigator->WaitUntilUnlocked();
  co_await navigator->Open(panel, navigation::NavigationArgs{.dontTrackHistory = true});
}

void SeasonPassFtuePopupFiller::OnBuyPassStepButtonClick() {
  OnClickStep(false);
  OpenSeasonPassTourExit(kSeasonPassBuyPopup).Forget();
}

void SeasonPassFtuePopupFiller::OnHomeButtonClick() { OpenSeasonPassTourExit("New Home").Forget(); }

void SeasonPassFtuePopupFiller::OnChooseTableButtonClick() {
  OpenSeasonPassTourExit("ChooseTablePanel").Forget();
}

void SeasonPassFtuePopupFiller::ActivateAppropriateStep4Hand() {
  if (!FirstRunFlowCompleted()) {
    if (homeButtonPointer) homeButtonPointer.SetActive(true);
    if (playButtonPointer) playButtonPointer.SetActive(false);
    return;
  }
  const auto config = FtueConfig();
  const auto user = data::CurrentUser();
  const bool mode2020 =
      config && user && config->FTUEMode(*user) == ftue::FTUEConfig::FTUEModeEnum::ftue_2020;
  if (Shared<SeasonPassController>().GetRedeemableChestCount(Standard) < 1 && mode2020) {
    if (homeButtonPointer) homeButtonPointer.SetActive(false);
    if (playButtonPointer) playButtonPointer.SetActive(true);
    return;
  }
  SkipExitStep().Forget();
}

// The exit step that the player does not need is stored unannounced; the tour then goes on to the
// step that follows, or ends, rather than stay on a card with no words.
Task<> SeasonPassFtuePopupFiller::SkipExitStep() {
  if (const auto view = Find(SEASONPASS_STEP_EXIT_PANEL)) CloseView(*view);
  const auto saved = co_await Settled(Controller().SetStep(SEASONPASS_STEP_EXIT_PANEL, false));
  if (!saved) ftue::LogFeatureTourError(saved.Error());
  if (currentStep != SEASONPASS_STEP_EXIT_PANEL || !currentContext) co_return;
  co_await OpenNextStep(currentContext);
}

void SeasonPassTourViews::RaiseRedeemButtonStep1(bool raise) {
  if (!raise && !step1raised) return;
  const auto cell = scroller ? scroller->GetFirstElement() : nullptr;
  if (cell) RaiseCanvas(cell->redeemButtonCanvas, raise);
  step1raised = raise;
}

void SeasonPassTourViews::RaiseRedeemButtonStep6(bool raise) {
  const auto cell = scroller ? scroller->GetFirstElement() : nullptr;
  if (cell) RaiseCanvas(cell->extraRedeemButtonCanvas, raise);
}

void SeasonPassTourViews::RaiseTopLockStep3(bool raise) {
  const auto cell = scroller ? scroller->GetFirstLockedElement() : nullptr;
  if (cell) RaiseCanvas(cell->topLockCanvas, raise);
}

void SeasonPassTourViews::RaiseBuyPassButtonStep6(bool raise) {
  RaiseCanvas(step6BuyPassButton, raise);
}

Task<> SeasonPassFtuePopupFiller::JumpToLocked() {
  const int index = Shared<SeasonPassController>().GetFirstLockedElementIndex();
  if (!scroller) co_return;
  listMoved_ = true;
  scroller->JumpToIndex(index - 2);
  co_await ServiceLocator::PromiseTimer()->WaitFor(scroller->animationTime);
  co_await scroller->Stopped();
  if (currentStep == SEASONPASS_STEP_LOCK) SetElementsPositionStep3(index);
}

Task<> SeasonPassFtuePopupFiller::JumpToFirst() {
  if (!scroller) co_return;
  listMoved_ = true;
  scroller->JumpToIndex(0);
  co_await ServiceLocator::PromiseTimer()->WaitFor(scroller->animationTime);
  if (currentStep == SEASONPASS_REDEEM_ANIMATION) RaiseRedeemButtonStep6(true);
}

void SeasonPassTourViews::FindPanelList() {
  scroller = Scenes::FindComponent<SeasonPassScroller>();
}

// The index counts tiers from one, the cells from nought: the cell at the index itself is the tier
// after the lock, a cell further down, off the screen on a short one. The pointer goes to the lock
// that the cell of the first locked tier shows.
void SeasonPassTourViews::SetElementsPositionStep3(int lastIndex) {
  const auto cell = scroller ? scroller->GetElementAtIndex(lastIndex - 1) : nullptr;
  if (!cell || !step3Container) return;
  const Node target = cell->topLock && cell->topLock.ActiveSelf() ? cell->topLock : cell->GetNode();
  const Vector2 local =
      step3Container.WorldToLocal(target.LocalToWorld(target.LocalRect().Center()));
  for (const Node& node : {step3Hand, step3Balloon, step3TopLock}) {
    if (node) node.SetLocalPosition({local.x, local.y, 0});
  }
}

}  // namespace tresk::progression
