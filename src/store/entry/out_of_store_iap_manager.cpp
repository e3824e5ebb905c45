/*
 * Buys products outside the store page and tells the player how it went. Each purchase first waits
 * until purchasing has its catalogue, then ends in an answer or an error. After an error the
 * product id is kept in givenUp_, because the server may still complete the purchase. Two paths
 * can settle such an id later, TellBoughtAfterAll and an inventory update, and whichever removes
 * it from the list first does the telling. Item listing shares the same wait.
 */
#include "store/entry/out_of_store_iap_manager.h"

#include "cloud/i_user_manager.h"
#include "data/services/inventory.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/engine/scene/registry.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/purchasable_instance_extensions.h"
#include "ui/kit/labels.h"

namespace tresk::store {
namespace {

constexpr double kPurchasingSeconds = 15;

// The service being present is not enough: product lookups need its catalogue loaded.
bool IsReady() {
  const auto purchasing = Purchasing();
  return purchasing && purchasing->CatalogueLoaded();
}

// Null means that no feature claims to hold the product. The pointer refers into the registry, so
// use it at once and don't store it.
const HeldAfterAll* HeldAllTheSame(const std::string& productId) {
  for (const auto& held : Registry<HeldAfterAll>::All()) {
    if (held.holds(productId)) return &held;
  }
  return nullptr;
}

}  // namespace

Optional<sdk::StoreProduct> OutOfStoreIAPManager::GetProductData(const std::string& id) const {
  const auto purchasing = Purchasing();
  return purchasing ? purchasing->GetProductInfo(id) : Optional<sdk::StoreProduct>();
}

Task<> OutOfStoreIAPManager::WaitForPurchasing() {
  if (IsReady()) co_return;
  // Initialization is started but not awaited. The loop below watches for its effect instead, so a
  // start that gets nowhere ends as a TimeoutError.
  if (const auto purchasing = Purchasing()) purchasing->Initialize().Forget();
  double waited = 0;
  while (!IsReady()) {
    if (waited >= kPurchasingSeconds) throw TimeoutError("Purchasing is not initialized");
    co_await NextFrame();
    // Unscaled time keeps the limit in real seconds even when the game's time scale is zero.
    waited += Clock::UnscaledDeltaTime();
  }
}

Task<CompletePurchaseResponse> OutOfStoreIAPManager::Buy(std::string productId) {
  co_await WaitForPurchasing();
  // The qualified name calls the base class version directly, past any override in the derived
  // service.
  co_return co_await Purchasing()->PurchasingService::Purchase(productId, "", 1);
}

Promise<CompletePurchaseResponse> OutOfStoreIAPManager::PurchaseProduct(std::string productId,
                                                                        std::string) {
  if (const auto users = ServiceLocator::UserManager()) users->SaveUserBeforeDeltaOperation();
  // Bought again, it is told by this purchase's own outcome.
  givenUp_.Remove(productId);
  // Settled turns a thrown error into a value, so the player can be told and the id recorded
  // before the error is thrown on.
  const auto outcome = co_await Settled(Buy(productId));
  if (!outcome) {
    if (!outcome.Error().Is<CancelledByTimeoutError>())
      ServiceLocator::Log()->LogException(outcome.Error());
    // Given up on while the server granted it: what the player holds went through, and its
    // feature says so.
    if (!HeldAllTheSame(productId)) {
      kit::ShowToast("PurchaseFailed");
      AwaitGoods(productId);
    }
    outcome.Error().Throw();
  }
  // A refusal by the server arrives here as an answer, not as an error. Its id is not added to
  // givenUp_, since the outcome is known.
  kit::ShowToast(outcome.Value().transactionResult.success ? "PurchaseDone" : "PurchaseFailed");
  co_return outcome.Value();
}

void OutOfStoreIAPManager::AwaitGoods(const std::string& productId) {
  // One entry per product lets a single Remove settle it.
  if (givenUp_.Contains(productId)) return;
  givenUp_.Add(productId);
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  // The id is recorded before this check because TellBoughtAfterAll needs it even when no
  // inventory is listened to. One subscription serves every later id.
  if (listening_ || !inventory || Registry<HeldAfterAll>::All().empty()) return;
  listening_ = true;
  inventory->InventoryUpdated.Subscribe(this, &OutOfStoreIAPManager::OnInventoryUpdated);
}

void OutOfStoreIAPManager::TellBoughtAfterAll(const std::string& purchasableId) {
  const bool toldFailed = givenUp_.Remove(purchasableId);
  const HeldAfterAll* held = HeldAllTheSame(purchasableId);
  // Goods that their feature holds were told by it, as the purchase gave up or as they came in.
  if (held && !toldFailed) return;
  // A feature's own words are used if it has any. When no feature holds the goods, the toast shows
  // whether or not the id was in givenUp_, which covers purchases given up on elsewhere.
  held && held->tellBought ? held->tellBought() : kit::ShowToast("PurchaseDone");
}

void OutOfStoreIAPManager::ForgetGivenUp(const std::string& productId) {
  givenUp_.Remove(productId);
}

void OutOfStoreIAPManager::OnInventoryUpdated(const data::InventoryUpdate&) {
  if (!givenUp_.IsEmpty()) TellGoodsCameIn().Forget();
}

Task<> OutOfStoreIAPManager::TellGoodsCameIn() {
  // A screen of the feature that stands for the purchase, such as its offer, hears the goods come
  // in too, and tells them first.
  co_await NextFrame();
  // The loop walks a copy, because Remove changes givenUp_ during it, and a tellBought callback
  // may reach ForgetGivenUp.
  for (const auto& productId : List<std::string>(givenUp_)) {
    const HeldAfterAll* held = HeldAllTheSame(productId);
    // Goods not yet held stay listed for the next update. Remove returns false for an id that was
    // settled in the meantime, so it is not told twice.
    if (!held || !givenUp_.Remove(productId)) continue;
    held->tellBought ? held->tellBought() : kit::ShowToast("PurchaseDone");
  }
}

Promise<List<GSStoreWrapper>> OutOfStoreIAPManager::GetStoreItems() {
  co_await WaitForPurchasing();
  const auto purchasing = Purchasing();
  List<GSStoreWrapper> items;
  for (auto purchasable : co_await purchasing->StoreItems()) {
    Optional<StoreItem> config;
    try {
      // Properties that cannot be read leave config empty; the item is still listed, and the rest
      // of the catalogue is not lost with it.
      config = purchasable.GetProperties<StoreItem>();
    } catch (const Error& error) {
      ServiceLocator::Log()->Error("Unreadable store properties of {0}: {1}", purchasable.id,
                                   error.Message());
    }
    const auto product = purchasing->GetProductInfo(purchasable);
    items.Add(GSStoreWrapper(product, config, purchasable));
  }
  co_return items;
}

Promise<> OutOfStoreIAPManager::Refresh() { co_await WaitForPurchasing(); }

Promise<List<ui::IStoreItemSource::Item>> OutOfStoreIAPManager::GetItemRewards() {
  List<Item> rewards;
  for (const auto& entry : co_await GetStoreItems()) {
    Item item{.shortCode = entry.purchasableInstance.id};
    for (const auto& currency :
         PurchasableInstanceExtensions::GetRewardCurrencies(entry.purchasableInstance)) {
      // Rewards of the same currency add up: 100 and 50 coins give 150. An item without currency
      // rewards is still returned, with an empty map.
      item.rewards[currency.type] += currency.value;
    }
    rewards.Add(std::move(item));
  }
  co_return rewards;
}

}  // namespace tresk::store
