#pragma once

#include <string>

#include "data/currency/currency.h"
#include "foundation/values/base_config.h"
#include "platform/engine/scene/template.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::store {

struct OfferBundlesConfig;

/// The store's own properties of a purchasable: where and how it is shown, its cap, its expiry
/// and its discount.
struct StoreItem : PurchasableInstance::PurchasableProperties {
  // Out of line: a copy of this large record is compiled once, not in every file that makes one.
  StoreItem();
  StoreItem(const StoreItem&);
  StoreItem(StoreItem&&) noexcept;
  StoreItem& operator=(const StoreItem&);
  StoreItem& operator=(StoreItem&&) noexcept;
  ~StoreItem() override;

  void Fields(Archive& field) override;

  int Rank() const { return priority >= 1 ? priority : rank; }
  /// Negative for none.
  int Discount() const { return discount; }
  std::string DiscountApplied() const;
  data::Currency Cost() const;
  /// The minimum date when there is none.
  DateTime Expiration() const;
  /// Empty while the configuration lacks it.
  Ref<OfferBundlesConfig> BundleConfig() const;
  /// The bundles of its entry in the offer bundles; empty without one.
  std::string Downloadable() const;
  std::string PopupDownloadable() const;
  std::string ThemedPopupBundle() const;
  std::string DovOzozPopUp() const;
  /// Whether the player may still own its reward once more; true without a cap.
  bool CanBuy(const data::TreskUser& user) const;
  /// -1 without a cap; can be 0 or negative.
  int GetAvailablePurchaseCount(const data::TreskUser& user) const;

  std::string _id;
  std::string elementId;
  int rank = 0;
  int priority = -1;
  std::string expiration;
  /// Shown by a fixed slot of the store, not by a view of its own.
  bool local = false;
  /// Replaces the entry of that `_id` while it is on sale.
  std::string offer_on;
  std::string popup_id;
  float realValue = 0;
  std::string discountApplied;
  int discount = -1;
  bool hideInStore = false;
  bool flagged = false;
  data::SerializationCurrency cost{.type = ""};
  int max_quantity = 0;
  std::string reward_id;
  std::string description;
  std::string shortCode;
};

/// A configuration that lists store entries; the store reads its entries from the purchasables.
struct StoreConfig : BaseConfig<List<StoreItem>> {};

/// One store entry: the purchasable, its store properties and its product.
struct GSStoreWrapper {
  GSStoreWrapper(Optional<sdk::StoreProduct> product, Optional<StoreItem> config,
                 PurchasableInstance purchasable)
      : product(std::move(product)),
        config(std::move(config)),
        purchasableInstance(std::move(purchasable)) {}

  bool HasTag(const std::string& tag) const { return purchasableInstance.tags.Contains(tag); }
  /// Its tags without "Store".
  List<std::string> Tags() const;
  int Rank() const { return config ? config->Rank() : -1; }

  /// The view made for it, when it is no fixed slot of the store.
  Template item;
  Template popupItem;
  Template confirm;
  Optional<sdk::StoreProduct> product;
  Optional<StoreItem> config;
  PurchasableInstance purchasableInstance;
};

struct GSStoreControllerItemsLoadedEventArgs {
  const List<GSStoreWrapper>& items;
  bool forceRefresh = false;
};

}  // namespace tresk::store
