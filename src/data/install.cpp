/*
 * Registers the configuration, the table catalogue and the services that mirror the player's
 * state. Registration only records how to build each service; those that follow the socket are
 * fetched and attached when the start handlers run. The four player-state services also add a
 * startup module that reports when their first state is in.
 */
#include "data/install.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "backend/services/service_registrar.h"
#include "data/config/config_service.h"
#include "data/services/inventory.h"
#include "data/services/rewards_service.h"
#include "data/services/statistic_service.h"
#include "data/services/userdata.h"
#include "data/startup_module.h"
#include "data/tables/tables_service.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::data {
namespace {

// Names the concrete class in one place, so that the rest of the program depends on the contract
// alone.
template <class Contract, class Service>
class Provider final : public LazyScriptableService<Contract> {
  Ref<Contract> CreateInstance() override { return MakeRef<Service>(); }
};

/// Offers the configuration service under one more of its interfaces.
template <class Contract>
class ConfigAs final : public ScriptableService<Contract> {
  // Asks for the registered configuration instead of making another, so all its interfaces lead to
  // one object with one cache.
  Ref<Contract> Get() override { return RemoteConfig().Cast<Contract>(); }
};

/// A service that listens to the socket from the start, so that it misses no push.
template <class Contract, class Service>
void AddListener(AppBuilder& app) {
  app.Add(backend::Provided<Provider<Contract, Service>>());
  // The lambda captures nothing and looks both services up when it runs, so the client may be
  // installed after this module. Getting the contract here also brings a lazily made service into
  // being.
  app.OnStart([] {
    const auto socket = Services::Get<backend::IKorvexClient>()->Socket();
    Services::Get<Contract>().template Cast<Service>()->ListenTo(*socket);
  });
}

// Service must derive from PushedState as well as from Contract, because the startup module casts
// the contract to PushedState to reach Initialized.
template <class Contract, class Service>
void AddPushedState(AppBuilder& app, std::string moduleName) {
  AddListener<Contract, Service>(app);
  app.Add(StartupModule{
      std::move(moduleName),
      [] { return Services::Get<Contract>().template Cast<PushedState>()->Initialized(); }});
}

}  // namespace

void Install(AppBuilder& app) {
  // Provides the ITreskKorvexConfig that both ConfigAs entries below resolve to.
  AddListener<ITreskKorvexConfig, ConfigService>(app);
  app.Add(backend::Provided<ConfigAs<IKorvexConfig>>());
  app.Add(backend::Provided<ConfigAs<IFoundationConfig>>());
  app.Add(backend::Provided<Provider<ITreskKorvexTablesService, TreskKorvexTablesService>>());

  AddPushedState<IKorvexInventory, InventoryService>(app, "Inventory");
  AddPushedState<IKorvexUserdata, UserdataService>(app, "Userdata");
  AddPushedState<ITreskKorvexStatisticService, TreskKorvexStatisticService>(app, "Statistics");
  AddPushedState<ITreskKorvexRewardsService, TreskKorvexRewardsService>(app, "Rewards");
}

}  // namespace tresk::data
