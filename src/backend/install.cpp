/*
 * Registers the backend's services with the app. The time provider is registered at once, while
 * the others are added as providers to be made later: the registrar's callback goes through the
 * `ProvidedService` registry and calls `makeProvider` for each entry.
 */
#include "backend/install.h"

#include "backend/connection/korvex_connection_database_provider.h"
#include "backend/logging/rpc_logger.h"
#include "backend/services/providers.h"
#include "backend/services/service_registrar.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/engine/application/app_builder.h"
#include "platform/net/network.h"

namespace tresk::backend {
namespace {

constexpr const char* kLiveSetName = "live";

/// "live" is the server that the game was started with; "local" is a `tresk_server` on this
/// machine.
Ref<IServiceProvider<>> MakeEnvironments() {
  // The address is read when this factory runs, not when `Install` hands it over.
  const auto& url = net::Network::Get().ServerUrl();
  const auto provider = MakeRef<KorvexConnectionDatabaseProvider>();
  provider->environments = {
      {kLiveSetName, {.scheme = url.scheme, .host = url.host, .port = url.port, .live = true}},
      {"local"}};
  // Both have to name an entry of the list above; their initial value, "default", matches neither
  // and would be reported.
  provider->defaultSetNameInEditor = provider->defaultSetNameOnDevice = kLiveSetName;
  provider->OnValidate();
  // Errors are only logged, and the provider is returned all the same.
  for (const auto& error : provider->validationErrors) LogError(error);
  return provider;
}

}  // namespace

void Install(AppBuilder& app) {
  Services::Register(MakeRef<TimeProvider>());
  app.Add(ProvidedService{MakeEnvironments});
  app.Add(Provided<KorvexClientServiceProvider>());
  app.Add(Provided<KorvexSocketServiceProvider>());
  app.Add(Provided<KorvexClientAdapterProvider>());
  app.AddService<ServiceRegistrar>([](ServiceRegistrar& registrar) {
    for (const auto& service : Registry<ProvidedService>::All()) {
      registrar.services.Add(service.makeProvider());
    }
  });
  app.AddAsset<RpcLogger>();
}

}  // namespace tresk::backend
