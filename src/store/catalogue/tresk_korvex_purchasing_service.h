#pragma once

#include "foundation/async/promise.h"
#include "store/catalogue/store_item.h"
#include "store/purchasing/purchasing_service.h"

namespace tresk::store {

/// The game's purchasing service: the store's entries and the offers, filled after every open-app,
/// purchases of an entry, and the recovery of paid purchases with its toast. From `Services`.
class TreskKorvexPurchasingService : public PurchasingService {
 public:
  TreskKorvexPurchasingService();

  using ItemsLoadedEvent = Event<const GSStoreControllerItemsLoadedEventArgs&>;

  /// Never rejected. Loads the purchasables and containers once the store has initialized; a
  /// store that does not answer in time leaves it for the next open-app.
  Promise<> Initialize();
  /// Whether the catalogue has been loaded; unlike `Initialized`, which is the store's own.
  bool CatalogueLoaded() const { return initialized; }

  Task<Purchasables> StoreItems() { return GetActivePurchasables({"Store"}, false, "24h"); }
  Task<Purchasables> OfferItems() { return GetActivePurchasables({"Offers"}, false, "24h"); }
  /// Reloads the offers' containers into the offers.
  Task<> UpdateOfferContainers();
  /// The same, from an empty list of offers, as when the player's audiences change.
  Task<> ClearAndUpdateOfferContainers();
  /// Reads one purchasable again into the store's entries, or the offers'; rejected when the
  /// server has none of that id. Nothing is published.
  Task<> UpdatePurchasable(std::string purchasableId, bool offers);
  /// Publishes both lists again, sorted, as a refresh.
  void RefreshItems();
  /// Buys an entry's purchasable, as it was offered.
  Task<CompletePurchaseResponse> Purchase(GSStoreWrapper item);
  /// Fulfilled once the store's paid purchases have been granted; the toast says so only when one
  /// of them granted something.
  Promise<> RecoverPendingPurchase();

  /// A subscriber added after a publication hears the current list at once.
  Subscription SubscribeItemsLoaded(Action<const GSStoreControllerItemsLoadedEventArgs&> handler);
  Subscription SubscribeOffersLoaded(Action<const GSStoreControllerItemsLoadedEventArgs&> handler);

  bool initialized = false;
  bool gotItems = false;
  bool gotOffers = false;
  bool isLoadingItems = false;
  List<GSStoreWrapper> storeItems;
  List<GSStoreWrapper> offerItems;

 private:
  void OnOpenAppDone();
  void OnPurchasingUpdated(const PurchasableInstance& purchasable);
  void OnCompletedAfterAll(const PurchasableInstance& purchasable,
                           const CompletePurchaseResponse& answer);
  Task<> LoadItems();
  /// With the entry and confirmation templates that its bundle names, when it has one.
  Task<GSStoreWrapper> ProcessItem(PurchasableInstance purchasable);
  Task<> UpdatePurchasable(PurchasableInstance purchasable, bool offers);
  void Publish(List<GSStoreWrapper>& items, ItemsLoadedEvent& loaded, bool forceRefresh);

  ItemsLoadedEvent itemsLoaded_;
  ItemsLoadedEvent offersLoaded_;
  bool subscribed_ = false;
  bool analyticsRegistered_ = false;
};

/// The service, from `Services`; empty while the backend is not there.
Ref<TreskKorvexPurchasingService> Purchasing();

}  // namespace tresk::store
