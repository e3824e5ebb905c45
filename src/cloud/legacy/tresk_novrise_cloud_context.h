#pragma once

#include "cloud/context/i_tresk_novrise_user_context.h"
#include "cloud/legacy/cloud_operations_context.h"

namespace tresk::app {
class Novrise_TreskConfig;
}

namespace tresk::cloud {

/// The game's cloud context on the previous backend, which is switched off: opening the app sends
/// nothing, and there is never a user context.
class TreskNovriseCloudContext final
    : public CloudOperationsContext<app::Novrise_TreskConfig, ITreskNovriseUserContext> {
 public:
  TreskNovriseCloudContext(Ref<IQueryAsyncHandlerResolver> queries, Ref<IAppDetails> app,
                           Ref<IDeviceDetails> device, Ref<app::Novrise_TreskConfig> defaultConfig)
      : CloudOperationsContext(queries, app, device, defaultConfig,
                               [] { return Ref<ITreskNovriseUserContext>(); }) {}

  Promise<Ref<ITreskNovriseUserContext>> OpenApp(const OpenAppArgs&) {
    return Promise<Ref<ITreskNovriseUserContext>>::Fulfilled(nullptr);
  }
};

}  // namespace tresk::cloud
