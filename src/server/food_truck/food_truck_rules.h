#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/time_span.h"
#include "rules/config/market_assistant_rules.h"

// The food truck's configuration as the server reads it, and what its parts share: the published
// objects that the game reads too, and the server-only "foodTruckRules".
namespace tresk::server {

class Call;
class Player;

namespace food_truck {

/// An amount as the configuration writes it: "Coins", "currency.tokens", with `value` or `amount`.
struct Price {
  void Fields(Archive& field);
  /// The player's currency id ("coins", "ingredients.flour"); empty for no price.
  std::string CurrencyId() const;
  int64_t Amount() const { return value != 0 ? value : amount; }

  std::string type;
  std::string id;
  int64_t value = 0;
  int64_t amount = 0;
};

struct TruckRules {
  void Fields(Archive& field);

  std::string id;
  std::string unlockDuration;
  int unlockCount = 0;
  List<Price> buildCost;
  std::string instantBuildPurchasable;
  List<Price> fulfillRecipeCost;
  int64_t fulfillRecipeMinCost = 0;
};

struct IngredientRules {
  void Fields(Archive& field);
  std::string id;
};

struct IngredientSetRules {
  void Fields(Archive& field);
  std::string nameKey;
  List<std::string> set;
};

/// "foodTruckGeneric" "default", as the game reads it too.
struct GenericRules {
  struct ChangeRule {
    void Fields(Archive& field);
    std::string method;
    Price cost;
  };
  struct Change {
    void Fields(Archive& field);
    int maxChanges = -1;
    List<ChangeRule> rules;
  };
  struct FulFill {
    void Fields(Archive& field);
    std::string mode;
    int maxVideoReductions = 0;
  };
  struct Tutorial {
    void Fields(Archive& field);
    std::string truck;
    std::string recipe;
  };
  struct Request {
    void Fields(Archive& field);
    /// The wait between two requests of one player, which is also how long each stays open, so
    /// that the truck and the club's chat count one time.
    std::string cooldown;
    int quantity = 0;
    int maxDonation = 0;
  };

  void Fields(Archive& field);
  void Validate() const;
  const TruckRules* Truck(std::string_view id) const;
  int IndexOf(std::string_view truckId) const;
  bool IsIngredient(std::string_view id) const;
  /// "common", "uncommon" or "rare"; empty for none.
  std::string RarityOf(std::string_view id) const;

  List<TruckRules> foodTrucks;
  Change changeRecipe;
  FulFill fulFillRecipe;
  List<IngredientRules> ingredients;
  List<IngredientSetRules> ingredientSets;
  Tutorial tutorial;
  Request ingredientRequest;
};

struct RecipeTemplate {
  void Fields(Archive& field);

  std::string type;
  std::string name;
  std::string nameKey;
  std::string baseDuration;
  Json ingredients = Json::Array();
  Json prizes = Json::Array();
  int chestPoints = 0;
};

struct TruckRecipes {
  void Fields(Archive& field);
  std::string truck;
  List<RecipeTemplate> recipes;
};

struct OfferRules {
  void Fields(Archive& field);
  int quantity = 0;
  Price cost;
};

/// "foodTruckRules", which only the server reads.
struct ServerRules {
  struct MarketOffer {
    void Fields(Archive& field);
    std::string rarity;
    int minQuantity = 1;
    int maxQuantity = 1;
    Price unitCost;
  };
  struct Assistant {
    void Fields(Archive& field);
    std::string trialDuration = "1h";
    List<OfferRules> offers;
  };

  void Fields(Archive& field);
  void Validate() const;
  const List<RecipeTemplate>* RecipesOf(std::string_view truck) const;
  const MarketOffer* OfferOf(std::string_view rarity) const;

  int64_t storageCapacity = 150;
  std::string videoReduction = "15m";
  int drawDrops = 1;
  List<TruckRecipes> recipes;
  List<MarketOffer> market;
  Assistant assistant;
};

/// "foodTruckMarket" "foodTruck".
struct MarketRules {
  struct Slot {
    void Fields(Archive& field);
    std::string id;
    List<Price> costs;
    std::string purchasable;
  };

  void Fields(Archive& field);
  List<Slot> slots;
  std::string refreshDelay = "6h";
  Price refreshCost;
};

/// "marketAssistant" "default".
using AssistantRules = rules::MarketAssistantRules;

/// As the game reads dates.
std::string Stamp(DateTime when);
/// The earliest date for an empty text.
DateTime ReadStamp(std::string_view text);
/// "ingredients.flour" from any form of the id.
std::string IngredientKey(std::string_view id);
/// "currency.ingredients.flour".
std::string IngredientCurrency(std::string_view id);
/// All that the player keeps in the storage.
int64_t StorageTotal(const Player& player, const GenericRules& rules);
/// Refuses an id that is too long to be one of ours.
std::string IdOf(const Json& value, std::string_view name);
/// The ingredients that the recipes of the open trucks use, and every common one.
List<std::string> UnlockedIngredients(Call& call, const std::string& userId);

}  // namespace food_truck
}  // namespace tresk::server
