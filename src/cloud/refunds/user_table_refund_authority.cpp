#include "cloud/refunds/user_table_refund_authority.h"

#include "cloud/i_user_manager.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/net/api_errors.h"

namespace tresk::cloud {
namespace {

/// Whether the popup has something to say: a stake to give back, or one that cannot come back.
bool SomethingToTell() {
  const auto refunds = ServiceLocator::UserTableRefundManager();
  return refunds->SomethingToRefund() || refunds->StakeLost();
}

}  // namespace

navigation::AuthorityDirective UserTableRefundAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  const auto refunds = ServiceLocator::UserTableRefundManager();
  // What a start cost that the server may hold, though the player was told that it did not start,
  // comes back without a word: the player asked for no refund.
  if (!callingOff_ || callingOff_->State() != PromiseState::Pending) {
    if (auto matchIds = refunds->StartsToCallOff(); !matchIds.IsEmpty()) {
      callingOff_ = Promise<>(CallOffTheStartsLeft(std::move(matchIds)));
    }
  }
  // A refund asked for whose answer was lost, the last refund moved since, is asked again: the
  // server tells what it gave back for this match, or that another match's refund puts it off.
  if (refunds->LastRefundMovedSinceAsked() &&
      (!askingAgain_ || askingAgain_->State() != PromiseState::Pending)) {
    askingAgain_ = Promise<>(AskAgain(refunds->GetMatchIdToRefund()));
  }
  const auto flow = navigation::Supplied<navigation::IFirstTimeFlow>();
  if (flow && !flow->FlowCompleted()) return navigation::AuthorityDirective::Continue;
  // A stake that cannot come back is told of too, once, rather than lost without a word.
  if (!SomethingToTell()) return navigation::AuthorityDirective::Continue;
  // A match whose end is still on its way may yet be settled by it: the refund waits for its
  // answer, and the other popups of home take their turn meanwhile.
  if (const Promise<> settled = RefundsSettled(); settled.State() == PromiseState::Pending) {
    OfferOnceSettled(settled).Forget();
    return navigation::AuthorityDirective::Continue;
  }
  ServiceLocator::Navigator()->Open(kPanel).Forget();
  return navigation::AuthorityDirective::Break;
}

Task<> UserTableRefundAuthority::OfferOnceSettled(Promise<> settled) {
  static_cast<void>(co_await Settled(settled));
  if (!SomethingToTell()) co_return;
  // Over another popup, or away from home, the offer waits for the next opening of home.
  if (co_await navigation::HomeDispatcherAuthority::AnotherPopupHolds({kPanel})) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (!navigation::HomeDispatcherAuthority::Free() || navigator->IsOpenOrOpening(kPanel)) {
    co_return;
  }
  navigator->Open(kPanel).Forget();
}

Task<> UserTableRefundAuthority::AskAgain(std::string matchId) {
  const auto answer = co_await Settled(ServiceLocator::UserManager()->ConsumeRefundTable(matchId));
  // Still out of reach, it is asked again at the next home; any answer settles it.
  if (!answer && net::CausedByConnection(answer.Error())) co_return;
  const auto refunds = ServiceLocator::UserTableRefundManager();
  if (refunds->GetMatchIdToRefund() != matchId) co_return;
  // Nothing given back for a stake, as when another game's refund came first and puts this one
  // off: home tells the player that the stake is lost, rather than forget it without a word.
  const bool staked = refunds->GetCoinsToRefund() > 0 || refunds->GetTokensToRefund() > 0 ||
                      refunds->GetWarBombsToRefund() > 0;
  if (answer && staked && answer.Value().prizes.IsEmpty()) {
    refunds->RefundRefused(matchId);
  } else {
    refunds->RefundCompleted();
  }
}

Task<> UserTableRefundAuthority::CallOffTheStartsLeft(List<std::string> matchIds) {
  for (const std::string& matchId : matchIds) {
    static_cast<void>(co_await Settled(ServiceLocator::UserManager()->CallOffMatch(matchId)));
  }
}

}  // namespace tresk::cloud
