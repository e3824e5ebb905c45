/*
 * Registers the services on which the rest of the game builds: preferences, logging, time,
 * localization and the country. Install runs these steps in a fixed order, and much of the work
 * sits in callbacks that are handed to the app builder. Some services go to the builder, some to
 * Services, and some are also published through ServiceLocator.
 */
#include "foundation/install.h"

#include "foundation/async/promise_timer.h"
#include "foundation/async/promise_timer_mono.h"
#include "foundation/async/thread_dispatcher.h"
#include "foundation/device/country_helper.h"
#include "foundation/localization/localization_provider.h"
#include "foundation/logging/framework/engine_log_bridges.h"
#include "foundation/logging/framework/layout_renderers.h"
#include "foundation/logging/framework/motra_remote_target.h"
#include "foundation/logging/framework/nlog_controller.h"
#include "foundation/preferences/better_prefs_mono.h"
#include "foundation/preferences/selectable_store.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/safe_date_time.h"
#include "platform/base/files.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/services/asset_files.h"

namespace tresk::foundation {
namespace {

// The result of Find is dereferenced without a test, so each named configuration must exist:
// "release" needs foundation/logging/release.xml.
std::string LogConfigurationText(std::string_view name) {
  return ReadFile(*AssetFiles::Find(Format("foundation/logging/{0}", name), ".xml"));
}

void InstallPreferences(AppBuilder& app) {
  Services::Register(MakeRef<SelectableStoreServiceProvider>());
  app.AddService<BetterPrefsMono>();
  // The load is started and not awaited, so other start code cannot count on the configuration
  // being there yet.
  app.OnStart([] { SelectableStore::Instance().LoadCurrentStoreConfig().Forget(); });
}

void InstallLogging(AppBuilder& app) {
  // The renderers and targets are registered ahead of the controller that receives the
  // configuration texts.
  RegisterLayoutRenderers();
  MotraConsoleTarget::Register();
  MotraRemoteTarget::Register();
  app.AddBindings([](Container&) { ServiceLocator::Log()->Start(); });
  app.AddService<NLogController>([](NLogController& controller) {
    controller.configRelease = LogConfigurationText("release");
    controller.configDebug = LogConfigurationText("debug");
    controller.configTrace = LogConfigurationText("trace");
    controller.configInfo = LogConfigurationText("info");
    controller.configWarn = LogConfigurationText("warn");
    // Published only after all five texts are assigned, so whoever finds the controller here finds
    // it configured.
    ServiceLocator::Provide<NLogController>(controller);
  });
  app.AddService<NLogUnhandledExceptionLogger>();
}

void InstallTime(AppBuilder& app) {
  app.AddBindings(
      [](Container& container) { container.BindSingle<IPromiseTimer, PromiseTimer>(); });
  // Relies on the binding registered just above for the same interface.
  ServiceLocator::ProvideBound<IPromiseTimer>();
  app.AddService<PromiseTimerMono>();
  ServiceLocator::AddService<ThreadDispatcher>(app);
  // Added under INowProvider, and passed on to the locator under that interface too.
  app.AddService<GoogleNowProvider, INowProvider>(ServiceLocator::Provide<INowProvider>);
}

}  // namespace

void Install(AppBuilder& app) {
  InstallPreferences(app);
  InstallLogging(app);
  InstallTime(app);
  // Only a factory is registered, so no provider is created at this point.
  Services::RegisterFactory<ILocalization>([] { return MakeRef<LocalizationProvider>(); });
  app.AddService<CountryHelper>();
}

}  // namespace tresk::foundation
