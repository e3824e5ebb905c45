/*
 * Fills a price label and a quantity label from the purchasables that the purchasing service has
 * cached, or, when `isKorvex` is off, takes the quantity from the store's items. Both setters work
 * alike: a call for the code already shown returns at once, a call during another waits and then
 * starts over, and a scope guard clears the busy flag on the way out. A code counts as shown only
 * after its lookup found something, so one that found nothing can be tried again.
 */
#include "store/catalogue/price_labels.h"

#include <algorithm>

#include "foundation/async/promise_timer.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/services/localization.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/currency/currency_panel.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/entry/purchasable_instance_extensions.h"
#include "store/purchasing/purchase_limiter.h"

namespace tresk::store {

void SingleItemPriceSetter::Start() { SetPrice(Code()).Forget(); }

std::string SingleItemPriceSetter::Code() const {
  return shortCodeProvider ? shortCodeProvider->ShortCode() : shortCode;
}

Promise<> SingleItemPriceSetter::SetPrice(std::string code) {
  if (code.empty()) {
    if (currencyPanel) currencyPanel->GetNode().SetActive(false);
    co_return;
  }
  if (_priceSet && code == shortCode) co_return;
  if (_working) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [this] { return !_working; });
    // Starts over with all the checks, since another waiter may have taken the flag first or
    // already shown this code.
    co_await SetPrice(code);
    co_return;
  }
  _working = true;
  const ScopeGuard done([this] { _working = false; });
  if (priceText) priceText->GetNode().SetActive(false);
  if (currencyPanel) currencyPanel->GetNode().SetActive(false);
  LookUp(code);
}

// Leaves `_priceSet` false when the service or the purchasable is missing, so the same code is
// looked up again next time. It stores the code as given, not the polished one, because `SetPrice`
// compares it with what callers pass.
void SingleItemPriceSetter::LookUp(const std::string& code) {
  const auto purchasing = Purchasing();
  if (!purchasing) return;
  auto purchasable =
      purchasing->GetPurchasableCached(ProductOrVirtualGoodPurchaserSO::PolishShortCode(code));
  if (!purchasable) return;
  if (purchasable->IsIap()) {
    if (priceText) {
      priceText->GetNode().SetActive(true);
      priceText->SetText(purchasing->FormatProductPrice(*purchasable, 0));
    }
  } else if (purchasable->IsCurrency()) {
    const auto costs = PurchasableInstanceExtensions::GetPaymentCurrencies(*purchasable);
    // A cost of nothing shows no panel.
    if (currencyPanel && !costs.IsEmpty() && costs[0].value > 0) {
      currencyPanel->GetNode().SetActive(true);
      currencyPanel->SetCurrency(costs[0]);
    }
  }
  shortCode = code;
  _priceSet = true;
}

Promise<> SingleItemPriceSetter::Refresh(std::string code) {
  // Must come before `SetPrice`, which would otherwise skip a code that is already shown.
  _priceSet = false;
  if (const auto manager = ServiceLocator::OutOfStoreIAPManager()) co_await manager->Refresh();
  co_await SetPrice(code);
}

Promise<> SingleItemPriceSetter::Refresh() { return Refresh(Code()); }

void SingleItemQuantitySetter::Start() { SetQuantity(shortCode).Forget(); }

// Counts below 1 show as 1, so 0 gives the singular phrase; 1500 gives the plural one if it is
// set. The number is formatted first, with the culture's grouping, as "1,500" in English, and then
// put into the phrase, which stands for itself when it has no translation.
void SingleItemQuantitySetter::Show(int64_t quantity) {
  const int64_t n = std::max<int64_t>(quantity, 1);
  const std::string& phrase = n < 2 || formatPlural.empty() ? formatSingular : formatPlural;
  const std::string format = Localization::Find(phrase).ValueOr(phrase);
  if (quantityText) quantityText->SetText(Format(format, Format(Culture::Current(), "{0:n0}", n)));
}

Promise<> SingleItemQuantitySetter::SetQuantity(std::string code) {
  if (code.empty() || (quantitySet && code == shortCode)) co_return;
  if (working) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [this] { return !working; });
    co_await SetQuantity(code);
    co_return;
  }
  working = true;
  const ScopeGuard done([this] { working = false; });
  if (!isKorvex) {
    // The guard lives in this coroutine, so `working` stays set until the store's items have
    // answered.
    co_await FromStoreItems(code);
    co_return;
  }
  const auto purchasing = Purchasing();
  const auto purchasable =
      purchasing ? purchasing->GetPurchasableCached(code) : Optional<PurchasableInstance>();
  if (!purchasable) co_return;
  if (purchasable->IsIap() || purchasable->IsCurrency()) {
    for (const auto& reward : purchasable->rewards) Show(reward.amount);
  }
  shortCode = code;
  quantitySet = true;
}

Promise<> SingleItemQuantitySetter::FromStoreItems(std::string code) {
  const auto manager = ServiceLocator::OutOfStoreIAPManager();
  if (!manager) co_return;
  const auto items = co_await Settled(manager->GetStoreItems());
  if (!items) {
    ServiceLocator::Log()->LogException(items.Error());
    // Thrown on after logging, so the caller's promise fails too; `quantitySet` stays false.
    items.Error().Throw();
  }
  for (const auto& item : items.Value()) {
    if (item.purchasableInstance.id != code) continue;
    // The store's entries bundle no goods of their own, so each counts once.
    Show(1);
    shortCode = code;
    quantitySet = true;
    co_return;
  }
}

Promise<> SingleItemQuantitySetter::Refresh(std::string code) {
  quantitySet = false;
  if (const auto manager = ServiceLocator::OutOfStoreIAPManager()) co_await manager->Refresh();
  co_await SetQuantity(code);
}

}  // namespace tresk::store
