#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/records/amounts.h"
#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk::data {

struct CurrencyDelta {
  void Fields(Archive& field);

  int64_t delta = 0;
  int64_t current = 0;
  int64_t previous = 0;
};

struct ItemId {
  void Fields(Archive& field);

  std::string type;
  std::string id;
};

/// What one call changed in the player's inventory. It holds a map, so `JsonMode::Fields` cannot
/// carry it.
struct InventoryDelta {
  void Fields(Archive& field);

  /// By the server's ids, such as "currency.coins".
  OrderedMap<std::string, CurrencyDelta> currencies;
  List<ItemId> addedItems;
  List<ItemId> updatedItems;
  List<ItemId> deletedItems;
  /// The server's step of the inventory once the call was done; 0 if it names none.
  int64_t version = 0;
};

/// The outcome of a purchase.
struct TransactionResult {
  void Fields(Archive& field);

  bool success = false;
  List<backend::PaymentAmount> costs;
  List<backend::RewardAmount> rewards;
};

/// The gains and losses of one transaction, as the analytics reads them. What it did not touch is
/// 0.
class UserTransactionKorvex {
 public:
  UserTransactionKorvex() = default;
  explicit UserTransactionKorvex(const InventoryDelta& delta);
  explicit UserTransactionKorvex(const TransactionResult& result);

  int64_t Coins() const { return GetByCurrencyId("coins"); }
  int64_t Tokens() const { return GetByCurrencyId("tokens"); }
  int64_t Xp() const { return GetByCurrencyId("xp"); }
  int64_t Spins() const { return GetByCurrencyId("spins"); }
  int64_t TicketsExtra() const { return GetByCurrencyId("tickets.extra"); }
  int64_t TicketsGame() const { return GetByCurrencyId("tickets.game"); }

  int64_t GetByCurrencyId(std::string_view currencyId) const;
  int64_t GetByItemId(std::string_view itemId) const;
  int64_t GetIngredientValue(std::string_view ingredientId) const;

 private:
  OrderedMap<std::string, int64_t> currencies_;
  OrderedMap<std::string, int64_t> items_;
};

}  // namespace tresk::data
