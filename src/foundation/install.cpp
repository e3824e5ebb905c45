#include "foundation/install.h"

#include "foundation/async/promise_timer.h"
#include "foundation/async/promise_timer_mono.h"
#include "foundation/async/thread_dispatcher.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs_mono.h"
#include "foundation/preferences/selectable_store.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::foundation {
namespace {

void InstallAsync(AppBuilder& app) {
  app.AddBindings(
      [](Container& container) { container.BindSingle<IPromiseTimer, PromiseTimer>(); });
  ServiceLocator::ProvideBound<IPromiseTimer>();
  app.AddService<PromiseTimerMono>();
  app.AddService<ThreadDispatcher>(ServiceLocator::Provide<ThreadDispatcher>);
}

}  // namespace

void Install(AppBuilder& app) {
  InstallAsync(app);
  Services::Register(MakeRef<SelectableStoreServiceProvider>());
  app.AddService<BetterPrefsMono>();
  app.AddBindings([](Container&) { ServiceLocator::Log()->Start(); });
  app.OnStart([] { SelectableStore::Instance().LoadCurrentStoreConfig().Forget(); });
}

}  // namespace tresk::foundation
