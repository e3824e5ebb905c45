#include "cloud/refunds/user_table_refund_authority.h"

#include "cloud/refunds/user_table_refund_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"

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

}  // namespace tresk::cloud
