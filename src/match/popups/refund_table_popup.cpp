#include "match/popups/refund_table_popup.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_authority.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_on_its_way.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "ui/currency_gain/currency_gain.h"
#include "ui/kit/labels.h"
#include "ui/toast/toast.h"

namespace tresk::match {
namespace {

constexpr double kSecondsBetweenPresses = 5;
constexpr float kTimeoutSeconds = 15;
/// The longest that the popup waits for what it gives back to reach the balances.
constexpr double kFlightSeconds = 3;

void Show(const RefundTablePopup::Amount& amount, int value) {
  amount.tile.SetActive(value >= 1);
  amount.label->SetText(Format(Culture::Current(), "{0:n0}", value));
}

bool HaveLanded(DateTime giveUpAt) {
  using enum data::CurrencyType;
  const auto gains =
      Scenes::Persistent()->GetContainer().TryResolve<ui::ICurrencyGainedAnimationsController>();
  return !gains || DateTime::UtcNow() >= giveUpAt ||
         (!gains->IsPending(Coins) && !gains->IsPending(Tokens));
}

/// Goes back from the popup once no screen is on its way: a tap while one comes in, or a second
/// tap while the first one's way back runs, would meet a busy navigator.
Promise<> CloseWhenFree() {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await navigator->BackFrom(cloud::UserTableRefundAuthority::kPanel);
}

Optional<cloud::CloudMatchResult> KeptResult(const std::string& matchId) {
  const auto end = UnansweredEnd(matchId);
  if (!end) return {};
  return end->matchResult.result;
}

void Report(const ErrorPtr& failure) {
  kit::ShowToast("Generic_ConnectionError");
  if (!failure.Is<CancelledByTimeoutError>()) ServiceLocator::Log()->LogException(failure);
}

}  // namespace

void RefundTablePopup::Fill() {
  const auto refunds = ServiceLocator::UserTableRefundManager();
  const bool lost = refunds->StakeLost();
  message->SetText(
      Localization::Text(lost ? "Refund_Popup_Lost" : "Refund_Popup_Message",
                         data::RemoteConfig()->SyncPrizeTimeout()->refundEndMatchFailed));
  refundButton.SetActive(!lost);
  closeButton.SetActive(lost);
  Show(coins, refunds->GetCoinsToRefund());
  Show(tokens, refunds->GetTokensToRefund());
  Show(bombs, refunds->GetWarBombsToRefund());
  matchId_ = refunds->GetMatchIdToRefund();
  staked_ = refunds->GetCoinsToRefund() > 0 || refunds->GetTokensToRefund() > 0 ||
            refunds->GetWarBombsToRefund() > 0;
  keptResult_ = KeptResult(matchId_);
  // The kept end may land while the popup stands, sent again as the socket connects anew.
  HoldGains(keptResult_.HasValue());
  refunds->shownAtTime = DateTime::UtcNow();
}

void RefundTablePopup::OnDisable() { HoldGains(false); }

void RefundTablePopup::HoldGains(bool hold) {
  if (holdingGains_ == hold) return;
  holdingGains_ = hold;
  cloud::HoldCurrencyGains(hold);
}

void RefundTablePopup::ShowEnded() {
  const bool won = keptResult_ && *keptResult_ == cloud::CloudMatchResult::Won;
  message->SetText(Localization::Text(won ? "Refund_Popup_Won" : "Refund_Popup_Ended"));
  Show(coins, 0);
  Show(tokens, 0);
  Show(bombs, 0);
  refundButton.SetActive(false);
  closeButton.SetActive(true);
}

void RefundTablePopup::Acknowledge() {
  ServiceLocator::UserTableRefundManager()->EndMatch();
  CloseWhenFree().Forget();
}

void RefundTablePopup::DoRefund() {
  const DateTime now = DateTime::UtcNow();
  if (lastPress_ && (now - *lastPress_).TotalSeconds() < kSecondsBetweenPresses) return;
  lastPress_ = now;
  Refund();  // it reports its own failure
}

Promise<List<data::Currency>> RefundTablePopup::Refund() {
  const auto refunds = ServiceLocator::UserTableRefundManager();
  // The wait shows on the button, clear of the popup's words and of the coins it gives back.
  const auto cover = LoadingCover::On(refundButton);
  // A match whose end the server has not had yet is settled by that end, sent first: refunded, the
  // match would have its end refused, and a match won would lose its win.
  if (EndUnanswered(matchId_)) {
    const auto sent = co_await Settled(
        SendUnansweredEnds().Timeout(ServiceLocator::PromiseTimer()->WaitFor(kTimeoutSeconds)));
    if (!sent) {
      // Still on its way: it may yet land, so nothing is refunded meanwhile.
      cover.Lift();
      Report(sent.Error());
      co_await CloseWhenFree();
      sent.Error().Throw();
    }
    if (refunds->GetMatchIdToRefund() != matchId_) {
      cover.Lift();
      ShowEnded();
      co_return {};
    }
  }
  // Should neither answer come, a refund seen later is known to be this one's.
  refunds->RefundAsked(matchId_);
  const auto consume = [this] {
    return Settled(ServiceLocator::UserManager()->ConsumeRefundTable(matchId_).Timeout(
        ServiceLocator::PromiseTimer()->WaitFor(kTimeoutSeconds)));
  };
  auto answer = co_await consume();
  // One whose answer was lost may have been paid all the same: the server, asked again, tells what
  // it gave back without paying twice, and the offer goes as if the first answer had come.
  if (!answer) {
    const auto again = co_await consume();
    if (again) answer = again;
  }
  cover.Lift();
  if (answer && staked_ && answer.Value().prizes.IsEmpty()) {
    // A match that the server saw to its end has nothing to give back: the popup says so, and its
    // OK closes it, rather than closing as if the stake had come back.
    refunds->RefundCompleted();
    ShowEnded();
    co_return {};
  }
  if (answer) {
    ServiceLocator::Analytics()->SendEvent_PrizeRedeem(matchId_, "match_refund",
                                                       answer.Value().userTransaction);
    refunds->RefundCompleted();
    // The coins fly from their tile, so the popup stays until they have reached the balance.
    HoldGains(false);
    const DateTime giveUpAt = DateTime::UtcNow() + TimeSpan::FromSeconds(kFlightSeconds);
    co_await PollUntil(this, [giveUpAt] { return HaveLanded(giveUpAt); });
  } else {
    Report(answer.Error());
  }
  co_await CloseWhenFree();
  co_return answer.Value().prizes.Select([](const auto& prize) { return data::Currency(prize); });
}

}  // namespace tresk::match
