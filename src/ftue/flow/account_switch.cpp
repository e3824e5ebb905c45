#include "ftue/flow/account_switch.h"

#include "app/app_initializer.h"
#include "app/lifecycle/suspension_manager.h"
#include "cloud/i_user_manager.h"
#include "data/services/userdata.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_operations.h"
#include "platform/base/delay.h"

namespace tresk::ftue {
void FirstRunAccountSwitch::Inject(Container&) {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->LoginLogout.Unsubscribe(this);
  users->LoginLogout.Subscribe(this, &FirstRunAccountSwitch::OnLoginLogout);
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer) return;
  initializer->OpenAppDone.Unsubscribe(this);
  initializer->OpenAppDone.Subscribe(this, [this] { lastUserId_ = SignedInUserId(); });
}

void FirstRunAccountSwitch::OnLoginLogout() {
  const auto initializer = ServiceLocator::AppInitializer();
  // During the start the first run is decided anyway.
  if (initializer && initializer->openAppWasDone) Check().Forget();
}

Task<> FirstRunAccountSwitch::Check() {
  // The data of the new session comes with its first update, which this call asks for.
  const auto data = Services::GetIfRegistered<data::IKorvexUserdata>();
  if (!data) co_return;
  bool updated = false;
  const auto heard = data->UserdataUpdated.Subscribe(this, [&updated] { updated = true; });
  co_await ServiceLocator::UserManager()->UserdataForceInit();
  co_await PollUntil(this, [&updated] { return updated; });
  const std::string userId = SignedInUserId();
  if (userId.empty() || userId == lastUserId_) co_return;
  lastUserId_ = userId;
  // The player's record is the previous account's until the next open-app; its data is not.
  const std::string step = data->GetDataValue("flowStep");
  if (!ServiceLocator::FTUEFlowController()->FlowEnabled() || step.empty() || step != "0") {
    co_return;
  }
  ServiceLocator::Log()->Info("[FTUE] Another account, whose first run has not begun");
  ServiceLocator::SuspensionManager()->HardResetApplication();
}

}  // namespace tresk::ftue
