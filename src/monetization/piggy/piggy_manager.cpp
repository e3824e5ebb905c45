/*
 * Loads the piggies' configurations and bundle pictures after each open-app and tells waiting
 * screens when they are there. OnUserLoaded drops readiness, collects the piggies whose pictures
 * are needed and hands them to LoadAll, which waits for the bundle manifest, loads them together
 * and raises PiggyDataLoaded at the end. Separately, purchases and changes told by the user
 * manager go through Reread, which drops the cached piggy, fetches it afresh and passes it on
 * through PiggyEventsController.
 */
#include "monetization/piggy/piggy_manager.h"

#include "app/app_initializer.h"
#include "app/bundles/asset_bundle_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/records/piggy_records.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "monetization/piggy/piggy_config.h"
#include "monetization/piggy/piggy_views.h"
#include "platform/base/errors.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/net/api_errors.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"

namespace tresk::monetization {
namespace {

constexpr char kDefaultPiggy[] = "default";

/// What a piggy's bundle says of it: {"art": "piggy_default"}.
struct PiggyBundleData {
  void Fields(Archive& field) { field("art", art); }

  std::string art;
};

}  // namespace

void PiggyManager::Inject(Container& container) {
  // Again after a hard reset, which unloads the bundles and makes the services anew.
  isReady_ = false;
  hearsPurchases_ = false;
  Piggies.clear();
  if (const auto initializer = container.TryResolve<app::AppInitializer>()) {
    initializer->OpenAppDone.Subscribe(this, &PiggyManager::OnUserLoaded);
  }
}

Promise<Optional<cloud::PiggyBank>> PiggyManager::GetPiggy(std::string id) {
  if (id.empty())
    return Promise<Optional<cloud::PiggyBank>>::Rejected(ArgumentNullError("piggyId"));
  const auto users = ServiceLocator::UserManager();
  if (!users) {
    return Promise<Optional<cloud::PiggyBank>>::Rejected(InvalidOperationError("No user manager"));
  }
  return users->GetPiggyBank(id);
}

// The pointer leads into Piggies, which Inject clears and a later open-app may erase from, so use
// it at once and do not keep it.
const PiggyAsset* PiggyManager::GetPiggyAssetById(const std::string& id) const {
  if (const auto found = Piggies.find(id); found != Piggies.end()) return &found->second;
  const auto fallback = Piggies.find(kDefaultPiggy);
  return fallback != Piggies.end() ? &fallback->second : nullptr;
}

Ref<PiggyConfigData> PiggyManager::GetPiggyConfigById(const std::string& id) const {
  if (const auto found = PiggiesConfig.find(id); found != PiggiesConfig.end()) {
    return found->second;
  }
  const auto fallback = PiggiesConfig.find(kDefaultPiggy);
  return fallback != PiggiesConfig.end() ? fallback->second : nullptr;
}

void PiggyManager::OnUserLoaded() {
  const auto log = ServiceLocator::Log();
  log->Verbose("OnUserLoaded");
  isReady_ = false;
  // The flag is exchanged only when a purchasing service exists: without one the next open-app
  // tries again, and with one a second open-app adds no second handler.
  if (const auto purchasing = store::Purchasing();
      purchasing && !std::exchange(hearsPurchases_, true)) {
    purchasing->OnPurchaseComplete.Subscribe(
        this, [this](const sdk::StoreProduct& product, const auto&, const auto&, const auto&) {
          OnPurchaseComplete(product.id);
        });
  }
  if (const auto users = ServiceLocator::UserManager()) {
    // Open-app can happen repeatedly; removing the old handler first keeps a single one, so one
    // change does not reread the piggies twice.
    users->PiggiesChanged.Unsubscribe(*this);
    users->PiggiesChanged.Subscribe(this, &PiggyManager::OnPiggiesChanged);
  }
  const auto configs = SyncPiggyConfigs();
  // Without configurations the manager stays not ready and PiggyDataLoaded is not raised.
  if (configs.IsEmpty()) return;
  log->Verbose("Has Piggies");
  List<std::string> ids;
  List<std::string> urls;
  for (const auto& config : configs) {
    PiggiesConfig[config->Id()] = config;
    log->Verbose("Load {0}  with url {1}", config->Id(), config->AssetUrl());
    // A hard reset unloads the bundles, and their pictures with them.
    if (Piggies.contains(config->Id()) && !AssetBundle::Find(config->AssetUrl())) {
      Piggies.erase(config->Id());
    }
    // Pictures that survived are kept. A configuration without an asset URL loads none of its own,
    // and GetPiggyAssetById then answers with those of "default", if loaded.
    if (!Piggies.contains(config->Id()) && !config->AssetUrl().empty()) {
      ids.Add(config->Id());
      urls.Add(config->AssetUrl());
    }
  }
  LoadAll(ids, urls).Forget();
}

void PiggyManager::OnPurchaseComplete(const std::string& productId) {
  for (const auto& [id, config] : PiggiesConfig) {
    // The loop goes on after a match, since several piggies may list the same product.
    if (config->virtualGood.Contains(productId)) Reread(id).Forget();
  }
}

void PiggyManager::OnPiggiesChanged() {
  for (const auto& [id, config] : PiggiesConfig) Reread(id).Forget();
}

Promise<> PiggyManager::Reread(std::string id) {
  const auto users = ServiceLocator::UserManager();
  if (!users) co_return;
  // Clearing comes first, or GetPiggyBank could answer with the amounts from before the purchase
  // or refund.
  users->ClearCachedPiggy(id);
  const auto read = co_await Settled(users->GetPiggyBank(id));
  if (!read) {
    // The network's failure, which the call told already: the piggy, no longer cached, is read
    // when it is next shown. Anything else is a fault.
    if (!net::CausedByConnection(read.Error())) read.Error().Throw();
    ServiceLocator::Log()->Warning("[PiggyManager] The piggy {0} was not read again: {1}", id,
                                   read.Error().Message());
    co_return;
  }
  if (const auto& piggy = read.Value()) Shared<PiggyEventsController>().InvokePiggyOpened(*piggy);
}

// The lists are taken by value because OnUserLoaded can return, and its own lists end, while this
// still waits for the manifest.
Promise<> PiggyManager::LoadAll(List<std::string> ids, List<std::string> urls) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  // Without bundles to wait for, the piggies never are ready.
  if (!bundles) co_return;
  const auto done = co_await Settled(bundles->WaitManifest());
  if (done) {
    List<Promise<>> loads;
    for (int i = 0; i < ids.Count(); ++i) loads.Add(LoadPiggyUI(ids[i], urls[i]));
    const auto loaded = co_await Settled(Promise<>::All(loads));
    if (loaded) {
      ServiceLocator::Log()->Verbose("Load Done");
      // Ready is set before the event, so a handler that asks IsReady is told true. A failed load
      // reaches neither line: the error is logged and the manager stays not ready.
      isReady_ = true;
      OnPiggyDataLoaded();
      co_return;
    }
    LogException(loaded.Error());
    co_return;
  }
  LogException(done.Error());
}

Promise<> PiggyManager::LoadPiggyUI(std::string id, std::string url) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  const std::string text = co_await bundles->Load(url, "piggy.json");
  const auto data = FromJson<PiggyBundleData>(text);
  // The art name is relative to the bundle: url "piggies/a" and art "piggy_default" give
  // "piggies/a/piggy_default".
  Piggies[id] = PiggyViews(url + "/" + data.art);
}

}  // namespace tresk::monetization
