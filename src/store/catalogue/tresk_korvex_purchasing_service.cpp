/*
 * Keeps two lists, store items and offers, and tells subscribers when they are loaded or
 * refreshed. After an open-app, `LoadItems` first runs `Initialize`, which waits for the store and
 * fetches purchasables and containers, then turns each cached purchasable into a `GSStoreWrapper`
 * through `ProcessItem`, keeps the showable ones and publishes both lists. `isLoadingItems` makes
 * a further open-app be ignored meanwhile. Later changes reach held entries through
 * `PurchasingUpdated`, while the `UpdatePurchasable` methods alter a list without publishing it.
 */
#include "store/catalogue/tresk_korvex_purchasing_service.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "app/bundles/asset_bundle_manager.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "store/analytics/purchase_analytics_sender.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/views/store_entry_templates.h"
#include "ui/kit/labels.h"

namespace tresk::store {
namespace {

constexpr double kReadinessSeconds = 15;

bool Contains(const List<PurchasableInstance>& purchasables, const PurchasableInstance& one) {
  return purchasables.Any([&](const PurchasableInstance& held) { return held.id == one.id; });
}

/// Shown by a fixed slot, or by a view of its own.
bool Shows(const GSStoreWrapper& wrapper) {
  return wrapper.config && (wrapper.config->local || wrapper.item);
}

/// What the bundle says of one entry: the names of its templates, its picture and its name's key.
struct StoreEntryDescription {
  void Fields(Archive& field) {
    field("item", item);
    field("confirm", confirm);
    field("art", art);
    field("title", title);
  }

  std::string item;
  std::string confirm;
  std::string art;
  std::string title;
};

}  // namespace

TreskKorvexPurchasingService::TreskKorvexPurchasingService() {
  CompletedAfterAll.Subscribe(this, &TreskKorvexPurchasingService::OnCompletedAfterAll);
}

void TreskKorvexPurchasingService::OnCompletedAfterAll(const PurchasableInstance& purchasable,
                                                       const CompletePurchaseResponse&) {
  // Told failed as it was given up on, it is told bought wherever the player now is.
  if (const auto purchases = ServiceLocator::OutOfStoreIAPManager()) {
    purchases->TellBoughtAfterAll(purchasable.id);
  } else {
    kit::ShowToast("PurchaseDone");
  }
}

Ref<TreskKorvexPurchasingService> Purchasing() {
  return Services::GetIfRegistered<IKorvexPurchasing>().As<TreskKorvexPurchasingService>();
}

// Can be called again until it succeeds: `subscribed_` and `analyticsRegistered_` keep a retry
// from registering twice, and `initialized` is set only after the store is ready and both loads
// have succeeded. A failed wait or load is logged, not thrown, so the caller goes on.
Promise<> TreskKorvexPurchasingService::Initialize() {
  if (!subscribed_) {
    subscribed_ = true;
    PurchasingUpdated.Subscribe(this, &TreskKorvexPurchasingService::OnPurchasingUpdated);
    if (const auto starter = ServiceLocator::AppInitializer()) {
      starter->OpenAppDone.Subscribe(this, &TreskKorvexPurchasingService::OnOpenAppDone);
    }
  }
  if (initialized) co_return;
  // A start that could not load the products asks for them again here, whoever needs the store.
  RetryProducts();
  // A store that never answers must not hold a purchase under the loading screen for ever.
  const auto ready =
      co_await Settled(WithTimeout(Initialized(), TimeSpan::FromSeconds(kReadinessSeconds)));
  // `ready` is false after a timeout or an error, while its value is false when the store answered
  // that it isn't initialized. The analytics need only an answer, whichever it was.
  if (ready && !analyticsRegistered_) {
    analyticsRegistered_ = true;
    PurchaseAnalyticsSender::RegisterAnalyticsEvents();
  }
  if (!ready || !ready.Value()) {
    // Offline, the store stays empty until an open-app loads it.
    ServiceLocator::Log()->Warning(
        "[TreskKorvexPurchasingService] IAP purchasing not initialized correctly");
    co_return;
  }
  // Both start at once.
  const auto purchasables = GetActivePurchasables({}, false, "24h");
  const auto containers = GetActiveContainers({}, true, "0h");
  const auto loadedPurchasables = co_await Settled(purchasables);
  const auto loadedContainers = co_await Settled(containers);
  for (const auto& error : {loadedPurchasables.Error(), loadedContainers.Error()}) {
    if (!error) continue;
    ServiceLocator::Log()->Warning("[TreskKorvexPurchasingService] {0}", error.Message());
    co_return;
  }
  initialized = true;
}

void TreskKorvexPurchasingService::OnOpenAppDone() {
  if (isLoadingItems) {
    ServiceLocator::Log()->Verbose(
        "[GSStoreController] OpenApp Done while already loading, ignoring");
    return;
  }
  LoadItems().Forget();
}

// A failed `Initialize` does not stop the load; it continues with whatever purchasables are
// cached.
Task<> TreskKorvexPurchasingService::LoadItems() {
  isLoadingItems = true;
  // Each open-app tries again when the last one could not load the catalogue.
  co_await Initialize();
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (bundles && !bundles->IsReady()) {
    co_await Settled(
        WithTimeout(bundles->WaitManifest(), TimeSpan::FromSeconds(kReadinessSeconds)));
  }
  // The sets are taken once the catalogue is in.
  const Purchasables store = GetPurchasablesCached({"Store"});
  Purchasables offers;
  for (const auto& offer : GetPurchasablesCached({"Offers"})) {
    // A purchasable in both sets goes to the store alone, so a load doesn't list it twice.
    if (!Contains(store, offer)) offers.Add(offer);
  }
  // From here until the loops end the lists are partial, because each `ProcessItem` may suspend;
  // `isLoadingItems` keeps `OnPurchasingUpdated` from publishing them in that state.
  storeItems.Clear();
  offerItems.Clear();
  for (const auto& purchasable : store) {
    GSStoreWrapper wrapper = co_await ProcessItem(purchasable);
    if (Shows(wrapper)) storeItems.Add(std::move(wrapper));
  }
  for (const auto& purchasable : offers) {
    GSStoreWrapper wrapper = co_await ProcessItem(purchasable);
    if (Shows(wrapper)) offerItems.Add(std::move(wrapper));
  }
  // Cleared before publishing, so an update that a handler sets off is published as well.
  isLoadingItems = false;
  Publish(storeItems, itemsLoaded_, false);
  Publish(offerItems, offersLoaded_, false);
  gotItems = gotOffers = true;
}

// What the returned wrapper lacks decides whether `Shows` keeps the entry. Unreadable properties
// leave no config and so drop it; an entry that is not `local` is also dropped when its bundle or
// item template can't be had, or when it is an IAP without a product.
Task<GSStoreWrapper> TreskKorvexPurchasingService::ProcessItem(PurchasableInstance purchasable) {
  Optional<StoreItem> config;
  try {
    config = purchasable.GetProperties<StoreItem>();
  } catch (const Error& error) {
    ServiceLocator::Log()->Error("[GSStoreController] Unreadable properties of {0}: {1}",
                                 purchasable.id, error.Message());
  }
  const auto product = GetProductInfo(purchasable);
  GSStoreWrapper wrapper(product, config, purchasable);
  const auto log = ServiceLocator::Log();
  if (purchasable.IsIap() && !product) {
    log->Warning("[GSStoreController] Got item without productId. Name: {0}", purchasable.id);
    co_return wrapper;
  }
  const std::string address = config ? config->Downloadable() : std::string();
  // A non-empty address implies a config, so `config` can be dereferenced here and below. A
  // `local` entry has its fixed slot and needs no template.
  if (address.empty() || config->local) {
    log->Verbose("[GSStoreController] Got item w/out assets, _id: {0}", purchasable.id);
    co_return wrapper;
  }
  log->Verbose("[GSStoreController] Load item {1} from URL: {0}", address, purchasable.id);
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) co_return wrapper;
  const auto text = co_await Settled(Promise<std::string>::Do(
      [&] { return bundles->Load(address, config->elementId + ".json"); }));
  if (!text) {
    log->LogException(text.Error());
    co_return wrapper;
  }
  try {
    const auto description = FromJson<StoreEntryDescription>(text.Value());
    // Set before the confirm template: if that one throws, the entry keeps its item view and is
    // still shown.
    wrapper.item = StoreEntryTemplate(description.item, description.art, description.title);
    wrapper.confirm = StoreConfirmTemplate(description.confirm, description.art, description.title);
    if (address == config->PopupDownloadable()) wrapper.popupItem = wrapper.item;
  } catch (const Error& error) {
    log->LogException(error);
  }
  co_return wrapper;
}

// Sorts the member list itself, lowest rank first, and keeps the order of equal ranks. A
// `priority` of 1 or more replaces `rank`, so priority 2 with rank 9 comes before rank 5 without a
// priority. Handlers get a reference to the list, so one that needs these entries later must copy
// them.
void TreskKorvexPurchasingService::Publish(List<GSStoreWrapper>& items, ItemsLoadedEvent& loaded,
                                           bool forceRefresh) {
  std::stable_sort(
      items.begin(), items.end(),
      [](const GSStoreWrapper& a, const GSStoreWrapper& b) { return a.Rank() < b.Rank(); });
  if (&items == &storeItems) {
    ServiceLocator::Log()->Debug("[GSStoreController] Store items loaded: {0}", items.Count());
  }
  loaded.RaiseGuarded({items, forceRefresh});
}

void TreskKorvexPurchasingService::OnPurchasingUpdated(const PurchasableInstance& purchasable) {
  // A renewal or a push changes an entry that is shown; it adds none.
  bool shown = false;
  // Both lists are searched to the end, since an id can be in both: `UpdatePurchasable` checks
  // only the list it is given. Product, config and templates stay as they were loaded.
  for (auto* list : {&storeItems, &offerItems}) {
    for (auto& entry : *list) {
      if (entry.purchasableInstance.id != purchasable.id) continue;
      entry.purchasableInstance = purchasable;
      shown = true;
    }
  }
  if (shown && !isLoadingItems) RefreshItems();
}

void TreskKorvexPurchasingService::RefreshItems() {
  Publish(storeItems, itemsLoaded_, true);
  Publish(offerItems, offersLoaded_, true);
}

// Replaces a held entry's purchasable in place, or builds and appends a new entry if it can be
// shown. It neither sorts nor publishes; `RefreshItems` does both. The second id check matters
// when two updates for one new id overlap: the later one finds the other's entry and drops its
// own.
Task<> TreskKorvexPurchasingService::UpdatePurchasable(PurchasableInstance purchasable,
                                                       bool offers) {
  List<GSStoreWrapper>& target = offers ? offerItems : storeItems;
  for (auto& entry : target) {
    if (entry.purchasableInstance.id != purchasable.id) continue;
    entry.purchasableInstance = purchasable;
    co_return;
  }
  GSStoreWrapper wrapper = co_await ProcessItem(purchasable);
  // The list may have changed while the bundle loaded.
  List<GSStoreWrapper>& now = offers ? offerItems : storeItems;
  if (Shows(wrapper) && !now.Any([&](const GSStoreWrapper& held) {
        return held.purchasableInstance.id == purchasable.id;
      })) {
    now.Add(std::move(wrapper));
  }
}

Task<> TreskKorvexPurchasingService::UpdatePurchasable(std::string purchasableId, bool offers) {
  const auto purchasable = co_await GetActivePurchasable(purchasableId, "24h");
  if (!purchasable) throw InvalidOperationError("No purchasable " + purchasableId);
  co_await UpdatePurchasable(*purchasable, offers);
}

// Adds and updates only: an offer that is in no container any more stays in the list until that is
// cleared.
Task<> TreskKorvexPurchasingService::UpdateOfferContainers() {
  const auto containers = co_await GetActiveContainers({"Offers"}, true, "0h");
  for (const auto& container : containers) {
    for (const auto& purchasable : container.purchasables) {
      co_await UpdatePurchasable(purchasable, true);
    }
  }
}

Task<> TreskKorvexPurchasingService::ClearAndUpdateOfferContainers() {
  // Cleared before the request, so the list is empty until the first new offer is processed.
  offerItems.Clear();
  co_await UpdateOfferContainers();
}

Task<CompletePurchaseResponse> TreskKorvexPurchasingService::Purchase(GSStoreWrapper item) {
  const std::string containerId = item.HasTag("Offers") ? "offers" : std::string();
  // The answer's state of the entry reaches the lists through `PurchasingUpdated`.
  co_return co_await PurchasingService::Purchase(item.purchasableInstance, containerId, 1);
}

// A failed check is not caught here and reaches the caller; several granted purchases still give
// one toast.
Promise<> TreskKorvexPurchasingService::RecoverPendingPurchase() {
  const auto answers = co_await CheckPendingPurchases();
  // Only a recovery that granted something is worth telling.
  const bool restored =
      answers.Any([](const CompletePurchaseResponse& answer) { return answer.Granted(); });
  if (restored) kit::ShowToast("RestoredPurchases");
}

Subscription TreskKorvexPurchasingService::SubscribeItemsLoaded(
    Action<const GSStoreControllerItemsLoadedEventArgs&> handler) {
  // A subscriber that comes after the first load gets the current list at once instead of waiting
  // for the next publish.
  if (gotItems) handler.InvokeIfSet({storeItems, false});
  return itemsLoaded_.Subscribe(handler);
}

Subscription TreskKorvexPurchasingService::SubscribeOffersLoaded(
    Action<const GSStoreControllerItemsLoadedEventArgs&> handler) {
  if (gotOffers) handler.InvokeIfSet({offerItems, false});
  return offersLoaded_.Subscribe(handler);
}

}  // namespace tresk::store
