/*
 * Registers everything the accounts add to the app. InstallServices adds the services and the
 * hooks on analytics, connection and suspension; Install starts with those and goes on to loading
 * steps, driver commands, popups and screens. Little happens at install time: most of the work
 * sits in callbacks that look up their services when they run. The helpers at the top serve the
 * driver commands and the profile's list of older players.
 */
#include "accounts/install.h"

#include "accounts/authorities/login_authorities.h"
#include "accounts/deletion/account_deletion_app_loading_operation.h"
#include "accounts/deletion/account_deletion_popup_prefab.h"
#include "accounts/legacy/local_user_data_manager.h"
#include "accounts/login_controller.h"
#include "accounts/migration/gamesparks_migration_client.h"
#include "accounts/migration/korvex_migration_service.h"
#include "accounts/migration/migration_reward.h"
#include "accounts/migration/nakama_migration_client.h"
#include "accounts/migration/ux/tresk_gamesparks_migration_client.h"
#include "accounts/migration/ux/tresk_migration_ux.h"
#include "accounts/screens/login_buttons.h"
#include "accounts/sign_in/account_service.h"
#include "accounts/social/facebook_limited_authentication_provider.h"
#include "accounts/social/social_network_manager_service.h"
#include "analytics/contexts/contexts.h"
#include "app/lifecycle/suspension_manager.h"
#include "app/loading/operations.h"
#include "backend/services/service_registrar.h"
#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/screens.h"
#include "platform/engine/driver/driver.h"
#include "platform/net/network.h"
#include "social/moderation/ban_notices.h"
#include "social/profile/profile_context.h"

namespace tresk::accounts {
namespace {

// The account type arrives as the text of an enumerator and goes through the JSON conversion to
// become one. The command then blocks until the sign-in is over and answers with an empty value.
Json LogIn(Driver& driver, const std::string& accountType) {
  const auto account = FromJsonValue<data::KorvexAccountTypes>(Json(accountType));
  const Task<> login = ServiceLocator::UserManager()->Login(account, false, false, true);
  driver.WaitUntil([&] { return login.IsCompleted(); }, "the sign-in");
  // Called for its error alone: a failed sign-in is rethrown here, where otherwise the command
  // would report success.
  login.Result();
  return {};
}

/// For journeys whose matches may be lost: the invitation to link would come over any screen.
Json Invitations(Driver&, const std::string& state) {
  // Both states work by moving the date on which the invitation was last seen: to the latest
  // possible date for off, to the default date for on. The date from before is not kept, so on
  // does not bring it back.
  if (state == "off") {
    LoginSocialAuthority::SetLastSeen(DateTime::MaxValue());
  } else if (state == "on") {
    LoginSocialAuthority::SetLastSeen(DateTime());
  } else {
    throw ArgumentError("Say on or off");
  }
  return {};
}

// Null when no migration UX is registered, which both callers take as nothing to do.
Ref<TreskMigrationUX> MigrationPopups() {
  const auto ux = Services::GetIfRegistered<IMigrationUX>();
  return ux ? ux.As<TreskMigrationUX>() : nullptr;
}

/// The device's older players, as the profile lists them.
Promise<List<social::DevicePlayer>> ProfileDevices() {
  const auto popups = MigrationPopups();
  if (!popups) co_return {};
  const auto found = co_await popups->GetDeviceMigrationData();
  List<social::DevicePlayer> devices;
  // The profile and the accounts each have their own DevicePlayer, so the fields are copied one by
  // one: id becomes userId and displayName becomes name. OpenDevices copies them back, and only
  // these two make the round trip.
  for (const auto& device : found) devices.Add({.userId = device.id, .name = device.displayName});
  co_return devices;
}

/// The migration popup, on the device's older players that the profile lists.
Task<> OpenDevices(List<social::DevicePlayer> listed) {
  // The list is taken by value because the coroutine outlives the call that starts it; a reference
  // could dangle after the first suspension.
  const auto popups = MigrationPopups();
  if (!popups) co_return;
  List<DevicePlayer> devices;
  for (const auto& device : listed) devices.Add({.id = device.userId, .displayName = device.name});
  // Must finish first: the window on the next line belongs to the popup that this creates.
  co_await popups->InstantiatePopup();
  popups->OpenDeviceMigrationWindow(std::move(devices));
}

}  // namespace

// Install calls this itself, so an app calls one or the other; calling both would add each service
// twice.
void InstallServices(AppBuilder& app) {
  app.Add(backend::Provided<AccountService>());
  app.Add(backend::Provided<TreskKorvexSocialNetworkManagerService>());
  app.Add(backend::Provided<KorvexMigrationService>());
  app.Add(analytics::ReportsBeside{[](const analytics::GlobalContexts& contexts) {
    // The reports may run without the migration service, so a missing one is skipped here. The
    // connection hook below uses Get instead, because there the service has to be present.
    const auto migration = Services::GetIfRegistered<KorvexMigrationService>();
    if (!migration) return;
    migration->RegisterAnalyticsContext<analytics::AppCtx>(contexts.app);
    migration->RegisterAnalyticsContext<analytics::DeviceCtx>(contexts.device);
    migration->RegisterAnalyticsContext<analytics::UserCtx>(contexts.user);
  }});
  app.Add(app::ConnectionStarting{[](app::NakamaConnector& connector) {
    const auto migration = Services::Get<KorvexMigrationService>();
    migration->RegisterAnalyticsContext<analytics::AppCtx>(analytics::GetAppCtx);
    migration->RegisterAnalyticsContext<analytics::DeviceCtx>(analytics::GetDeviceCtx);
    const auto ux = Services::GetIfRegistered<IMigrationUX>();
    if (const auto popups = ux ? ux.As<TreskMigrationUX>() : nullptr) {
      // The connector is handed in only when a connection starts, so its handlers cannot be
      // subscribed at install time.
      popups->OnMigrationPopupOpened.Subscribe(connector,
                                               &app::NakamaConnector::OnMigrationPopupOpened);
      popups->OnMigrationPopupClosed.Subscribe(connector,
                                               &app::NakamaConnector::OnMigrationPopupClosed);
    }
  }});
  app.Add(app::SuspensionHook{.longPauseEnded = LoginController::ResetDeviceValidLogin,
                              .reconnecting = [] { LoginController::SaveAutoLogin(false); }});
  app.Add(backend::Provided<DefaultNKMigrationClient>());
  app.Add(backend::Provided<TreskGameSparksMigrationClient>());
  app.Add(backend::Provided<TreskMigrationUX>());
  // Unlike the lines above, this acts at once, on the shared network object and not through the
  // builder.
  net::Network::Get().MapHost("legacy.tresk.test", "/legacy");
}

void Install(AppBuilder& app) {
  InstallServices(app);
  ServiceLocator::AddAsset<LocalUserDataManager>(app);
  app.AddServiceObject("SocialNetworkInitializer",
                       [](Node node) { node.Add<SocialNetworkInitializer>(); });
  // Login only has to come before the connection. The deletion step below is bound on both sides,
  // after the app opens and before home.
  app.Add(app::LoadingStep{
      .name = "Login",
      .before = {app::step::kConnection},
      .add = [](const Node& node) -> app::AppLoadingOperation& { return BuildLoginScreen(node); }});
  app::AddLoadingOperation<AccountDeletionAppLoadingOperation>(
      app,
      {.name = "AccountDeletion", .after = {app::step::kOpenApp}, .before = {app::step::kHome}});
  app.Add(DriverCommand{"login", "TYPE: switches to that account, or links it to this one", LogIn});
  app.Add(DriverCommand{"invitations", "on|off: whether a guest is invited to link an account",
                        Invitations});
  navigation::AddPopup(app, "AccountDeletionRequestPopup", BuildAccountDeletionRequestPopup);
  InstallAuthorities(app);
  InstallMigrationScreens(app);
  // The key and the devices are asked for at each use, not fixed at install. Opening is a plain
  // callback, so its task is let go with Forget and the profile does not learn when the popup is
  // up.
  app.Add(social::ProfileMigration{
      .key = [] { return UserMigration::GetMigrationKey(); },
      .devices = ProfileDevices,
      .open =
          [](List<social::DevicePlayer> devices) { OpenDevices(std::move(devices)).Forget(); }});
  // The fresh start at a temporary ban's end signs in again.
  app.Add(social::BanEndRestart{[] { LoginController::SaveAutoLogin(false); }});
  InstallScreens(app);
}

}  // namespace tresk::accounts
