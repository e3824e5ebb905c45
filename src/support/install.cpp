#include "support/install.h"

#include "app/lifecycle/double_device_controller.h"
#include "app/lifecycle/suspension_manager.h"
#include "backend/services/service_registrar.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/startup_module.h"
#include "data/user/tresk_user.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/driver/driver.h"
#include "platform/net/network.h"
#include "platform/sdk/dynamic_links.h"
#include "platform/sdk/local_notifications.h"
#include "support/consent/consent_service.h"
#include "support/help_desk/help_desk_scenes.h"
#include "support/inbox/inbox_install.h"
#include "support/info/info_panel.h"
#include "support/links/dynamic_links.h"
#include "support/notifications/notification_codes.h"
#include "support/notifications/notification_hooks.h"
#include "support/notifications/notification_service.h"
#include "support/permission/android_notification_permission_request.h"
#include "support/push/cloud_messages.h"
#include "support/push/messaging_adapter.h"
#include "support/push/notification_authority.h"
#include "support/push/notification_controller.h"
#include "support/push/notification_manager.h"
#include "support/reminders/local_notifications_android.h"
#include "support/reminders/local_notifications_scheduler.h"
#include "support/reporting/crashlytics_manager.h"
#include "support/reporting/firebase_manager.h"
#include "support/scenes.h"
#include "support/startup_steps.h"
#include "support/terms/disclaimer.h"
#include "support/terms/terms_popup.h"
#include "support/tracking/att_flow.h"
#include "support/tracking/att_service.h"

namespace tresk::support {

static_assert(app::DoubleDeviceController::kSignedInElsewhereCode ==
              TreskNotificationsCodes::DoubleLogin);

namespace {

template <class Provider, class Contract>
void AddListener(AppBuilder& app, std::string moduleName) {
  app.Add(backend::Provided<Provider>());
  app.Add(data::AwaitedAtStartup<Contract>(std::move(moduleName)));
  // Made at once, so that it misses nothing that is pushed while the app opens.
  app.OnStart([] { Services::Get<Contract>(); });
}

void BindNotifications(Container& container) {
  container.BindLazy<INotificationManager>([](Container& container) {
    const auto adapter = container.Resolve<FirebaseMessagingAdapter>();
    return MakeRef<NotificationManager>(adapter, adapter,
                                        container.TryResolve<ILocalNotification>(),
                                        List<Handle<IPushNotificationPlugin>>{adapter});
  });
  container.BindLazy<NotificationController>([](Container& container) {
    return MakeRef<NotificationController>(container.Resolve<INotificationManager>());
  });
  container.BindAlias<analytics::IOpenedPush, NotificationController>();
  container.BindSingle<ILocalNotification, LocalNotificationsAndroid>();
}

/// The group of a screen's page of rules, which a reminder's banner must leave to be read.
constexpr char kRulesGroup[] = "rules";

/// The game is still on its way to a screen, or a popup or a panel stacked over a screen is up or
/// on its way, as home's are while it comes in and asks its authorities one a frame, or a screen
/// shows its rules. So is any screen but home: a reminder tapped while the game runs leads to its
/// screen from home only, and elsewhere its banner would lead nowhere.
bool ScreenCovered() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->GetCurrentVisiblePanels().IsEmpty()) return true;
  if (navigator->IsNavigating() || navigation::AuthorityRunner::AnyPassUnderWay()) return true;
  if (navigator->CurrentPanel != navigation::kHomePanel) return true;
  if (navigator->PanelGroupIsActive(kRulesGroup)) return true;
  return navigator->GetCurrentVisiblePanels().Any([&](const std::string& id) {
    const auto panel = navigator->GetPanelDescriptor(id);
    return panel && panel->Stackability != navigation::Stackability::NONE;
  });
}

void InstallPush(AppBuilder& app) {
  net::Network::Get().MapHost("messages.tresk.example", "/messages");
  app.Add(backend::Provided<KorvexCloudMessagesService>());
  app.AddService<FirebaseMessagingAdapter, INotificationService, INotificationReceiver,
                 IPushNotificationPlugin>();
  app.AddBindings(BindNotifications);
  app.AddService<LocalNotificationsScheduler>();
  // A notification tapped during a pause so long that the game starts again leads to its screen
  // from the new start's first home, as the one that launched the game does.
  app.Add(app::SuspensionHook{.longPauseEnded = [] {
    if (NotificationManager::CarryTheTapIntoTheRestart()) {
      *navigation::HomeDispatcherAuthority::firstTime = true;
    }
  }});
  // A reminder that falls due while a popup is up, or away from home, waits for home, rather than
  // lying over a popup's top or leading nowhere, and a banner that is up gives way to a popup that
  // opens under it or to another screen; so does one that is due as the game starts, until its
  // first screen has come in.
  sdk::HoldRemindersWhile(ScreenCovered);
  // The player is asked for notifications when home first shows, past the start's own questions.
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::Screen, .build = [](Node screen) {
        screen.AddChild("NotificationPermission").Add<AndroidNotificationPermissionRequest>();
      }});
  // The service greets the player by name, in their language and at their hour.
  app.Add(cloud::UserDataHook{[](const data::TreskUser& before, const data::TreskUser& after) {
    if (before.DisplayName() != after.DisplayName() || before.Language() != after.Language() ||
        before.Timezone() != after.Timezone()) {
      SendCurrentPlayerData();
    }
  }});
  app.AddServiceObject("NotificationAuthorityRunner", [](Node node) {
    node.Add<NotificationAuthorityRunner>().AddRegisteredAuthorities(
        navigation::AuthoritySite::Notifications);
  });
  for (const auto site :
       {navigation::AuthoritySite::Home, navigation::AuthoritySite::Notifications}) {
    navigation::AddAuthority<NotificationAuthority>(app, {}, site);
  }
}

void InstallTerms(AppBuilder& app) {
  net::Network::Get().MapHost("legal.tresk.example", "/legal");
  app.AddScene(kTrackingScene, [](Node scene) { BuildTrackingScene(scene, kTermsBootstrapScene); });
  app.AddScene(kTermsBootstrapScene, BuildTermsBootstrapScene);
  app.AddScene(kTermsScene, BuildTermsScene);
  app.AddScene(kMainScene, [](Node) {});
  navigation::AddPopup(app, kDisclaimerPopup, BuildDisclaimerPopup);
  navigation::AddAlwaysUnloadedScene(app, kDisclaimerPopup);
  navigation::AddAuthority<TermsAuthority>(app);
}

void InstallVendorLinks(AppBuilder& app) {
  app.AddService<FirebaseManager>();
  app.AddService<CrashlyticsManager>();
  app.AddAsset<FirebaseDynamicLinkCreator>();
  app.AddService<FirebaseDynamicLinkReceiver>();
  app.Add(
      DriverCommand{"link", "URL: opens the game with a link", [](Driver&, const std::string& url) {
                      sdk::DynamicLinks().Open(url);
                      return Json();
                    }});
}

}  // namespace

void Install(AppBuilder& app) {
  AddListener<TreskNotificationServiceProvider, ITreskNotificationService>(app, "Notifications");
  AddListener<TreskNotificationHookServiceProvider, data::ITreskNotificationHook>(
      app, "NotificationHooks");
  app.Add(backend::Provided<ATTServiceProvider>());
  app.Add(backend::Provided<UsercentricsConsentProvider>());
  InstallPush(app);
  InstallInbox(app);
  InstallTerms(app);
  InstallVendorLinks(app);
  AddStartupSteps(app);
  InstallHelpDesk(app);
  InstallInfo(app);
}

}  // namespace tresk::support
