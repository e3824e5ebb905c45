/*
 * Reads the server's account of an inventory change or a purchase and boils it down to net amounts
 * per key. Both constructors and the lookups pass ids through InventoryKey, so "currency.coins"
 * and "coins" meet in the same entry.
 */
#include "data/currency/inventory_delta.h"

#include "data/currency/currency_type.h"
#include "platform/base/archive.h"

namespace tresk::data {

void CurrencyDelta::Fields(Archive& field) {
  field("delta", delta);
  field("current", current);
  field("previous", previous);
}

void ItemId::Fields(Archive& field) {
  field("type", type);
  field("id", id);
}

void InventoryDelta::Fields(Archive& field) {
  field("currencies", currencies);
  field("addedItems", addedItems);
  field("updatedItems", updatedItems);
  field("deletedItems", deletedItems);
  field("version", version);
}

void TransactionResult::Fields(Archive& field) {
  field("success", success);
  field("costs", costs);
  field("rewards", rewards);
}

UserTransactionKorvex::UserTransactionKorvex(const InventoryDelta& delta) {
  for (const auto& [id, change] : delta.currencies) currencies_[InventoryKey(id)] += change.delta;
  // Items are counted by type, not by their own id. One added and one deleted item of the same
  // type cancel out to 0, and an updated item counts as a gain.
  for (const auto& item : delta.addedItems) ++items_[InventoryKey(item.type)];
  for (const auto& item : delta.updatedItems) ++items_[InventoryKey(item.type)];
  for (const auto& item : delta.deletedItems) --items_[InventoryKey(item.type)];
}

UserTransactionKorvex::UserTransactionKorvex(const TransactionResult& result) {
  // Chooses the map while the prefix is still there, since InventoryKey removes it. Whatever does
  // not start with "items." counts as a currency.
  const auto add = [this](const std::string& id, int64_t amount) {
    (id.starts_with("items.") ? items_ : currencies_)[InventoryKey(id)] += amount;
  };
  // Costs go in as negatives, so paying 100 coins and winning 30 leaves -70.
  for (const auto& cost : result.costs) add(cost.id, -cost.amount);
  for (const auto& reward : result.rewards) add(reward.id, reward.amount);
}

int64_t UserTransactionKorvex::GetByCurrencyId(std::string_view currencyId) const {
  return currencies_.GetOr(InventoryKey(currencyId));
}

int64_t UserTransactionKorvex::GetByItemId(std::string_view itemId) const {
  return items_.GetOr(InventoryKey(itemId));
}

int64_t UserTransactionKorvex::GetIngredientValue(std::string_view ingredientId) const {
  // InventoryKey does not strip "ingredients.", so these amounts lie among the currencies under
  // their full key.
  return currencies_.GetOr("ingredients." + std::string(ingredientId));
}

}  // namespace tresk::data
