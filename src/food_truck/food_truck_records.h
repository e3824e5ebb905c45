#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/records/amounts.h"
#include "data/config/config_object.h"
#include "data/currency/currency.h"
#include "data/prizes/extended_prize.h"
#include "foundation/async/promise.h"
#include "navigation/event_types.h"
#include "platform/base/date_time.h"
#include "platform/base/enum_names.h"
#include "platform/base/json.h"
#include "ui/pictures/icon_set.h"

// The food truck as the configuration and the server describe it: trucks, recipes, ingredients,
// and the status and contexts that the screens are filled from. Ingredients are inventory
// currencies "currency.ingredients.<id>"; the records keep the short id.
namespace tresk::food_truck {

/// A truck's state; there is no 1.
enum class TruckStatus {
  Ready = 0,
  Locked = 2,
  ReadyToOpen = 3,
  Unknown = 4,
  Unlocked = 5,
  Building = 6
};
TRESK_ENUM_NAMES(TruckStatus, Ready, Locked, ReadyToOpen, Unknown, Unlocked, Building);

enum class FoodTruckPayMode { Video = 0, Currency = 1 };
TRESK_ENUM_NAMES(FoodTruckPayMode, Video, Currency);

enum class IngredientRarity { none = 0, common = 1, uncommon = 2, rare = 3 };
TRESK_ENUM_NAMES(IngredientRarity, none, common, uncommon, rare);

enum class FoodTruckNotificationTypes {
  empty = 0,
  recipeReady = 1,
  recipeToDo = 2,
  recipeInProgress = 3
};
TRESK_ENUM_NAMES(FoodTruckNotificationTypes, empty, recipeReady, recipeToDo, recipeInProgress);

/// The prefix of every ingredient's currency id.
inline constexpr std::string_view kIngredientPrefix = "currency.ingredients.";
/// "flour" from "currency.ingredients.flour", "ingredients.flour" or "flour".
std::string ShortIngredientId(std::string_view id);
/// "currency.ingredients.flour" from any of the three.
std::string IngredientCurrencyId(std::string_view id);

/// A date of the server: the earliest date when empty or unreadable, as UTC.
DateTime ParseServerDate(std::string_view text);
/// As the server writes dates.
std::string ServerDate(DateTime when);

/// An amount of one ingredient.
struct IngredientData {
  void Fields(Archive& field);
  static IngredientData Create(std::string id, int64_t quantity) {
    return {.id = std::move(id), .quantity = quantity};
  }

  /// `_id` on the wire.
  std::string id;
  int64_t quantity = 0;
};

struct IngredientConfig {
  void Fields(Archive& field);
  std::string Name() const;
  std::string TableNameKey() const;

  std::string id;
  std::string nameKey;
  std::string tableNameKey;
};

/// The ingredients of one rarity.
struct IngredientSet {
  void Fields(Archive& field);
  /// The entries without "currency.ingredients.".
  List<std::string> Set() const;

  std::string nameKey;
  List<std::string> set;
};

struct ChangeRecipeRuleConfig {
  void Fields(Archive& field);
  /// Throws FormatError for a text that names no mode.
  FoodTruckPayMode Method() const;
  data::Currency Cost() const { return data::Currency(cost.id, cost.amount); }

  std::string method;
  backend::PaymentAmount cost;
};

struct RecipeData;

struct ChangeRecipeConfig {
  void Fields(Archive& field);
  bool CanChange(const RecipeData& recipe) const;
  /// The rule of the recipe's next change; the last one holds for every later change.
  ChangeRecipeRuleConfig GetRule(const RecipeData& recipe) const;
  const std::string& AdUnit() const { return adUnitAndroid; }

  int maxChanges = -1;
  List<ChangeRecipeRuleConfig> rules;
  std::string adUnitAndroid;
  std::string adUnitiOS;
};

struct FulFillRecipeConfig {
  void Fields(Archive& field);
  FoodTruckPayMode Mode() const;
  const std::string& AdUnit() const { return adUnitAndroid; }

  std::string mode = "Video";
  int maxVideoReductions = 0;
  std::string adUnitAndroid;
  std::string adUnitiOS;
};

struct IngredientRequestConfig {
  void Fields(Archive& field);
  TimeSpan Cooldown() const;
  TimeSpan CompletedCooldown() const;
  int Quantity() const { return quantity; }
  int MaxDonation() const { return maxDonation; }
  /// The value of the first entry named as the kind; none when there is none.
  Optional<int64_t> GetAnimationDelta(data::CurrencyType kind) const;

  std::string cooldown;
  std::string afterCompletedCooldown;
  int quantity = 0;
  int maxDonation = 0;
  List<data::SerializationCurrency> animationDeltas;
};

struct FoodTruckTutorialConfig {
  void Fields(Archive& field);

  bool enabled = false;
  std::string truck;
  std::string recipe;
};

/// One truck of the configuration.
struct FoodTruckConfig {
  void Fields(Archive& field);
  std::string Name() const;
  List<data::Currency> BuildCost() const;
  /// The minimum cost and one unit for each started `value` minutes of what is left.
  data::Currency GetFulfillRecipeCost(TimeSpan remainingTime) const;

  std::string id;
  std::string unlockActionKey;
  std::string unlockDuration;
  int unlockCount = 0;
  std::string nameKey;
  std::string backgroundPrefabName;
  List<data::SerializationCurrency> buildCost;
  std::string instantBuildPurchasable;
  List<data::SerializationCurrency> fulfillRecipeCost;
  int64_t fulfillRecipeMinCost = 0;
  int rank = 0;
  std::string prefabCellIdentifier;
};

struct FoodTruckMarketConfig;
struct FoodTrucksBundle;

/// The whole event's configuration, "default" of its type.
struct FoodTruckGenericConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"foodTruckGeneric"};
  /// The cached one; empty when the cache has none.
  static Ref<FoodTruckGenericConfig> Current();

  void Fields(Archive& field) override;
  /// "foodTruck" of the market's type.
  static Ref<FoodTruckMarketConfig> Market();
  Optional<FoodTruckConfig> GetFoodTruckConfig(std::string_view truckId) const;
  Optional<IngredientConfig> GetIngredientConfig(std::string_view ingredientId) const;
  /// Throws InvalidOperationError for the first truck, which has none before it.
  FoodTruckConfig GetPreviousTruck(const FoodTruckConfig& truck) const;
  IngredientRarity GetIngredientRarity(std::string_view ingredientId) const;
  Promise<ui::IconSet> LoadIngredientsBundle() const;
  Promise<Ref<FoodTrucksBundle>> LoadTrucksBundle() const;

  bool enabled = false;
  List<FoodTruckConfig> foodTrucks;
  ChangeRecipeConfig changeRecipe;
  FulFillRecipeConfig fulFillRecipe;
  std::string bundleUrl;
  std::string bundleUrlIngredients;
  std::string ingredientsAvailableKey;
  List<IngredientConfig> ingredients;
  FoodTruckTutorialConfig tutorial;
  IngredientRequestConfig ingredientRequest;
  std::string balloonLimit;
  List<IngredientSet> ingredientSets;
  bool useChristmasLayout = false;
};

/// One truck of the player, as the server sends it.
struct FoodTruckData {
  void Fields(Archive& field);
  DateTime UnlockStart() const;
  DateTime UnlockTime() const;
  /// A building truck whose time has come reads as ready to open.
  TruckStatus Status() const;
  void SetStatus(TruckStatus value) { status = EnumName(value); }
  double GetBuildPercent(DateTime now) const;

  std::string id;
  std::string status;
  int unlockCount = 0;
  std::string unlockStart;
  std::string unlockTime;
};

/// One order of a truck.
struct RecipeData {
  void Fields(Archive& field);
  const std::string& ID() const { return id; }
  const std::string& RecipeIconID() const { return name; }
  std::string Name() const;
  DateTime StartTime() const;
  DateTime CompletionTime() const;
  /// Started and not yet redeemed, also once complete.
  bool InProgress() const { return !startTime.empty(); }
  bool Changed() const { return changed > 0; }
  int ChangedCount() const { return changed; }
  double GetCompletionPercent(DateTime now) const;
  bool IsCompleted(DateTime now) const { return GetCompletionPercent(now) >= 1; }
  TimeSpan GetRemainingTime(DateTime now) const;
  /// Whether the player holds every ingredient it needs.
  bool CanBeFulfilled() const;
  List<Ref<data::IExtendedPrize>> Prizes() const;
  void UpdateRecipe(std::string start, std::string completion);
  void UpdateRecipe(const RecipeData& update);

  std::string id;
  std::string type;
  std::string name;
  std::string nameKey;
  std::string baseDuration;
  List<IngredientData> ingredients;
  std::string foodTruck;
  int changed = 0;
  bool locked = false;
  std::string startTime;
  std::string completionTime;
  int videoReductions = 0;
  int64_t multiplier = 1;
  Json prizes;
};

/// One truck on the screen.
struct FoodTruckElementContext : RefCounted, navigation::IPanelContext {
  Optional<FoodTruckData> truckData;
  FoodTruckConfig truckConfig;
  Optional<RecipeData> truckRecipe;
};

/// The answer of opening a truck.
struct OpenTruckData {
  void Fields(Archive& field);

  bool opened = false;
  FoodTruckData truck;
  FoodTruckData nextTruck;
  RecipeData recipe;
};

struct FoodTruckData_StartRecipeResponse;

/// The whole event as the player has it, with one element for each configured truck.
class FoodTruckStatus : public RefCounted {
 public:
  FoodTruckStatus(List<FoodTruckData> foodTrucks, List<RecipeData> recipes,
                  int64_t storageCapacity);

  Ref<FoodTruckGenericConfig> Config() const { return FoodTruckGenericConfig::Current(); }
  void UpdateRecipeStatus(const RecipeData& recipe,
                          const FoodTruckData_StartRecipeResponse& update);
  void UpdateRecipeStatus(const RecipeData& recipe, const RecipeData& update);
  void UpdateOpenedTruck(const Optional<OpenTruckData>& data);
  void ChangeRecipe(const RecipeData& recipe, const RecipeData& newRecipe);
  void UpdateAllTruckStatus(const List<FoodTruckData>& updates);
  void UpdateTruckStatus(const Optional<FoodTruckData>& update);
  /// The element of a truck, if any.
  Ref<FoodTruckElementContext> ElementOf(std::string_view truckId) const;

  List<Ref<FoodTruckElementContext>> FoodTrucks;
  List<RecipeData> Recipes;
  int64_t StorageCapacity = 0;

 private:
  RecipeData* Find(const std::string& recipeId);
};

/// The looks of the trucks: a cell identifier per truck, recipe icons and the street's parts.
struct FoodTrucksBundle : RefCounted {
  struct CellView {
    std::string identifier;
    std::string truckIcon;
    std::string colour;
  };

  /// A background of the street: the colour it paints behind the trucks.
  struct Background {
    std::string colour;
  };
  struct NamedBackground {
    std::string name;
    Background background;
  };

  /// The cell of an identifier, else the default one.
  const CellView& GetCellView(std::string_view prefabCellIdentifier) const;
  /// The first background of that name, else the default one.
  const Background& GetBackground(std::string_view name) const;
  List<NamedBackground> GetAllBackgrounds(std::string_view name) const;
  bool BackgroundExists(std::string_view name) const;
  static Promise<Ref<FoodTrucksBundle>> Load(std::string bundleUrl);

  List<CellView> foodTruckCellViews;
  CellView defaultCellView;
  Background defaultBackground;
  List<NamedBackground> backgrounds;
  /// The truck that other screens show standing alone, when the bundle has one.
  Optional<CellView> foodTruckStandAlone;
  ui::IconSet recipeGraphics;
};

/// The truck screen's context.
struct FoodTruckContext : RefCounted, navigation::IPanelContext {
  Ref<FoodTruckStatus> status;
  Ref<FoodTrucksBundle> graphics;
  Optional<ui::IconSet> ingredientsGraphics;
};

struct ChangeRecipeContext : RefCounted, navigation::IPanelContext {
  FoodTruckData truck;
  RecipeData recipe;
};

/// One ingredient cell.
struct SingleIngredientContext : RefCounted, navigation::IPanelContext {
  IngredientData data;
  IngredientConfig config;
  Ref<Sprite> sprite;
  bool locked = false;
};

/// The data of the quick notification "FoodTruck".
struct FoodTruckHintCondition_Data {
  void Fields(Archive& field);
  FoodTruckNotificationTypes Type() const;

  bool unlocked = false;
  std::string type;
};

/// The ingredient icons, loaded once a run from the configuration's bundle.
struct FoodTruckIngredientIconsProvider {
  /// The set once it has come.
  static const Optional<ui::IconSet>& Held();
  static Promise<ui::IconSet> GetRemoteIconSet();
};

}  // namespace tresk::food_truck
