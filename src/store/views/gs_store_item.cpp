/*
 * Binds a store entry to a view and draws it: the price first, then the buy or bought look, then
 * the extras found among the view's children. The plain and the dynamic item share these steps
 * through virtual methods, so the dynamic one changes how a price is formatted and when an entry
 * counts as bought out. A tap is raised as an event, and the result of a purchase is passed on to
 * the same extras.
 */
#include "store/views/gs_store_item.h"

#include <cmath>

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/services/localization.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/purchasable_instance_extensions.h"
#include "store/views/gs_store_item_extras.h"
#include "ui/format/formatter.h"
#include "ui/kit/labels.h"

namespace tresk::store {

// A key without a text is returned as it is, so a literal format such as "{0} G" also works in
// place of a key.
std::string PhraseOr(const std::string& key, std::string_view fallback) {
  if (key.empty()) return std::string(fallback);
  return Localization::Find(key).ValueOr(key);
}

void StoreEntryBinding::Bind(const GSStoreWrapper& entry) {
  product = entry.product;
  config = entry.config;
  purchasingInstance = entry.purchasableInstance;
}

GSStoreWrapper StoreEntryBinding::Entry() const {
  return GSStoreWrapper(product, config, purchasingInstance);
}

// An unbound entry counts as reached. A limit below 1 means no cap: limit 3 with 0 remaining is
// reached, limit 0 with 0 remaining is not.
bool StoreEntryBinding::HasReachedMaxPurchase() const {
  if (purchasingInstance.id.empty() || !purchasingInstance.IsAvailable()) return true;
  return purchasingInstance.limit >= 1 && purchasingInstance.remaining == 0;
}

// Costs of 0 or less are skipped, so amounts of 0 and 50 give the second.
Optional<data::Currency> StoreEntryBinding::CurrencyCost() const {
  for (const auto& cost : PurchasableInstanceExtensions::GetPaymentCurrencies(purchasingInstance)) {
    if (cost.value > 0) return cost;
  }
  return {};
}

void GSStoreItem::OnItemClicked() {
  if (ItemClicked.HasSubscribers()) ItemClicked.Raise(*this);
}

void GSStoreItem::FillUI() {
  if (purchasingInstance.IsCurrency()) {
    // The last currency it costs wins.
    for (const auto& cost :
         PurchasableInstanceExtensions::GetPaymentCurrencies(purchasingInstance)) {
      if (cost.value > 0) SetPrice(ui::CoreMotraFormatter::FormatNumber(cost.value));
    }
  } else if (purchasingInstance.IsIap()) {
    if (price) price->GetNode().SetActive(true);
    const auto purchasing = Purchasing();
    SetPrice(purchasing ? purchasing->FormatProductPrice(product, 0) : std::string());
  }
  if (const auto user = data::CurrentUser()) SetBought(*user);
  FillExtras();
  OnFillCompleted.RaiseGuarded();
}

void GSStoreItem::FillExtras() {
  const StoreEntryBinding& binding = *this;
  for (const auto& extra : GetNode().GetAllInChildren<GSStoreItemExtra>(Inactive::Include)) {
    extra->FillUI(binding);
  }
}

void GSStoreItem::SetPrice(const std::string& value) {
  if (price) price->SetText(value);
}

void GSStoreItem::SetBought(const data::TreskUser& user) {
  const bool out = BoughtOut(user);
  // With `ownBuy` false and the entry still on sale, neither node shows.
  if (buyPrice) buyPrice.SetActive(ownBuy && !out);
  if (boughtPrice) boughtPrice.SetActive(out);
}

bool GSStoreItem::BoughtOut(const data::TreskUser&) const { return HasReachedMaxPurchase(); }

void GSStoreItem::OnPurchaseSuccess() {
  const StoreEntryBinding& binding = *this;
  for (const auto& extra : GetNode().GetAllInChildren<GSStoreItemExtra>(Inactive::Include)) {
    extra->OnPurchaseSuccess(binding);
  }
}

void GSStoreItem::OnPurchaseFailure(const ErrorPtr& failure) {
  const StoreEntryBinding& binding = *this;
  for (const auto& extra : GetNode().GetAllInChildren<GSStoreItemExtra>(Inactive::Include)) {
    extra->OnPurchaseFailure(failure, binding);
  }
}

void GSDynamicVGStoreItem::OnItemClicked() {
  if (HasReachedMaxPurchase()) {
    kit::ShowToast("SpecialOffer_SoldOut_Toast");
    return;
  }
  GSStoreItem::OnItemClicked();
}

void GSDynamicVGStoreItem::FillUI() {
  Optional<Decimal> value;
  for (const auto& cost : PurchasableInstanceExtensions::GetPaymentCurrencies(purchasingInstance)) {
    // As in the plain item, the last positive cost wins. The amount is kept because the discount
    // below is worked out from it.
    if (cost.value > 0) value = Decimal(cost.value);
  }
  if (value) {
    SetPrice(ui::CoreMotraFormatter::FormatNumber(value->ToInt64()));
  } else if (purchasingInstance.IsIap()) {
    if (price) price->GetNode().SetActive(true);
    // Without a product the amount is zero, which makes the price before the discount zero too.
    value = product ? product->localizedPrice : Decimal();
    const auto purchasing = Purchasing();
    SetPrice(purchasing ? purchasing->FormatProductPrice(product, 0) : std::string());
  }
  // A discount of 100 or more leaves no price before it: the configured value stands.
  if (value && config && config->discount >= 0 && config->discount < 100) {
    // A price of 80 at a discount of 20 was 80 * 100 / 80 = 100 before; a discount of 0 gives the
    // price itself.
    const float before = static_cast<float>(value->ToDouble() * 100 / (100 - config->discount));
    if (std::abs(config->realValue - before) >= 0.005f) {
      ServiceLocator::Log()->Warning(
          "Bad original price - Id:{0} priceValue:{1} discount:{2} wrongRealValue:{3} "
          "correctRealValue{4}",
          purchasingInstance.id, value->ToString(), config->discount, config->realValue, before);
    }
    // Written to the view's own copy of the config, and before `FillExtras`, because
    // `GSStoreItemRealPrice` reads `realValue` from there.
    config->realValue = before;
  }
  if (const auto user = data::CurrentUser()) SetBought(*user);
  FillExtras();
}

void GSDynamicVGStoreItem::SetPrice(const std::string& value) {
  // An empty format key leaves the price unchanged, as the fallback is "{0}".
  GSStoreItem::SetPrice(Format(PhraseOr(priceFormatKey, "{0}"), value));
}

// The config's cap decides here, so an entry without a config keeps its buy look.
bool GSDynamicVGStoreItem::BoughtOut(const data::TreskUser& user) const {
  return config && !config->CanBuy(user);
}

}  // namespace tresk::store
