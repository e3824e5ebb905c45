/*
 * Answers queries on a player's balances and items, and merges the two ways in which the server
 * reports balances. A push goes through Apply and replaces the whole inventory, while an answer
 * goes through TakeBalances and touches the amounts it names. Both compare the server's steps, so
 * that late arrivals don't undo newer amounts, and then raise InventoryUpdated with the balances
 * before and after.
 */
#include "data/services/inventory.h"

#include <algorithm>

#include "data/currency/currency_type.h"
#include "foundation/time/now_provider.h"
#include "platform/base/archive.h"

namespace tresk::data {

void InventoryItem::Fields(Archive& field) {
  field("id", id);
  field("type", type);
  field("expiration", expiration);
}

void Inventory::Fields(Archive& field) {
  field("currencies", currencies_);
  field("items", items_);
}

int64_t Inventory::GetCurrency(std::string_view id) const {
  return currencies_.GetOr(InventoryKey(id));
}

Balances Inventory::GetCurrencies(const List<std::string>& ids) const {
  if (ids.IsEmpty()) return currencies_;
  Balances known;
  for (const auto& id : ids) {
    if (const auto* amount = currencies_.Find(InventoryKey(id))) known.Add(id, *amount);
  }
  return known;
}

Balances Inventory::GetCurrenciesOfType(std::string_view type) const {
  Balances found;
  for (const auto& [key, amount] : currencies_) {
    // A prefix match, so "gem" finds "gem" and "gems" alike.
    if (key.starts_with(InventoryKey(type))) found.Add(key, amount);
  }
  return found;
}

List<InventoryItem> Inventory::GetItemsOfType(std::string_view type) const {
  return items_.Where([&](const InventoryItem& item) { return item.type == InventoryKey(type); });
}

int Inventory::GetItemCount(std::string_view id) const {
  // The trusted clock, which the seasons follow too: a device whose clock lags keeps no good,
  // such as last season's pass, past its end.
  const auto now = TrustedUtcNow();
  return items_.Count([&](const InventoryItem& item) {
    return item.type.starts_with(InventoryKey(id)) && item.expiration > now;
  });
}

bool Inventory::SetCurrency(std::string_view id, int64_t amount) {
  const std::string key(InventoryKey(id));
  // A currency not held yet is stored and counts as changed, even at 0.
  if (const auto* held = currencies_.Find(key); held && *held == amount) return false;
  currencies_.Set(key, amount);
  return true;
}

void InventoryService::TakeBalances(const Balances& balances, int64_t version) {
  auto oldCurrencies = GetCurrencies();
  bool changed = false;
  for (const auto& [id, amount] : balances) {
    if (version > 0) {
      const std::string key(InventoryKey(id));
      // Judged per currency: after a push of step 5 and an answer of step 7 for coins, an answer
      // of step 6 is skipped for coins but still taken for gems. Version 0 bypasses this check and
      // records no step.
      if (version <= std::max(pushedVersion_, answeredVersions_.GetOr(key))) continue;
      answeredVersions_.Set(key, version);
    }
    // SetCurrency stands first, since `||` would otherwise skip the remaining amounts after the
    // first change.
    changed = SetCurrency(id, amount) || changed;
  }
  if (changed) InventoryUpdated.RaiseGuarded({std::move(oldCurrencies), GetCurrencies()});
}

void InventoryService::Apply(const Json& content) {
  auto oldCurrencies = GetCurrencies();
  const int64_t version = content["version"].Int64Or(0);
  // A push travels another way than the answers, and may land after the answer of a later step:
  // that answer's amounts stay, and its step with them.
  OrderedMap<std::string, int64_t> later;
  for (const auto& [key, step] : answeredVersions_) {
    if (version > 0 && step > version) later.Set(key, step);
  }
  // Assigns just the Inventory part, which leaves the event and its subscribers alone.
  Inventory::operator=(FromJsonValue<Inventory>(content));
  for (const auto& [key, step] : later) {
    if (const auto* held = oldCurrencies.Find(key)) SetCurrency(key, *held);
  }
  pushedVersion_ = version;
  // Steps up to the push's own are dropped, as pushedVersion_ now covers them.
  answeredVersions_ = std::move(later);
  InventoryUpdated.RaiseGuarded({std::move(oldCurrencies), GetCurrencies()});
}

}  // namespace tresk::data
