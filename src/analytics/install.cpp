/*
 * Wires the analytics into the app. Install maps hosts, adds hooks for sign-in failures and level
 * changes, registers the container bindings and then adds the services. The bound AnalyticsWrapper
 * passes events to the three outside adapters, while AnalyticsManagerV3 receives the game's own
 * events and the issues that the RPC logger finds. NavigationAnalytics joins the navigation code
 * to both and to the frame-rate tracking.
 */
#include "analytics/install.h"

#include "analytics/analytics_manager.h"
#include "analytics/client/endpoints.h"
#include "analytics/contexts/motra_ads_manager.h"
#include "analytics/external/adapters.h"
#include "analytics/external/analytics_wrapper.h"
#include "analytics/match/match_log.h"
#include "analytics/performance/fps_manager.h"
#include "analytics/recording/screen_recorder.h"
#include "analytics/remote_log/remote_log_sender.h"
#include "analytics/sign_in/early_analytics.h"
#include "analytics/suppliers.h"
#include "backend/logging/rpc_logger.h"
#include "backend/services/service_registrar.h"
#include "cloud/users/user_manager_hooks.h"
#include "data/config/records/analytics_config.h"
#include "data/user/tresk_user.h"
#include "foundation/async/motra_scheduler.h"
#include "foundation/collections/batcher.h"
#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"

namespace tresk::analytics {
namespace {

// Holds no references: each call looks its service up again, so the object can be bound before the
// services it forwards to have been created.
class NavigationAnalytics final : public RefCounted, public navigation::INavigationAnalytics {
 public:
  void SendEvent_LogIssue(const std::string& type, const std::string& message) override {
    ServiceLocator::Analytics()->SendEvent_LogIssue(type, message);
  }
  void SendEvent_NavigationOpenelement(const std::string& panelID) override {
    ServiceLocator::Analytics()->SendEvent_NavigationOpenelement(panelID);
  }
  void NavigatedTo(const std::string& panelID) override {
    ServiceLocator::ExternalAnalytics()->NavigatedTo(panelID);
  }
  void StartPanelFpsTracking(const std::string& panelID) override {
    ServiceLocator::FpsManager()->StartPanelFpsTracking(panelID);
  }
};

/// The bindings of the analytics.
void AnalyticsInstaller(Container& container) {
  // The order of this list is the order in which the wrapper receives its adapters. A new outside
  // service has to be added here to be given any events.
  container.BindLazy<AnalyticsWrapper>([](Container&) {
    return MakeRef<AnalyticsWrapper>(List<Ref<IAnalyticsImplementation>>{
        MakeRef<FirebaseAnalyticsImplementation>(), MakeRef<AppsFlyerAnalyticsImplementation>(),
        MakeRef<FacebookAnalyticsImplementation>()});
  });
  // Lazy, since the scheduler it resolves is the last service that Install adds.
  container.BindLazy<BatcherManager>([](Container& container) {
    return MakeRef<BatcherManager>(container.Resolve<IScheduler>());
  });
  container.BindSingle<navigation::INavigationAnalytics, NavigationAnalytics>();
}

// From the cache alone: a download is a call too, and would ask again whether to log it.
Task<backend::RpcLogConfig> ReadRpcLogConfig() {
  const auto config = CurrentConfig();
  // Without a cached config this yields a default RpcLogConfig instead of waiting for one.
  co_return config ? backend::RpcLogConfig{config->rpcLogEnabled, config->rpcLogIds}
                   : backend::RpcLogConfig();
}

void SetUpManager(AnalyticsManagerV3& manager) {
  // The match log is attached before the manager is provided, so whoever obtains the manager from
  // ServiceLocator finds analyticsV3Match already set.
  manager.analyticsV3Match = manager.GetNode().Add<AnalyticsV3_Match>();
  ServiceLocator::Provide<AnalyticsManagerV3>(manager);
  auto& calls = Shared<backend::RpcLogger>();
  // Stores the function, not its result, so each time the logger asks it gets the config that is
  // current then.
  calls.Config = ReadRpcLogConfig;
  calls.IssueLogged.Subscribe(manager, &AnalyticsManagerV3::SendEvent_LogIssue);
}

/// The addresses that the settings ship with are served by the game's own server.
void MapLocalHosts() {
  net::Network::Get().MapHost("events.tresk.test", "/collector");
  net::Network::Get().MapHost("logs.tresk.test", "/matchlog");
  net::Network::Get().MapHost("tresk-logs.s3.storage.tresk.test", "/storage/tresk-logs");
}

/// A failed sign-in is an issue of its own; a level reached is told to the outside analytics.
void HearTheUserManager(AppBuilder& app) {
  app.Add(cloud::SignInFailedHook{[](const ErrorPtr& error) {
    // A sign-in may fail while there is no analytics service; the failure is then not reported.
    // Otherwise the error's type name becomes the issue type.
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_LogIssue(error->TypeName(), error.Message());
    }
  }});
  app.Add(cloud::UserDeltaHook{[](const data::TreskUser& before, const data::TreskUser& after) {
    const auto analytics = ServiceLocator::ExternalAnalytics();
    if (!analytics) return;
    // Compares whole snapshots, so a jump from level 4 to 6 is told once, as 6. An unchanged or
    // lower level is not told.
    if (after.Level() > before.Level()) analytics->LevelUp(after.Level());
  }});
}

}  // namespace

void Install(AppBuilder& app) {
  MapLocalHosts();
  HearTheUserManager(app);
  app.AddBindings(AnalyticsInstaller);
  // Provides the wrapper by way of the binding that AnalyticsInstaller makes, so neither line is
  // of use without the other.
  ServiceLocator::ProvideBound<AnalyticsWrapper>();
  app.Add(backend::Provided<QuillfenAnalyticsProvider>());
  app.AddService<AnalyticsManagerV3>(SetUpManager);
  // Added through ServiceLocator, because NavigationAnalytics reaches it as
  // ServiceLocator::FpsManager().
  ServiceLocator::AddService<AnalyticsV3_FPSManager>(app);
  app.AddService<AnalyticsV3_Login>();
  app.AddService<AnalyticsV3_ATT>();
  ServiceLocator::AddService<MotraAdsManager>(app);
  app.AddService<ScreenRecorder>();
  // The bucket is read from the settings when the sender is set up.
  app.AddService<RemoteLogSender>(
      [](RemoteLogSender& sender) { sender.bucket = Settings::Get("remoteLog.bucket"); });
  app.AddService<MotraScheduler, IScheduler>();
}

}  // namespace tresk::analytics
