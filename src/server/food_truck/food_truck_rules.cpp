/*
 * Reads the food truck's configuration and checks it, and holds the small helpers that the truck
 * code shares for ids, dates and storage. Each `Fields` method ties a struct's members to the keys
 * of the configuration, and the two `Validate` methods throw a `FormatError` at the first broken
 * rule, so later code can index the first truck or draw from a quantity range without checking
 * again. The lookups are linear searches that answer null, -1 or an empty text for an unknown id.
 * The id helpers turn the several spellings of a currency into the one that a player's balance
 * uses.
 */
#include "server/food_truck/food_truck_rules.h"

#include "platform/base/duration_text.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/refusals.h"
#include "server/players/player.h"

namespace tresk::server::food_truck {
namespace {

// The longest id, in bytes, that `IdOf` accepts from a request.
constexpr size_t kMaxIdLength = 64;
// Entries of the ingredient sets may carry this prefix, while the ids in `ingredients` are
// compared without it.
constexpr std::string_view kPrefix = "currency.ingredients.";

}  // namespace

void Price::Fields(Archive& field) {
  field("type", type);
  field("id", id);
  field("value", value);
  field("amount", amount);
}

// The `id` wins over the `type` when both are set. "currency.Coins" loses its nine-character
// prefix and becomes "coins"; "currency.ingredients.flour" becomes "ingredients.flour".
std::string Price::CurrencyId() const {
  std::string text = id.empty() ? type : id;
  if (text.starts_with("currency.")) text = text.substr(9);
  const std::string lower = ToLower(text);
  // Only coins and tokens are lowered; other ids keep their case, since they are matched exactly
  // elsewhere.
  return lower == "coins" || lower == "tokens" ? lower : text;
}

void TruckRules::Fields(Archive& field) {
  field("_id", id);
  field("unlockDuration", unlockDuration);
  field("unlockCount", unlockCount);
  field("buildCost", buildCost);
  field("instantBuildPurchasable", instantBuildPurchasable);
  field("fulfillRecipeCost", fulfillRecipeCost);
  field("fulfillRecipeMinCost", fulfillRecipeMinCost);
}

void IngredientRules::Fields(Archive& field) { field("_id", id); }

void IngredientSetRules::Fields(Archive& field) {
  field("nameKey", nameKey);
  field("set", set);
}

void GenericRules::ChangeRule::Fields(Archive& field) {
  field("method", method);
  field("cost", cost);
}

void GenericRules::Change::Fields(Archive& field) {
  field("maxChanges", maxChanges);
  field("rules", rules);
}

void GenericRules::FulFill::Fields(Archive& field) {
  field("mode", mode);
  field("maxVideoReductions", maxVideoReductions);
}

void GenericRules::Tutorial::Fields(Archive& field) {
  field("truck", truck);
  field("recipe", recipe);
}

void GenericRules::Request::Fields(Archive& field) {
  field("cooldown", cooldown);
  field("quantity", quantity);
  field("maxDonation", maxDonation);
}

void GenericRules::Fields(Archive& field) {
  field("foodTrucks", foodTrucks);
  field("changeRecipe", changeRecipe);
  field("fulFillRecipe", fulFillRecipe);
  field("ingredients", ingredients);
  field("ingredientSets", ingredientSets);
  field("tutorial", tutorial);
  field("ingredientRequest", ingredientRequest);
}

void GenericRules::Validate() const {
  if (foodTrucks.IsEmpty()) throw FormatError("The food truck needs a truck");
  // The check above has to come first, as this one reads the first truck without looking at the
  // count.
  if (foodTrucks[0].unlockCount != 0) throw FormatError("The first truck opens at once");
  for (const auto& truck : foodTrucks) {
    // Zero passes and means a build without a wait; only a negative duration is refused.
    if (ParseDuration(truck.unlockDuration) < TimeSpan()) throw FormatError("A build cannot last");
    // Only the first price is checked. It must come to at least 1, taken from `value`, or from
    // `amount` when `value` is zero.
    if (truck.fulfillRecipeCost.IsEmpty() || truck.fulfillRecipeCost[0].Amount() < 1)
      throw FormatError(
          Format("The truck {0} needs the minutes of one unit of speed-up", truck.id));
  }
  for (const auto& rule : changeRecipe.rules) {
    // Case does not matter, so "Video" passes. An empty list of rules passes too, unlike the
    // single mode below, which must be set.
    const std::string method = ToLower(rule.method);
    if (method != "video" && method != "currency")
      throw FormatError("A recipe change is paid by video or currency");
  }
  const std::string mode = ToLower(fulFillRecipe.mode);
  if (mode != "video" && mode != "currency")
    throw FormatError("A recipe is sped up by video or currency");
  if (ingredientRequest.quantity < 1 || ingredientRequest.maxDonation < 1)
    throw FormatError("An ingredient request collects something");
}

// The pointer leads into this object's own list, so it must not outlive the configuration.
const TruckRules* GenericRules::Truck(std::string_view id) const {
  for (const auto& truck : foodTrucks) {
    if (truck.id == id) return &truck;
  }
  return nullptr;
}

int GenericRules::IndexOf(std::string_view truckId) const {
  for (int i = 0; i < foodTrucks.Count(); ++i) {
    if (foodTrucks[i].id == truckId) return i;
  }
  return -1;
}

bool GenericRules::IsIngredient(std::string_view id) const {
  return ingredients.Any([&](const IngredientRules& each) { return each.id == id; });
}

// The first set that holds the ingredient decides, even if a later one holds it too. An ingredient
// in no set gives an empty text, for which `OfferOf` falls back to its first offer.
std::string GenericRules::RarityOf(std::string_view id) const {
  for (const auto& set : ingredientSets) {
    for (const auto& entry : set.set) {
      // "currency.ingredients.flour" and plain "flour" in a set both match the id "flour".
      if (Replace(entry, std::string(kPrefix), "") == id) return set.nameKey;
    }
  }
  return {};
}

void RecipeTemplate::Fields(Archive& field) {
  field("type", type);
  field("name", name);
  field("nameKey", nameKey);
  field("baseDuration", baseDuration);
  field("ingredients", ingredients);
  field("prizes", prizes);
  field("chestPoints", chestPoints);
}

void TruckRecipes::Fields(Archive& field) {
  field("truck", truck);
  field("recipes", recipes);
}

void OfferRules::Fields(Archive& field) {
  field("quantity", quantity);
  field("cost", cost);
}

void ServerRules::MarketOffer::Fields(Archive& field) {
  field("rarity", rarity);
  field("minQuantity", minQuantity);
  field("maxQuantity", maxQuantity);
  field("unitCost", unitCost);
}

void ServerRules::Assistant::Fields(Archive& field) {
  field("trialDuration", trialDuration);
  field("offers", offers);
}

void ServerRules::Fields(Archive& field) {
  field("storageCapacity", storageCapacity);
  field("videoReduction", videoReduction);
  field("drawDrops", drawDrops);
  field("recipes", recipes);
  field("market", market);
  field("assistant", assistant);
}

void ServerRules::Validate() const {
  if (storageCapacity < 1) throw FormatError("The storage holds something");
  for (const auto& truck : recipes) {
    if (truck.recipes.IsEmpty())
      throw FormatError(Format("The truck {0} cooks nothing", truck.truck));
  }
  for (const auto& offer : market) {
    // `NewOffer` draws a quantity from this range, so it must not be empty or start below one. A
    // minimum equal to the maximum is allowed and fixes the quantity.
    if (offer.minQuantity < 1 || offer.maxQuantity < offer.minQuantity)
      throw FormatError("A market offer sells something");
  }
  if (assistant.offers.IsEmpty()) throw FormatError("The assistant offers something");
}

const List<RecipeTemplate>* ServerRules::RecipesOf(std::string_view truck) const {
  for (const auto& each : recipes) {
    if (each.truck == truck) return &each.recipes;
  }
  return nullptr;
}

// An unknown rarity gets the first offer rather than none, so the order of the configured offers
// matters. Null comes back only when the market has no offers at all.
const ServerRules::MarketOffer* ServerRules::OfferOf(std::string_view rarity) const {
  for (const auto& each : market) {
    if (each.rarity == rarity) return &each;
  }
  return market.IsEmpty() ? nullptr : &market[0];
}

void MarketRules::Slot::Fields(Archive& field) {
  field("id", id);
  field("costs", costs);
  field("purchasable", purchasable);
}

void MarketRules::Fields(Archive& field) {
  field("slots", slots);
  field("refreshDelay", refreshDelay);
  field("refreshCost", refreshCost);
}

std::string Stamp(DateTime when) { return when.ToString("O"); }

// A text that cannot be parsed counts as the earliest date, just like an empty one. Compared with
// the present, such a date has long passed, so callers need no separate case for a hire or a
// commission that never began.
DateTime ReadStamp(std::string_view text) {
  if (text.empty()) return DateTime::MinValue();
  const auto parsed = DateTime::TryParse(text);
  return parsed ? *parsed : DateTime::MinValue();
}

// "flour", "ingredients.flour" and "currency.ingredients.flour" all give "ingredients.flour", so
// applying it twice does no harm.
std::string IngredientKey(std::string_view id) {
  std::string text(id);
  if (text.starts_with("currency.")) text = text.substr(9);
  if (!text.starts_with("ingredients.")) text = "ingredients." + text;
  return text;
}

std::string IngredientCurrency(std::string_view id) { return "currency." + IngredientKey(id); }

// Only ingredients still in the configuration count; a balance left from a removed one takes no
// room.
int64_t StorageTotal(const Player& player, const GenericRules& rules) {
  int64_t total = 0;
  for (const auto& ingredient : rules.ingredients)
    total += player.Balance(IngredientKey(ingredient.id));
  return total;
}

// A missing id reads as empty and is refused like one of 65 characters. The name goes into the
// message only.
std::string IdOf(const Json& value, std::string_view name) {
  const std::string id = value.StringOr("");
  if (id.empty() || id.size() > kMaxIdLength) throw BadRequest(Format("{0} is not an id", name));
  return id;
}

}  // namespace tresk::server::food_truck
