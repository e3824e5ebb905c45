#include "cloud/refunds/user_table_refund_authority.h"

#include "cloud/refunds/user_table_refund_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"

namespace tresk::cloud {

navigation::AuthorityDirective UserTableRefundAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  // TODO(ftue): Continue until FTUEFlowController's FlowCompleted.
  if (!ServiceLocator::UserTableRefundManager()->SomethingToRefund()) {
    return navigation::AuthorityDirective::Continue;
  }
  ServiceLocator::Navigator()->Open(kPanel).Forget();
  return navigation::AuthorityDirective::Break;
}

}  // namespace tresk::cloud
