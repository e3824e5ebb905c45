#pragma once

#include "data/currency/currency.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::match {

/// What an operation changed in the player's balances: first a snapshot of them, then, once, the
/// differences. After that a balance that did not change is absent.
struct TreskTransactionInfo {
  using Amounts = OrderedMap<std::string, int64_t>;

  TreskTransactionInfo() = default;
  TreskTransactionInfo(int currentUserLeague, const List<data::Currency>& currencies);

  static TreskTransactionInfo PrepareDelta(const data::TreskUser& user);
  TreskTransactionInfo& ApplyDelta(const data::TreskUser& user);

  /// Only coins, tokens and experience count.
  void AddCurrency(const data::Currency& currency);
  bool HasValue() const;
  int64_t GetIngredientQuantity(const std::string& ingredientId) const;
  std::string ToString() const;

  Optional<int64_t> coins;
  Optional<int64_t> xp;
  Optional<int64_t> tokens;
  Optional<Amounts> tickets;
  Optional<int64_t> spins;
  Optional<Amounts> tombola;
  Optional<int64_t> golden_pass_table_tickets;
  Optional<int64_t> divisionBooster;
  Optional<int64_t> seasonPassCurrency;
  Amounts foodTruckIngredients;
  int currentUserLeague = 0;
};

}  // namespace tresk::match
