#include "ftue/flow/account_switch.h"

#include "app/app_initializer.h"
#include "app/lifecycle/suspension_manager.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "data/services/userdata.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_operations.h"
#include "platform/base/delay.h"
#include "platform/base/scope_guard.h"

namespace tresk::ftue {
void FirstRunAccountSwitch::Inject(Container&) {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->LoginLogout.Unsubscribe(this);
  users->LoginLogout.Subscribe(this, &FirstRunAccountSwitch::OnLoginLogout);
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer) return;
  initializer->OpenAppDone.Unsubscribe(this);
  initializer->OpenAppDone.Subscribe(this, [this] { lastUserId_ = data::CurrentUserId(); });
}

void FirstRunAccountSwitch::OnLoginLogout() {
  const auto initializer = ServiceLocator::AppInitializer();
  // During the start the first run is decided anyway.
  if (!initializer || !initializer->openAppWasDone) return;
  const auto config = data::RemoteConfig()->SyncFtueFlowConfig();
  if (config && config->enabled) Check().Forget();
}

Task<> FirstRunAccountSwitch::Check() {
  // The data of the new session comes with its first update, which this call asks for.
  const auto data = Services::GetIfRegistered<data::IKorvexUserdata>();
  if (!data) co_return;
  dataArrived_ = false;
  const auto heard = data->UserdataUpdated.Subscribe(this, [this] { dataArrived_ = true; });
  const ScopeGuard stopHearing([heard] { heard.Cancel(); });
  // A failure leaves the first run as it was: nothing to tell.
  if (!co_await Settled(ServiceLocator::UserManager()->UserdataForceInit())) co_return;
  co_await PollUntil(this, [this] { return dataArrived_; });
  const std::string userId = data::CurrentUserId();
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
