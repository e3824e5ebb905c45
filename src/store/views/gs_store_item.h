#pragma once

#include <exception>
#include <string>

#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/store_item.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::store {

/// What an entry view knows of its entry: the purchasable, its properties and its product.
struct StoreEntryBinding {
  /// Copies the entry's values; `item` and `confirm` stay with the entry.
  void Bind(const GSStoreWrapper& entry);
  /// The entry that the view shows, without its templates.
  GSStoreWrapper Entry() const;
  /// Sold out for now, or its cap reached.
  bool HasReachedMaxPurchase() const;
  /// The first game currency it costs, when its amount is above 0.
  Optional<data::Currency> CurrencyCost() const;

  Optional<sdk::StoreProduct> product;
  Optional<StoreItem> config;
  PurchasableInstance purchasingInstance;
};

class GSStoreItemExtra;

/// One entry of the store: its price, its bought look, and a tap that the page turns into a
/// purchase. The page or a factory binds the entry, then calls `FillUI`.
class GSStoreItem : public Component, public StoreEntryBinding {
 public:
  virtual void OnItemClicked();
  virtual void FillUI();
  virtual void SetPrice(const std::string& value);
  /// Its Buy, or its bought look once `BoughtOut`.
  void SetBought(const data::TreskUser& user);
  /// Whether the player can buy it no more: sold out for now, or its cap reached.
  virtual bool BoughtOut(const data::TreskUser& user) const;
  /// The view's own button.
  void OnClick() { OnItemClicked(); }
  void RemoveAllListenersItemClicked() { ItemClicked.Clear(); }
  void OnPurchaseSuccess();
  void OnPurchaseFailure(const ErrorPtr& failure);

  Handle<Text> price;
  Node buyPrice;
  Node boughtPrice;
  /// False where its screen buys the entry by a button of its own: the entry's Buy does not show,
  /// as a tap on it would buy nothing; its bought look does.
  bool ownBuy = true;
  Event<GSStoreItem&> ItemClicked;
  Event<> OnFillCompleted;

 protected:
  void FillExtras();
};

/// An entry whose price and discount are worked out live; a sold-out one says so when tapped.
class GSDynamicVGStoreItem : public GSStoreItem {
 public:
  void OnItemClicked() override;
  void FillUI() override;
  void SetPrice(const std::string& value) override;
  bool BoughtOut(const data::TreskUser& user) const override;

  std::string priceFormatKey;
};

/// The text of a key, or the key itself as the format when it has none.
std::string PhraseOr(const std::string& key, std::string_view fallback);

}  // namespace tresk::store
