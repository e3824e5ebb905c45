#include "club_wars/medieval_war/screens/medieval_war_popups.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "club_wars/medieval_war/screens/medieval_war_taps.h"
#include "data/currency/inventory_delta.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "support/inbox/notification.h"
#include "ui/currency_gain/currency_type.h"
#include "ui/kit/labels.h"
#include "ui/time/timer_controller.h"

namespace tresk::club_wars {
namespace {

using ui::CurrencyType;

/// The bool of the scrolls' animators.
constexpr char kScrollOpen[] = "Visible";
/// The time a scroll takes to roll up.
constexpr float kRollSeconds = 0.5f;

MedievalWarController& Controller() { return Shared<MedievalWarController>(); }

std::string OwnOr(const std::string& own, std::string_view key, std::string_view fallback) {
  return own.empty() ? Localization::TextOr(key, fallback) : own;
}

void ShowAmount(Node container, const Handle<Text>& value, int amount) {
  container.SetActive(amount > 0);
  if (value) value->SetText(Format(Culture::Current(), "{0:n0}", amount));
}

bool NavigatorFree() {
  const auto navigator = ServiceLocator::Navigator();
  return !navigator || !navigator->IsNavigating();
}

void GoBack() { BackFromTap(); }

void ShowCannotRedeem() {
  kit::ShowToast("Reward_CannotRedeem",
                 "HAI BISOGNO DI UNA CONNESSIONE STABILE PER RITIRARE IL PREMIO. RIPROVA PIU' "
                 "TARDI.");
}

}  // namespace

// The broadcast.

void MedievalWarBroadcastFiller::Fill(Ref<MedievalWarBroadcastContext> context) {
  if (!context) return;
  currentContext = context;
  const auto& broadcast = context->broadcast;
  title->SetText(
      Text::Literal(OwnOr(broadcast.title, "MedievalWar_BroadCast_Title", "MUNIZIONI GRATUITE!")));
  content->SetText(Text::Literal(OwnOr(
      broadcast.content, "MedievalWar_BroadCast_Message",
      "L'assedio medievale sta per cominciare, ecco a te delle munizioni gratutite per iniziare "
      "al meglio l'evento!")));
  buttonLabel->SetText(
      Text::Literal(OwnOr(broadcast.buttonLabelText, "MedievalWar_BroadCast_Button", "Riscuoti")));
  rewardId = broadcast.rewardId;
  ShowAmount(coinsContainer, coinsValue, broadcast.coinsPrize);
  ShowAmount(tokensContainer, tokensValue, broadcast.tokensPrize);
  ShowAmount(bombsContainer, bombsValue, broadcast.bombPrize);
  StartRoutine(OpenWhenFree());
}

Routine MedievalWarBroadcastFiller::OpenWhenFree() {
  co_await WaitUntil(NavigatorFree);
  ToggleScroll(true);
}

void MedievalWarBroadcastFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool(kScrollOpen, open);
}

void MedievalWarBroadcastFiller::CloseScroll() { StartRoutine(Close()); }

Routine MedievalWarBroadcastFiller::Close() {
  ToggleScroll(false);
  co_await Delay(kRollSeconds);
  GoBack();
}

void MedievalWarBroadcastFiller::RedeemReward() {
  if (redeeming) return;
  redeeming = true;
  Redeem().Forget();
}

Task<> MedievalWarBroadcastFiller::Redeem() {
  // Until the answer and the scroll's roll after it, the cover keeps the scroll from taps and the
  // back key: the answer finds it up to close, and a tap as it rolls up redeems nothing again. Its
  // wait shows on the scroll's button, clear of the castle and the prizes.
  const auto cover = LoadingCover::On(redeemButton);
  co_await RedeemAndTell();
  redeeming = false;
  ToggleScroll(false);
  co_await Delay(kRollSeconds);
  GoBack();
}

Task<> MedievalWarBroadcastFiller::RedeemAndTell() {
  const int64_t bombs = BombBalance();
  const auto users = ServiceLocator::UserManager();
  // The balance's push comes before the answer, and the bar would show the bombs before they fly.
  Controller().bombsShownWhileRedeeming = bombs;
  const ScopeGuard shown([] { Controller().bombsShownWhileRedeeming.Reset(); });
  const auto answer = co_await Settled(users->RedeemRewardKorvex(rewardId));
  // An answer that paid nothing is no success: the broadcast stays for another try. The server
  // refused it, which is no fault of the game's.
  if (answer && !answer.Value().Redeemed) {
    ServiceLocator::Log()->Warning("[MedievalWar] The broadcast {0} was not redeemed", rewardId);
    ShowCannotRedeem();
  } else if (answer) {
    const auto& transaction = answer.Value().userTransaction;
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(title ? title->GetText() : std::string(), kPrizeType,
                                       transaction);
    }
    if (currentContext && currentContext->notification) {
      currentContext->notification->SetDeleted(true);
      co_await Settled(currentContext->notification->OnDeleteNotification());
    }
    const int64_t gained = data::UserTransactionKorvex(transaction).GetByCurrencyId("warbomb");
    const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
    if (gained > 0 && gains) {
      gains->Enqueue({.currency = CurrencyType::Bombs,
                      .oldValue = bombs,
                      .newValue = bombs + gained,
                      .source = GetNode(),
                      .forceAnimation = true});
    }
  } else {
    ShowCannotRedeem();
    ServiceLocator::Log()->LogException(answer.Error());
  }
}

// The warning before a late restart of the ladder.

void MedievalWarAwarenessPopupFiller::Fill() {
  const auto& event = Controller().CurrentEvent;
  if (!timer || !event) return;
  timer->Initialize(event->ActiveWindow().End().ToUniversalTime(), {}, true);
  timer->StartTimer();
}

void MedievalWarAwarenessPopupFiller::RestartPrizes() { Restart().Forget(); }

Task<> MedievalWarAwarenessPopupFiller::Restart() {
  const auto reset = co_await Settled(Controller().ResetIntermediatePrizes());
  if (!reset && !store::StoreHasTold(reset.Error())) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
  }
  GoBack();
}

// The call to arms.

void MedievalWarCallToArmsPopupFiller::Fill() { ToggleScroll(true); }

void MedievalWarCallToArmsPopupFiller::ToggleScroll(bool open) {
  if (animator) animator->SetBool(kScrollOpen, open);
}

void MedievalWarCallToArmsPopupFiller::CloseScroll() { StartRoutine(Close()); }

Routine MedievalWarCallToArmsPopupFiller::Close() {
  ToggleScroll(false);
  co_await Delay(kRollSeconds);
  GoBack();
}

void MedievalWarCallToArmsPopupFiller::OnClick_GotoEvent() { Controller().NavigateToPanel(); }

void MedievalWarCallToArmsPopupFiller::OnClick_Later() { CloseScroll(); }

}  // namespace tresk::club_wars
