#include "events/aycw/aycw_panel.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/animation/animator.h"

#include "analytics/analytics_manager.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/choose_table_extension.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/objects/selectors.h"
#include "ui/scroll/scroll_rect_extensions.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_controller.h"

namespace tresk::events {
namespace {

AYCWController& Controller() { return Shared<AYCWController>(); }

bool GoalReached(const AYCWContext& context) {
  const auto& checkpoints = context.Checkpoints();
  return !checkpoints.IsEmpty() && context.UserData().currentStep >= checkpoints.First().position;
}

int LengthOf(const AYCWContext& context) { return context.Config ? context.Config->length : 10; }

}  // namespace

void AYCWMatchLostOverlayFiller::Fill(Ref<AYCWContext> context) {
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  const int step = context->UserData().currentStep;
  for (const auto& [setter, spinner, button] :
       {std::tuple{keepGoingPriceSetterA, spinnerA, buttonA},
        std::tuple{keepGoingPriceSetterB, spinnerB, buttonB}}) {
    if (!setter || !button) continue;
    if (spinner) spinner.SetActive(true);
    setter->GetNode().SetActive(false);
    button->SetInteractable(false);
    if (context->Config) {
      RefreshPrice(setter, spinner, button, context->Config->GetContinuePurchasing(step)).Forget();
    }
  }
  const bool goal = GoalReached(*context);
  withInsurance.SetActive(goal);
  withoutInsurance.SetActive(!goal);
  const std::string restart =
      goal ? Localization::TextOr("AYCW_MatchLost_Restart", "Redeem the goals and restart")
           : Localization::TextOr("AYCW_MatchLost_Restart_NoGoals", "Ricomincia");
  for (const auto& text : {restartButtonTextA, restartButtonTextB}) {
    if (text) text->SetText(restart);
  }
  if (goal) insurancePrizeFillers->Fill(context->CurrentInsurance, {}, true).Forget();
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_NavigationOpenelement("AYCWMatchLostOverlay");
  }
}

Task<> AYCWMatchLostOverlayFiller::RefreshPrice(Handle<store::SingleItemPriceSetter> setter,
                                                Node spinner, Handle<Button> button,
                                                std::string code) {
  co_await setter->Refresh(code);
  if (spinner) spinner.SetActive(false);
  if (setter) setter->GetNode().SetActive(true);
  if (button) button->SetInteractable(true);
}

void AYCWMatchLostOverlayFiller::ContinueOnClick() { Controller().ContinueClimb(false); }

void AYCWMatchLostOverlayFiller::RestartOnClick() { Controller().OpenConfirmPopup(); }

void AYCWFinalRedeemOverlayFiller::Fill(Ref<AYCWContext> context) {
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  const bool redeemed = context->UserData().redeemed;
  toRedeemArea.SetActive(!redeemed);
  redeemedArea.SetActive(redeemed);
  if (chestAnim) chestAnim->SetOpened(redeemed);
}

void AYCWChestAnimatorController::SetOpened(bool opened) {
  if (animator) animator->SetBool("opened", opened);
}

void AYCWFireworks::EnableFireWorks(bool enabled) {
  ServiceLocator::Log()->Debug("Enable fireworks {0}", enabled);
  for (const Node& firework : fireworks) {
    if (firework) firework.SetActive(enabled);
  }
}

void AYCWChestPrizeFiller::Fill(Ref<AYCWContext> context) {
  if (!context) return;
  for (const Node& element : summaryElements) element.SetActive(false);
  opened = context->UserData().redeemed;
  if (jackpotPrizeFiller) {
    const bool shown = context->UserData().showJackpotPrizes;
    jackpotPrizeFiller->GetNode().SetActive(shown);
    const auto last = context->Status.LastCheckpoint();
    if (shown && last) FillJackpot(last->Prizes()).Forget();
  }
  prizeValues = context->Jackpot;
}

Task<> AYCWChestPrizeFiller::FillJackpot(PrizeList prizes) {
  co_await jackpotPrizeFiller->Fill(std::move(prizes), {}, true);
  for (const auto& element : jackpotPrizeFiller->PrizeElements()) {
    if (!element) continue;
    for (const auto& layout :
         element->GetNode().GetAllInChildren<LayoutElement>(Inactive::Include)) {
      layout->SetPreferredWidth(preferredWidth);
    }
  }
}

void AYCWChestPrizeFiller::OnFocus(bool isEntering) {
  if (isEntering && chest) chest->SetReady(true);
}

void AYCWChestPrizeFiller::OpenChest() {
  if (opened) return;
  opened = true;
  Open().Forget();
}

Task<> AYCWChestPrizeFiller::Open() {
  List<data::Currency> currencies;
  for (const auto& prize : prizeValues) {
    if (const auto currency = prize.As<store::CurrencyPrize>())
      currencies.Add(currency->Currency());
  }
  if (chest) co_await chest->Open(std::move(currencies));
  FillPrizesSummary();
  Controller().RedeemPrize();
}

void AYCWChestPrizeFiller::FillPrizesSummary() {
  ServiceLocator::Log()->Debug("Prizes values: {0}", prizeValues.Count());
  for (const Node& element : summaryElements) element.SetActive(false);
  if (prizeFiller) prizeFiller->Fill(prizeValues, summaryElements, {}, true).Forget();
  for (int i = 0; i < summaryElements.Count(); ++i) {
    summaryElements[i].SetActive(i < prizeValues.Count());
  }
}

void AYCWFinalRedeemOverlayFiller::RedeemOnClick() { Controller().Redeem(); }

void AYCWEndEventOverlayFiller::Fill(Ref<AYCWContext> context) {
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    return;
  }
  overlayArea.SetActive(false);
  if (overArea) overArea.SetActive(false);
  FillWhenKnown(context).Forget();
}

Task<> AYCWEndEventOverlayFiller::FillWhenKnown(Ref<AYCWContext> context) {
  const bool redeemable = co_await Controller().IsRedeemable();
  overlayArea.SetActive(redeemable);
  if (overArea) overArea.SetActive(!redeemable);
  const bool top = context->UserData().currentStep >= LengthOf(*context);
  insuranceArea.SetActive(!top);
  chestArea.SetActive(top);
  if (!top) insurancePrizeFillers->Fill(context->CurrentInsurance, {}, true).Forget();
  if (const auto& evt = Controller().CurrentEvent) {
    redeemLimitText->SetText(
        Format(Culture::Current(),
               Localization::TextOr("AYCW_EndEventOverlay_TimerLabel", "Ritira entro: {0:dd/MM}"),
               ui::LastDayOf(evt->visible.End()).ToLocalTime()));
  }
}

void AYCWEndEventOverlayFiller::RedeemOnClick() { Controller().Redeem(); }

void AYCWEventNotStartedFiller::Fill() {
  const auto& evt = Controller().CurrentEvent;
  if (!evt) return;
  timer->Initialize(evt->active.Start().ToUniversalTime(), ui::AppClock(), true);
  timer->StartTimer();
}

void AYCWEventNotStartedFiller::OnTimerEnd() { Controller().RefreshContext(); }

void AYCWFiller::OnEnable() { Controller().OnContextUpdated.Subscribe(this, &AYCWFiller::Updated); }

void AYCWFiller::OnDisable() { Controller().OnContextUpdated.Unsubscribe(*this); }

void AYCWFiller::Updated(const Ref<navigation::IPanelContext>& context) {
  // The status after a match may come once the panel is back in focus, or while it stayed in view:
  // the climb follows it, and holds the layer that the fill opens until the marker has climbed.
  if (focused_) Climb().Forget();
  Fill(context.As<AYCWContext>());
}

void AYCWFiller::Fill(Ref<AYCWContext> context) {
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    shown_ = nullptr;
    objectToDisableNoContext.SetActive(false);
    playNowButton->SetInteractable(false);
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
    return;
  }
  shown_ = context;
  stalkLayout->Fill(context);
  objectToDisableNoContext.SetActive(true);
  // Outside the climb's shown window the server plays and pays nothing of it: the panel, reached
  // there by a direct open, offers nothing and goes home, as it does at the window's end.
  const bool noClimb = Controller().CurrentEvent && Controller().Status() == EventStatus::NoEvent;
  playNowButton->SetInteractable(!noClimb && context->ActiveLayer == AYCWContext::Layer::PLAY_NOW);
  if (noClimb) GoHomeOnceIn().Forget();
  if (chestPreviewFiller) chestPreviewFiller->Fill(context->Jackpot, {}, true).Forget();
  switch (context->ActiveLayer) {
    case AYCWContext::Layer::PLAY_NOW:
      break;
    case AYCWContext::Layer::MATCH_LOST:
      matchLostFiller->Fill(context);
      break;
    case AYCWContext::Layer::REDEEM_PRIZE:
      finalRedeemFiller->Fill(context);
      break;
    case AYCWContext::Layer::ENDED:
      endEventFiller->Fill(context);
      break;
    case AYCWContext::Layer::EVENT_NOT_STARTED:
      eventNotStartedFiller->Fill();
      break;
    default:
      throw ArgumentOutOfRangeError("ActiveLayer");
  }
  Schedule(context);
  castleFiller->Fill(context);
  const auto& user = context->UserData();
  const int length = LengthOf(*context);
  // A marker last shown higher than the step is on a new climb (a new week's, or one started
  // again), which it joins at once: only a step above it is a climb to animate.
  const bool placed =
      user.lastStepLost || user.currentStep <= userPositionAnimator->GetLastUserPosition();
  const auto& insurance = placed ? context->CurrentInsurance : context->PreviousInsurance;
  if (placed) {
    ServiceLocator::Log()->Verbose(
        "[AYCW] FILL WITH CURRENT INSURANCE LAST STEP LOST {0} AND CURRENT STEP {1}",
        user.lastStepLost, user.currentStep);
    PlaceAfterAFrame(user.currentStep, user.currentStep < length).Forget();
  } else {
    ServiceLocator::Log()->Verbose(
        "[AYCW] FILL WITH PREVIOUS INSURANCE LAST STEP LOST {0} AND CURRENT STEP {1} AND PREV "
        "INSURANCE {2} LENGTH {3}",
        user.lastStepLost, user.currentStep,
        insurance.IsEmpty() ? 0 : insurance.First()->Quantity(), insurance.Count());
    PlaceAfterAFrame(user.currentStep - 1, true).Forget();
  }
  // The tiles of the insurance held stay, only their figures change: a goal's flight counts up on
  // them, and would lose its counter under it.
  insurancePrizeFillers->Fill(insurance, {}, false)
      .Catch(this,
             [this](const ErrorPtr& error) {
               ServiceLocator::Log()->LogException(error);
               playNowButton->SetInteractable(false);
             })
      .Forget();
  if (scroll) scroll->vertical = user.currentStep < length;
  ShowHeld(context->ActiveLayer);
  OpenLayer(context->ActiveLayer).Forget();
}

void AYCWFiller::ShowHeld(AYCWContext::Layer layer) {
  // A lost match and the climb's end say themselves what the player keeps.
  const bool ownInsurance =
      layer == AYCWContext::Layer::MATCH_LOST || layer == AYCWContext::Layer::ENDED;
  objectToDisableIfNotStarted.SetActive(Controller().Status() != EventStatus::NotStarted &&
                                        !ownInsurance);
}

float AYCWFiller::CenteredScrollPosition() const {
  constexpr float kShare = 0.75f;
  if (!scroll || !overTheStalk || !overTheStalk.ActiveInHierarchy()) return kShare;
  const Rect view = scroll->Viewport().WorldRect();
  if (view.height <= 0) return kShare;
  const float covered =
      std::clamp((overTheStalk.WorldRect().YMax() - view.y) / view.height, 0.f, 1.f);
  return covered + kShare * (1 - covered);
}

float AYCWFiller::CenteredScrollPosition(int step) const {
  const float centre = CenteredScrollPosition();
  if (!scroll || !userPositionAnimator || !topPrize || !topPrize.ActiveInHierarchy()) return centre;
  const Node leaf = userPositionAnimator->GetScrollTarget(step);
  const Rect view = scroll->Viewport().WorldRect();
  if (!leaf || view.height <= 0) return centre;
  // The view's top on the prize's row, whose own air stands over its cards.
  const Rect box = leaf.WorldRect();
  const float above = topPrize.WorldRect().YMax() - box.Center().y;
  const float highest = 1 - above / view.height;
  // The castle over the prize shows whole, or not at all: never its foot cut to a strip.
  const float whole = 1 - (topPrize.Parent().WorldRect().YMax() - box.Center().y) / view.height;
  // Where the leaf would sink under the card over the stalk, the prize stays cut: the leaf comes
  // first.
  const float covered =
      overTheStalk && overTheStalk.ActiveInHierarchy()
          ? std::clamp((overTheStalk.WorldRect().YMax() - view.y) / view.height, 0.f, 1.f)
          : 0.f;
  const float lowest = covered + box.height / 2 / view.height;
  return highest >= lowest && centre > whole ? highest : centre;
}

void AYCWFiller::Schedule(const Ref<AYCWContext>&) {
  const auto scheduler = ServiceLocator::Scheduler();
  const auto& evt = Controller().CurrentEvent;
  if (!scheduler) return;
  scheduler->Unschedule(AYCW_SCHEDULER_KEY);
  if (!evt) return;
  if (Controller().Status() == EventStatus::Ended) {
    scheduler->At(evt->visible.End(), {this, &AYCWFiller::OpenAtEnd}, AYCW_SCHEDULER_KEY);
  } else {
    scheduler->At(evt->active.End(), {kNoOwner, [] { Shared<AYCWController>().RefreshContext(); }},
                  AYCW_SCHEDULER_KEY);
  }
}

void AYCWFiller::OpenAtEnd() { ServiceLocator::Navigator()->Open(navigation::kHomePanel).Forget(); }

Task<> AYCWFiller::GoHomeOnceIn() {
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating()) co_await NextFrame();
  if (focused_ && Controller().Status() == EventStatus::NoEvent) OpenAtEnd();
}

Task<> AYCWFiller::PlaceAfterAFrame(int step, bool centred) {
  while (!GetNode().ActiveInHierarchy()) co_await NextFrame();
  co_await NextFrame();
  userPositionAnimator->SetUserPosition(step, centred ? CenteredScrollPosition(step) : 0);
}

Task<> AYCWFiller::OpenLayer(AYCWContext::Layer layer) {
  const auto navigator = ServiceLocator::Navigator();
  while (navigator->IsNavigating() || !canOpenLayer_) co_await NextFrame();
  // A later fill's layer stands, whichever wait ends first.
  const auto opened = shown_ ? shown_->ActiveLayer : layer;
  layerController->Open(LayerName(opened));
  ShowHeld(opened);
  // The card over the stalk takes the layer's height: the marker's leaf, and the goal just under
  // it, come into the room it leaves.
  co_await NextFrame();
  co_await NextFrame();
  if (!scroll || !scroll->vertical || !shown_ || climbing_) co_return;
  const Node target = userPositionAnimator->GetScrollTarget(shown_->UserData().currentStep);
  if (target) {
    ui::ScrollRectExtensions::CenterTo(*scroll, target, 1,
                                       CenteredScrollPosition(shown_->UserData().currentStep));
  }
}

void AYCWFiller::OnFocus(bool isEntering) {
  focused_ = true;
  if (cloudsAnimator) cloudsAnimator->SetBool("Visible", true);
  if (isEntering) Climb().Forget();
}

Task<> AYCWFiller::Climb() {
  // One climb at a time: the layer waits for the climb from now, so that it never opens over a
  // marker that has still to move, and a status that comes meanwhile is climbed to after it.
  if (climbing_) {
    climbAgain_ = true;
    co_return;
  }
  climbing_ = true;
  canOpenLayer_ = false;
  try {
    do {
      climbAgain_ = false;
      co_await ClimbOnce();
    } while (climbAgain_);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  climbing_ = false;
  canOpenLayer_ = true;
}

Task<> AYCWFiller::ClimbOnce() {
  // After the fill's placing of the marker, which waits a frame for the panel.
  co_await NextFrame();
  co_await NextFrame();
  const auto fetched = co_await Settled(Controller().GetTypedContext());
  // Without a status the panel has said that the connection failed.
  if (!fetched || !fetched.Value()) co_return;
  const Ref<AYCWContext> context = fetched.Value();
  if (context != shown_) {
    // A status fetched for the climb alone, as after one that failed to come: drawn first.
    Fill(context);
    co_await NextFrame();
    co_await NextFrame();
  }
  const int step = context->UserData().currentStep;
  if (step == userPositionAnimator->GetLastUserPosition()) co_return;
  const int length = LengthOf(*context);
  co_await Settled(userPositionAnimator->AnimateUserPosition(
      step, step < length ? CenteredScrollPosition(step) : 0));
  const int c = GetCurrentCheckpoint(context->Checkpoints(), context->UserData());
  if (c >= 0 && c < stalkLayout->insuranceLeafInstances.Count() &&
      context->Checkpoints()[c].position == step) {
    const auto leaf = stalkLayout->insuranceLeafInstances[c];
    ServiceLocator::Log()->Verbose("[AYCW] Playing animation with sourceFiller {0}",
                                   leaf->prizeFiller->GetNode().Name());
    leaf->ActivateLeaf();
    if (insuranceCurrencyGainedAnimator && leaf->prizeFiller) {
      insuranceCurrencyGainedAnimator->PlayAnimation(*leaf->prizeFiller, context->CurrentInsurance);
      canOpenLayer_ = true;
      // The flight counts up only the kinds that the display showed before this goal, from what
      // they showed. Once it has landed, or at the latest after a few seconds, the display shows
      // the whole insurance held, a kind that this goal brings for the first time too.
      for (int tick = 0; tick < 50 && !insuranceCurrencyGainedAnimator->Landed(*leaf->prizeFiller);
           ++tick) {
        co_await Delay(0.1);
      }
    }
  }
  insurancePrizeFillers->Fill(context->CurrentInsurance, {}, false).Forget();
}

void AYCWFiller::OnUnfocus(bool isExiting) {
  focused_ = false;
  if (cloudsAnimator) cloudsAnimator->SetBool("Visible", false);
  if (!isExiting) return;
  Controller().InvalidateCachedContext();
  // The panel's boundary actions end with it: a later visit schedules its own.
  if (const auto scheduler = ServiceLocator::Scheduler()) scheduler->Unschedule(AYCW_SCHEDULER_KEY);
}

void AYCWFiller::PlayNow() { Play().Forget(); }

Task<> AYCWFiller::Play() {
  // The panel may still show the climb as it stood before a status that is on its way, the one
  // after a match or at the round's end: the table is played once that says the climb goes on.
  if (Controller().IsFetching()) {
    const LoadingCover cover;
    const auto fetched = co_await Settled(Controller().GetTypedContext());
    if (!fetched || !fetched.Value() ||
        fetched.Value()->ActiveLayer != AYCWContext::Layer::PLAY_NOW) {
      co_return;
    }
  }
  const auto user = data::CurrentUser();
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto table =
      tables ? tables->GetFromId(user ? user->League().CurrentLeague() : 0, Controller().TableId())
             : nullptr;
  if (!table) co_return kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
  match::ChooseTable(table);
}

void AYCWFiller::OpenRules() { ServiceLocator::Navigator()->Open("AYCWRulesPopup").Forget(); }

}  // namespace tresk::events
