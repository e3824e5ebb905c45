#include "events/aycw/aycw_popups.h"

#include "events/aycw/aycw_stalk.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/price_labels.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/time/app_clock.h"
#include "ui/time/date_range.h"

namespace tresk::events {
namespace {

AYCWController& Controller() { return Shared<AYCWController>(); }

/// The climb's first and last days. Its window ends at an instant that is no longer played, such
/// as the midnight after its last day: the last day shown is the one of the instant before it.
std::string Dates(const std::string& key, std::string_view fallback) {
  const auto& evt = Controller().CurrentEvent;
  if (!evt) return {};
  const DateTime start = evt->active.Start();
  const DateTime end = evt->active.End();
  return Format(Culture::Current(), Localization::TextOr(key, fallback), start.ToLocalTime(),
                ui::LastDayOf(end).ToLocalTime());
}

// The goals' coins fly to the balances over the restart's popup, as the climb's screen under it
// brings in none: it stays until they have counted, a few seconds at most.
Task<> UntilTheGoalsHaveLanded() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  for (int tick = 0; tick < 80 && gains && gains->CoinsOrTokensToLand(); ++tick) {
    co_await Delay(0.1);
  }
}

}  // namespace

void AYCWJoinFiller::Fill(Ref<navigation::BoolPanelContext> context) {
  // Opened by hand, it invites while the climb is coming or on: one that has ended is never
  // announced as on, whatever asked for the invitation.
  const auto& evt = Controller().CurrentEvent;
  const EventStatus status =
      evt ? evt->GetEventStatus(ui::AppClock()->UtcNow()) : EventStatus::NoEvent;
  const bool announced = status == EventStatus::NotStarted || status == EventStatus::Active;
  const bool join = (!context || context->Data) && announced;
  invites_ = join;
  if (playNowButton) playNowButton.SetActive(true);
  dateArea.SetActive(join);
  if (join) {
    title->SetText(Localization::TextOr("AYCW_Authority_Title", "EVENTO SPECIALE"));
    subtitle->SetText(Localization::TextOr(
        "AYCW_JoinMessage",
        "Win as many games as you can to climb the magic bean and get the final prize!"));
    dates->SetText(Dates(localizationKey, "Evento attivo da {0:dd/MM} a {1:dd/MM}"));
    playNowLabel->SetText(Localization::TextOr("AYCW_JoinPlayNow", "Scala"));
  } else {
    title->SetText(Localization::TextOr("AYCW_EndEventAuthority_Title", "EVENTO CONCLUSO"));
    subtitle->SetText(Localization::TextOr(
        "AYCW_EndEventAuthority_Subtitle",
        "Non hai raggiunto il montepremi finale, ma puoi comunque ritirare i traguardi "
        "raggiunti!"));
    playNowLabel->SetText(Localization::TextOr("AYCW_Redeem", "Ritira"));
  }
  if (castle) castle->EnableFireWorks(false);
}

void AYCWJoinFiller::Update() {
  // An invitation left open as the climb ends has nothing left to climb: its button shows only
  // while the climb is coming or on, as the clock has it.
  if (!invites_ || !playNowButton) return;
  const auto& evt = Controller().CurrentEvent;
  const EventStatus status =
      evt ? evt->GetEventStatus(ui::AppClock()->UtcNow()) : EventStatus::NoEvent;
  playNowButton.SetActive(status == EventStatus::NotStarted || status == EventStatus::Active);
}

void AYCWJoinFiller::PlayNowButton() { ServiceLocator::Navigator()->Open(kAYCWMainPanel).Forget(); }

void AYCWInfoFiller::Fill(Ref<AYCWContext> context) {
  if (!context) return;
  const int length = context->Config ? context->Config->length : 0;
  ruleMatches->SetText(Localization::Text("AYCW_Rule1", length));
  ruleCheckpoints->SetText(Localization::Text("AYCW_Rule2", context->Checkpoints().Count() - 1));
  ruleActiveDates->SetText(Dates("AYCW_Rule8", "{0:dd/MM} - {1:dd/MM}"));
}

void AYCWConfirmPopupFiller::Fill(Ref<AYCWConfirmPopupContext> context) {
  redeeming_ = false;
  if (!context) return;
  const bool insurance = context->ActiveView == AYCWConfirmPopupContext::View::INSURANCE;
  insuranceView.SetActive(insurance);
  jackpotView.SetActive(!insurance);
  if (insurance) nextInsurancePrizeFiller->Fill(context->TargetPrize, {}, true).Forget();
  if (const auto config = CurrentAYCWConfig()) {
    priceSetter->SetPrice(config->GetContinuePurchasing(context->CurrentStep)).Forget();
  }
  redeemInsuranceButtonLabel->SetText(
      context->NoPrize
          ? Localization::TextOr("AYCW_RestartConfirm_ButtonRedeem_NoGoal", "Ricomincia")
          : Localization::TextOr("AYCW_RestartConfirm_ButtonRedeem", "Ritira traguardo"));
}

void AYCWConfirmPopupFiller::OnRedeemClick() {
  if (!redeeming_) RedeemOrRestart().Forget();
}

Task<> AYCWConfirmPopupFiller::RedeemOrRestart() {
  auto& controller = Controller();
  const auto context = co_await controller.GetTypedContext();
  if (!context) {
    ServiceLocator::Log()->Error("NO CONTEXT");
    co_return;
  }
  const auto& checkpoints = context->Checkpoints();
  if (checkpoints.IsEmpty() || context->UserData().currentStep < checkpoints.First().position) {
    controller.Reset();
  } else {
    redeeming_ = true;
    co_await Settled(controller.RedeemAndSettle());
    co_await UntilTheGoalsHaveLanded();
  }
  co_await navigation::CloseItsPanel(*this);
}

void AYCWConfirmPopupFiller::OnContinueClick() {
  if (!redeeming_) Controller().ContinueClimb();
}

void AYCWJackpotFiller::Fill(const PrizeList& prizes, bool showBox) {
  prizeFiller->Fill(prizes, {}, true).Forget();
  box.SetActive(showBox);
  plus.SetActive(showBox && !prizes.IsEmpty());
}

void AYCWEndEventFiller::OnEnable() {
  Controller().OnRedeem.Subscribe(this, &AYCWEndEventFiller::Redeemed);
}

void AYCWEndEventFiller::OnDisable() { Controller().OnRedeem.Unsubscribe(*this); }

void AYCWEndEventFiller::Redeemed(bool) { navigation::CloseItsPanel(*this).Forget(); }

void AYCWEndEventFiller::Fill(Ref<AYCWConfirmPopupContext> context) {
  if (!context) return;
  const bool jackpot = context->ActiveView == AYCWConfirmPopupContext::View::JACKPOT;
  insuranceConatiner.SetActive(!jackpot);
  castleContainer.SetActive(jackpot);
  if (jackpot) {
    jackpotFiller->Fill(context->TargetPrize, context->ShowJackpotBox);
  } else {
    cloudFIller->Fill(context->CurrentInsurance, {}, true).Forget();
  }
  subtitle->SetText(Localization::Text(jackpot ? JackPotLeanKey : InsuranceLeanKey));
}

void AYCWEndEventFiller::Redeem() { Controller().Redeem(); }

}  // namespace tresk::events
