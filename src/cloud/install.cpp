/*
 * Registers the cloud services with the app builder and gives the logs a way to ask who is
 * playing. Install runs once over the builder: it adds container bindings first, then assets and
 * providers, and last a start callback and a navigation authority. The log hook is set in that
 * callback and calls back into UserForLogs.
 */
#include "cloud/install.h"

#include "backend/services/service_registrar.h"
#include "cloud/context/details.h"
#include "cloud/context/korvex_cloud_context.h"
#include "cloud/context/korvex_local_user_manager.h"
#include "cloud/navigation_suppliers.h"
#include "cloud/presence/online_status_manager.h"
#include "cloud/refunds/user_table_refund_authority.h"
#include "cloud/refunds/user_table_refund_manager.h"
#include "cloud/users/badge_players.h"
#include "cloud/users/user_data_manager.h"
#include "cloud/users/user_manager.h"
#include "data/startup_module.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/framework/nlog_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::cloud {
namespace {

// Reads the current user afresh on each call, so a log entry sees the coins and tokens of that
// moment. Without a user the result is an empty Optional, not a record with blank fields.
Optional<LogUserInfo> UserForLogs() {
  const auto user = data::CurrentUser();
  if (!user) return {};
  return LogUserInfo{user->UserId, user->DisplayName(), user->Coins(), user->Tokens(),
                     user->IsDeveloper()};
}

}  // namespace

void Install(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    container.BindSingle<IAppDetails, AppDetails>();
    container.BindSingle<IDeviceDetails, DeviceDetails>();
  });
  app.AddBindings(BindNavigationSuppliers);
  app.AddBindings(BindBadgePlayers);
  ServiceLocator::AddAsset<KorvexLocalUserManager>(app);
  ServiceLocator::AddAsset<UserDataManager>(app);
  ServiceLocator::AddAsset<UserTableRefundManager>(app);
  app.Add(backend::Provided<KorvexCloudContextServiceProvider>());
  app.Add(backend::Provided<OnlineStatusManagerProvider>());
  app.Add(data::AwaitedAtStartup<OnlineStatusManager>("OnlineStatus"));
  app.AddService<UserManager, IUserManager>(ServiceLocator::Provide<IUserManager>);
  app.OnStart([] {
    // Stores the function itself and does not call it, so the user need not be known at start.
    // Without a log controller the hook is skipped.
    if (const auto logs = ServiceLocator::LogController()) logs->currentUser = UserForLogs;
  });
  navigation::AddAuthority<UserTableRefundAuthority>(app);
}

}  // namespace tresk::cloud
