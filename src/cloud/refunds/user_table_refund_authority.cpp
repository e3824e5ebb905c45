#include "cloud/refunds/user_table_refund_authority.h"

#include "cloud/refunds/user_table_refund_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"

namespace tresk::cloud {

navigation::AuthorityDirective UserTableRefundAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  const auto flow = navigation::Supplied<navigation::IFirstTimeFlow>();
  if (flow && !flow->FlowCompleted()) return navigation::AuthorityDirective::Continue;
  // A stake that cannot come back is told of too, once, rather than lost without a word.
  const auto refunds = ServiceLocator::UserTableRefundManager();
  if (!refunds->SomethingToRefund() && !refunds->StakeLost()) {
    return navigation::AuthorityDirective::Continue;
  }
  ServiceLocator::Navigator()->Open(kPanel).Forget();
  return navigation::AuthorityDirective::Break;
}

}  // namespace tresk::cloud
