/*
 * Measures what changed in a player's balances between two moments. `PrepareDelta` reads them into
 * a new object; `ApplyDelta` reads them again and replaces each stored balance with the
 * difference, so a second call on the same object would subtract differences from balances. The
 * constructor that takes currencies needs no snapshot: it adds up amounts that are already
 * changes.
 */
#include "match/end_game/tresk_transaction_info.h"

#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "foundation/services/services.h"

namespace tresk::match {
namespace {

using Amounts = TreskTransactionInfo::Amounts;

// Each balance is read under its full name but kept under the short one: family "tickets" and key
// "game" read "tickets.game" and store "game".
Amounts Balances(const data::TreskUser& user, const std::string& family,
                 std::initializer_list<const char*> keys) {
  Amounts balances;
  for (const char* key : keys) balances.Set(key, user.GetCurrency(family + "." + key));
  return balances;
}

void Subtract(Optional<int64_t>& before, const Optional<int64_t>& now) {
  // From 100 before to 130 now leaves 30; from 100 to 100 gives 0, which the next line turns into
  // absent. `now` must hold a value whenever `before` does.
  if (before) before = *now - *before;
  if (before == 0) before.Reset();
}

void Subtract(Optional<Amounts>& before, const Optional<Amounts>& now) {
  if (!before) return;
  Amounts changes;
  // Goes by the snapshot's keys, which `Balances` makes the same both times. With game 2 and extra
  // 1 before, and game 5 and extra 1 now, only game 3 remains.
  for (const auto& [key, value] : *before) {
    if (const int64_t change = now->GetOr(key) - value) changes.Set(key, change);
  }
  before = changes;
  if (changes.IsEmpty()) before.Reset();
}

std::string OrNull(const Optional<int64_t>& value) { return value ? ToText(*value) : "null"; }

}  // namespace

TreskTransactionInfo::TreskTransactionInfo(int currentUserLeague,
                                           const List<data::Currency>& currencies)
    : currentUserLeague(currentUserLeague) {
  for (const data::Currency& currency : currencies) AddCurrency(currency);
}

TreskTransactionInfo TreskTransactionInfo::PrepareDelta(const data::TreskUser& user) {
  TreskTransactionInfo info;
  info.coins = user.Coins();
  info.tokens = user.Tokens();
  info.xp = user.Experience();
  info.tickets = Balances(user, "tickets", {"game", "extra", "special"});
  info.tombola = Balances(user, "tombola", {"freeCard", "tokenCard", "paidCard"});
  info.golden_pass_table_tickets = user.GoldenPassTableTickets();
  // The food truck's ingredients, by their short ids, as the inventory holds them now.
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>()) {
    Amounts ingredients;
    // The short id is what follows the first dot: "ingredients.x" becomes "x". A key without a dot
    // stays whole, since `npos + 1` is 0.
    for (const auto& [key, amount] : inventory->GetCurrenciesOfType("ingredients."))
      ingredients.Set(key.substr(key.find('.') + 1), amount);
    info.foodTruckIngredients = ingredients;
  }
  info.seasonPassCurrency = user.GoldenPassTableTickets();
  info.divisionBooster = user.GetItemCount("items.boosterDivisionX2");
  return info;
}

TreskTransactionInfo& TreskTransactionInfo::ApplyDelta(const data::TreskUser& user) {
  const TreskTransactionInfo now = PrepareDelta(user);
  Subtract(coins, now.coins);
  Subtract(tokens, now.tokens);
  Subtract(xp, now.xp);
  Subtract(tickets, now.tickets);
  Subtract(tombola, now.tombola);
  Subtract(golden_pass_table_tickets, now.golden_pass_table_tickets);
  Subtract(seasonPassCurrency, now.seasonPassCurrency);
  Subtract(divisionBooster, now.divisionBooster);
  // Goes by the ingredients held now, so that one gained since the snapshot is counted too, from
  // nothing: 3 before and 5 now give 2, a new one with 4 gives 4.
  for (const auto& [id, quantity] : now.foodTruckIngredients) {
    foodTruckIngredients.Set(id, quantity - foodTruckIngredients.GetOr(id));
  }
  return *this;
}

void TreskTransactionInfo::AddCurrency(const data::Currency& currency) {
  // An absent sum starts from 0, so coins of 50 and 20 give 70, while a kind that never comes up
  // stays absent.
  const auto add = [&](Optional<int64_t>& sum) { sum = sum.ValueOr(0) + currency.value; };
  if (currency.type == data::CurrencyType::Coins) add(coins);
  if (currency.type == data::CurrencyType::Tokens) add(tokens);
  if (currency.type == data::CurrencyType::XP) add(xp);
}

bool TreskTransactionInfo::HasValue() const {
  // Meant for differences: in a snapshot the ticket and tombola maps hold their keys even at 0 and
  // would count as a value. Ingredients, boosters and pass tickets have no say here.
  return coins.ValueOr(0) != 0 || tokens.ValueOr(0) != 0 || xp.ValueOr(0) != 0 ||
         (tickets && !tickets->IsEmpty()) || (tombola && !tombola->IsEmpty());
}

int64_t TreskTransactionInfo::GetIngredientQuantity(const std::string& ingredientId) const {
  return foodTruckIngredients.GetOr(ingredientId);
}

std::string TreskTransactionInfo::ToString() const {
  return Format("[TreskTransactionInfo: coins={0}, tokens={1}, xp={2}", OrNull(coins),
                OrNull(tokens), OrNull(xp));
}

}  // namespace tresk::match
