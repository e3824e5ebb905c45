#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/services/pushed_state.h"
#include "platform/base/date_time.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"

namespace tresk {
class Archive;
}

namespace tresk::data {

/// Amounts by currency key, such as "coins".
using Balances = OrderedMap<std::string, int64_t>;

struct InventoryItem {
  void Fields(Archive& field);

  std::string id;
  std::string type;
  /// UTC.
  DateTime expiration = DateTime::MaxValue();
};

/// A player's balances and items at one moment. Ids are case-sensitive, and a leading "currency."
/// or "items." is ignored.
class Inventory {
 public:
  void Fields(Archive& field);

  /// 0 when the player has none.
  int64_t GetCurrency(std::string_view id) const;
  /// Those of the ids that it knows, keyed as they were passed; all balances for no ids. Throws
  /// ArgumentError for a repeated one.
  Balances GetCurrencies(const List<std::string>& ids = {}) const;
  /// Every balance whose key begins with `type`.
  Balances GetCurrenciesOfType(std::string_view type) const;

  /// The items of exactly that type, expired or not.
  List<InventoryItem> GetItemsOfType(std::string_view type) const;
  /// The items whose type begins with `id`, and that have not expired.
  int GetItemCount(std::string_view id) const;

 protected:
  /// Whether the amount changed.
  bool SetCurrency(std::string_view id, int64_t amount);

 private:
  Balances currencies_;
  List<InventoryItem> items_;
};

struct InventoryUpdate {
  Balances oldCurrencies;
  Balances currencies;
};

/// The signed-in player's inventory, from `Services`.
class IKorvexInventory : public Inventory {
 public:
  virtual ~IKorvexInventory() = default;

  Event<const InventoryUpdate&> InventoryUpdated;

  /// Takes the amounts that an answer says the server holds now, by the server's ids ("currency.
  /// pickaxe"), as a push would; the others stay. `version` is the server's step of the inventory
  /// that the answer saw (0 if it names none): answers may land in any order, and an amount that a
  /// push or an answer of a later step brought already stays.
  virtual void TakeBalances(const Balances& balances, int64_t version) = 0;
};

class InventoryService final : public PushedState, public IKorvexInventory {
 public:
  using InventoryUpdate = data::InventoryUpdate;

  InventoryService() : PushedState(1001) {}

 public:
  void TakeBalances(const Balances& balances, int64_t version) override;

 private:
  void Apply(const Json& content) override;

  /// The step of the last push, which holds every balance.
  int64_t pushedVersion_ = 0;
  /// The step of each balance that an answer brought since.
  OrderedMap<std::string, int64_t> answeredVersions_;
};

}  // namespace tresk::data
