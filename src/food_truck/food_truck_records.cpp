/*
 * Reads the food truck's configuration, server records and art, and keeps the client's picture of
 * trucks and recipes in FoodTruckStatus. Records arrive as plain fields through the Fields
 * methods; accessors such as Method, Status or Cooldown parse enums, dates and durations anew when
 * asked. FoodTruckStatus joins configuration and server data by truck id in its constructor, and
 * its update methods merge later answers. A recipe is held both in Recipes and in its truck's
 * element, so a change has to reach both copies. Icons and truck art load through the asset bundle
 * manager, once its manifest is there.
 */
#include "food_truck/food_truck_records.h"

#include <cmath>

#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "food_truck/food_truck_controller.h"
#include "food_truck/food_truck_operations.h"
#include "food_truck/market/market_records.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "platform/base/duration_text.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/services/localization.h"

namespace tresk::food_truck {
namespace {

template <class E>
E ParseIgnoringCase(std::string_view text, E otherwise) {
  return TryParseEnum<E>(text, LetterCase::Ignore).ValueOr(otherwise);
}

}  // namespace

// Strips "currency." (9 characters) and then "ingredients." (12). The order matters:
// "currency.ingredients.tomato" becomes "ingredients.tomato" and then "tomato". An id that is
// already short comes back unchanged.
std::string ShortIngredientId(std::string_view id) {
  std::string text(id);
  if (text.starts_with("currency.")) text = text.substr(9);
  if (text.starts_with("ingredients.")) text = text.substr(12);
  return text;
}

// Goes through the short form first, so an id that already has the prefix does not get it twice.
std::string IngredientCurrencyId(std::string_view id) {
  return std::string(kIngredientPrefix) + ShortIngredientId(id);
}

// Empty and unreadable texts both give MinValue rather than an exception. Callers for whom an
// empty date means "not yet" must test for it beforehand, as UnlockStart and StartTime do.
DateTime ParseServerDate(std::string_view text) {
  if (text.empty()) return DateTime::MinValue();
  const auto parsed = DateTime::TryParse(text);
  return parsed ? parsed->ToUniversalTime() : DateTime::MinValue();
}

// Converted to UTC first, so the text names the same instant whatever zone the value was held in.
std::string ServerDate(DateTime when) { return when.ToUniversalTime().ToString("O"); }

void IngredientData::Fields(Archive& field) {
  field("_id", id);
  field("quantity", quantity);
}

void IngredientConfig::Fields(Archive& field) {
  field("_id", id);
  field("nameKey", nameKey);
  field("tableNameKey", tableNameKey);
}

// The key doubles as the fallback, so a missing translation shows the key instead of a blank.
std::string IngredientConfig::Name() const { return Localization::TextOr(nameKey, nameKey); }
std::string IngredientConfig::TableNameKey() const {
  return Localization::TextOr(tableNameKey, tableNameKey);
}

void IngredientSet::Fields(Archive& field) {
  field("nameKey", nameKey);
  field("set", set);
}

// Gives the ids without kIngredientPrefix, the form that GetIngredientRarity compares against.
List<std::string> IngredientSet::Set() const {
  return set.Select(
      [](const std::string& entry) { return Replace(entry, std::string(kIngredientPrefix), ""); });
}

void ChangeRecipeRuleConfig::Fields(Archive& field) {
  field("method", method);
  field("cost", cost);
}

// Throws on an unknown text instead of falling back, since a wrong guess would charge the player
// in the wrong way.
FoodTruckPayMode ChangeRecipeRuleConfig::Method() const {
  const auto mode = TryParseEnum<FoodTruckPayMode>(method, LetterCase::Ignore);
  if (!mode) throw FormatError("A recipe change is paid by video or currency");
  return *mode;
}

void ChangeRecipeConfig::Fields(Archive& field) {
  field("maxChanges", maxChanges);
  field("rules", rules);
  field("adUnitAndroid", adUnitAndroid);
  field("adUnitiOS", adUnitiOS);
}

// A negative maxChanges means no limit; a negative changed count on the recipe forbids the change.
// With maxChanges 3, counts 0, 1 and 2 pass and 3 is refused.
bool ChangeRecipeConfig::CanChange(const RecipeData& recipe) const {
  if (recipe.locked || recipe.changed < 0) return false;
  return maxChanges < 0 || recipe.changed < maxChanges;
}

ChangeRecipeRuleConfig ChangeRecipeConfig::GetRule(const RecipeData& recipe) const {
  // Has to come before the clamp: with no rules the upper bound would be -1, below the lower bound
  // 0, which std::clamp does not allow.
  if (rules.IsEmpty()) return {};
  // The last rule serves for all further changes. With three rules, count 0 takes the first, count
  // 2 the third, and count 5 still the third.
  return rules[std::clamp(recipe.changed, 0, rules.Count() - 1)];
}

void FulFillRecipeConfig::Fields(Archive& field) {
  field("mode", mode);
  field("maxVideoReductions", maxVideoReductions);
  field("adUnitAndroid", adUnitAndroid);
  field("adUnitiOS", adUnitiOS);
}

FoodTruckPayMode FulFillRecipeConfig::Mode() const {
  const auto parsed = TryParseEnum<FoodTruckPayMode>(mode, LetterCase::Ignore);
  if (!parsed) throw FormatError("A recipe is sped up by video or currency");
  return *parsed;
}

void IngredientRequestConfig::Fields(Archive& field) {
  field("cooldown", cooldown);
  field("afterCompletedCooldown", afterCompletedCooldown);
  field("quantity", quantity);
  field("maxDonation", maxDonation);
  field("animationDeltas", animationDeltas);
}

TimeSpan IngredientRequestConfig::Cooldown() const { return ParseDuration(cooldown); }
TimeSpan IngredientRequestConfig::CompletedCooldown() const {
  // A configuration without this key gets 15 minutes; Cooldown has no such default.
  return ParseDuration(afterCompletedCooldown.empty() ? "15m" : afterCompletedCooldown);
}

// Compares lower-cased names, so the spelling in the configuration may differ in case. No entry
// gives an empty result, which callers can tell from a configured delta of 0.
Optional<int64_t> IngredientRequestConfig::GetAnimationDelta(data::CurrencyType kind) const {
  const std::string name = ToLower(EnumName(kind));
  for (const auto& entry : animationDeltas) {
    if (ToLower(entry.type) == name) return entry.value;
  }
  return {};
}

void FoodTruckTutorialConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("truck", truck);
  field("recipe", recipe);
}

void FoodTruckConfig::Fields(Archive& field) {
  field("_id", id);
  field("unlockActionKey", unlockActionKey);
  field("unlockDuration", unlockDuration);
  field("unlockCount", unlockCount);
  field("nameKey", nameKey);
  field("backgroundPrefabName", backgroundPrefabName);
  field("buildCost", buildCost);
  field("instantBuildPurchasable", instantBuildPurchasable);
  field("fulfillRecipeCost", fulfillRecipeCost);
  field("fulfillRecipeMinCost", fulfillRecipeMinCost);
  field("rank", rank);
  field("prefabCellIdentifier", prefabCellIdentifier);
}

std::string FoodTruckConfig::Name() const { return Localization::TextOr(nameKey, nameKey); }

List<data::Currency> FoodTruckConfig::BuildCost() const {
  return buildCost.Select([](const auto& cost) { return data::Currency(cost); });
}

// Price of finishing now: the minimum plus one for each started block of minutes, the block's
// length being the value of the first fulfillRecipeCost entry. With a minimum of 5, a value of 10
// and 25 minutes left, 2.5 rounds up to 3 and the price is 8. With no time left it is the bare
// minimum.
data::Currency FoodTruckConfig::GetFulfillRecipeCost(TimeSpan remainingTime) const {
  // Without an entry there is no currency type to take, so the minimum is charged in tokens.
  if (fulfillRecipeCost.IsEmpty()) return {data::CurrencyType::Tokens, fulfillRecipeMinCost};
  const auto& unit = fulfillRecipeCost[0];
  const float minutes = static_cast<float>(remainingTime.TotalMinutes());
  // At least 1, so that a configured 0 cannot cause a division by zero.
  const float per = static_cast<float>(std::max<int64_t>(unit.value, 1));
  const auto units = static_cast<int64_t>(std::ceil(minutes / per));
  return data::Currency(data::SerializationCurrency{unit.type, fulfillRecipeMinCost + units});
}

void FoodTruckGenericConfig::Fields(Archive& field) {
  field("enabled", enabled);
  field("foodTrucks", foodTrucks);
  field("changeRecipe", changeRecipe);
  field("fulFillRecipe", fulFillRecipe);
  field("bundleUrl", bundleUrl);
  field("bundleUrlIngredients", bundleUrlIngredients);
  field("ingredientsAvailableKey", ingredientsAvailableKey);
  field("ingredients", ingredients);
  field("tutorial", tutorial);
  field("ingredientRequest", ingredientRequest);
  field("balloonLimit", balloonLimit);
  field("ingredientSets", ingredientSets);
  field("useChristmasLayout", useChristmasLayout);
}

// Null while the configuration service is not registered, so callers have to test the result
// before use.
Ref<FoodTruckGenericConfig> FoodTruckGenericConfig::Current() {
  const auto config = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  return config ? config->Sync<FoodTruckGenericConfig>() : nullptr;
}

// Comes from the same service but under the key "foodTruck", and is null in the same case.
Ref<FoodTruckMarketConfig> FoodTruckGenericConfig::Market() {
  const auto config = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  return config ? config->Sync<FoodTruckMarketConfig>("foodTruck") : nullptr;
}

Optional<FoodTruckConfig> FoodTruckGenericConfig::GetFoodTruckConfig(
    std::string_view truckId) const {
  for (const auto& truck : foodTrucks) {
    if (truck.id == truckId) return truck;
  }
  return {};
}

// Exact comparison, with no prefix handling: the id must have the form used in the configuration.
Optional<IngredientConfig> FoodTruckGenericConfig::GetIngredientConfig(
    std::string_view ingredientId) const {
  for (const auto& ingredient : ingredients) {
    if (ingredient.id == ingredientId) return ingredient;
  }
  return {};
}

// Depends on the order of foodTrucks in the configuration. For A, B, C the truck before B is A;
// the first truck and an id not in the list both throw, so callers must rule these out.
FoodTruckConfig FoodTruckGenericConfig::GetPreviousTruck(const FoodTruckConfig& truck) const {
  for (int i = 1; i < foodTrucks.Count(); ++i) {
    if (foodTrucks[i].id == truck.id) return foodTrucks[i - 1];
  }
  throw InvalidOperationError("The truck " + truck.id + " has no truck before it");
}

// The nameKey of a set doubles as the name of its rarity. The first set that contains the id
// decides: if its name is no known rarity the answer is none, and later sets are not tried.
IngredientRarity FoodTruckGenericConfig::GetIngredientRarity(std::string_view ingredientId) const {
  for (const auto& set : ingredientSets) {
    try {
      if (!set.Set().Contains(std::string(ingredientId))) continue;
      return TryParseEnum<IngredientRarity>(set.nameKey).ValueOr(IngredientRarity::none);
    } catch (const std::exception& error) {
      ServiceLocator::Log()->Error("[FoodTruck] Cannot read an ingredient set: {0}", error.what());
    }
  }
  return IngredientRarity::none;
}

Promise<ui::IconSet> FoodTruckGenericConfig::LoadIngredientsBundle() const {
  // Copied before the first wait; from here on the coroutine no longer touches this object's
  // members.
  const std::string url = bundleUrlIngredients;
  const auto bundles = ServiceLocator::AssetBundleManager();
  // The manifest has to be there before a bundle is loaded.
  co_await bundles->WaitManifest();
  const std::string text = co_await bundles->Load(url, "icons.json");
  ui::IconSet icons;
  const Json parsed = Json::Parse(text);
  for (const auto& [id, emoji] : parsed.Members()) {
    icons.icons.Add({id, Sprite::Emoji(emoji.StringOr(""))});
  }
  icons.defaultIcon = Sprite::Emoji("🥫");
  co_return icons;
}

// Load takes the address by value, so the coroutine has its own copy even if this configuration
// goes away during the wait.
Promise<Ref<FoodTrucksBundle>> FoodTruckGenericConfig::LoadTrucksBundle() const {
  return FoodTrucksBundle::Load(bundleUrl);
}

void FoodTruckData::Fields(Archive& field) {
  field("_id", id);
  field("status", status);
  field("unlockCount", unlockCount);
  field("unlockStart", unlockStart);
  field("unlockTime", unlockTime);
}

// An empty text means no date yet and gives MaxValue, a moment that is never reached. A text that
// cannot be read gives MinValue through ParseServerDate. UnlockTime works the same way.
DateTime FoodTruckData::UnlockStart() const {
  return unlockStart.empty() ? DateTime::MaxValue() : ParseServerDate(unlockStart);
}

DateTime FoodTruckData::UnlockTime() const {
  return unlockTime.empty() ? DateTime::MaxValue() : ParseServerDate(unlockTime);
}

// The server's word is final except for Building, which turns into ReadyToOpen by the clock
// without a new answer. With an unlock time of 12:00 the truck is Building at 11:59 and
// ReadyToOpen at 12:00. Two equal texts mean there is no waiting time.
TruckStatus FoodTruckData::Status() const {
  const auto parsed = ParseIgnoringCase(status, TruckStatus::Unknown);
  if (parsed != TruckStatus::Building) return parsed;
  if (unlockStart == unlockTime || TrustedUtcNow() >= UnlockTime()) return TruckStatus::ReadyToOpen;
  return TruckStatus::Building;
}

// A fraction from 0 to 1, not a percentage: from 10:00 to 12:00, a now of 10:30 gives 0.25. The
// state comes from Status and its own clock; the parameter affects just the fraction while
// building.
double FoodTruckData::GetBuildPercent(DateTime now) const {
  const auto state = Status();
  if (state == TruckStatus::ReadyToOpen) return 1;
  if (state != TruckStatus::Building) return 0;
  const double total = (UnlockTime() - UnlockStart()).TotalMinutes();
  const double done = std::max(0.0, (now - UnlockStart()).TotalMinutes());
  // A span of zero or less counts as finished, which also avoids dividing by zero.
  return total > 0 ? std::min(1.0, done / total) : 1;
}

void RecipeData::Fields(Archive& field) {
  field("_id", id);
  field("type", type);
  field("name", name);
  field("nameKey", nameKey);
  field("baseDuration", baseDuration);
  field("ingredients", ingredients);
  field("foodTruck", foodTruck);
  field("changed", changed);
  field("locked", locked);
  field("startTime", startTime);
  field("completionTime", completionTime);
  field("videoReductions", videoReductions);
  field("multiplier", multiplier);
  field("prizes", prizes);
}

std::string RecipeData::Name() const { return Localization::TextOr(nameKey, "Ricetta"); }

// MaxValue stands for a recipe that has not started. CompletionTime has no such case and gives
// MinValue for an empty text, so the methods below test startTime first.
DateTime RecipeData::StartTime() const {
  return startTime.empty() ? DateTime::MaxValue() : ParseServerDate(startTime);
}

DateTime RecipeData::CompletionTime() const { return ParseServerDate(completionTime); }

// Also a fraction, with 1 as its upper limit: from 10:00 to 10:40, a now of 10:10 gives 0.25. A
// recipe with no duration counts as complete.
double RecipeData::GetCompletionPercent(DateTime now) const {
  if (startTime.empty()) return 0;
  const TimeSpan total = CompletionTime() - StartTime();
  if (total.TotalSeconds() <= 0) return 1;
  return std::min(1.0, (now - StartTime()).TotalSeconds() / total.TotalSeconds());
}

// MaxValue before the start and zero once completed, so a finished recipe never yields a negative
// time to GetFulfillRecipeCost.
TimeSpan RecipeData::GetRemainingTime(DateTime now) const {
  if (startTime.empty()) return TimeSpan::MaxValue();
  if (IsCompleted(now)) return TimeSpan();
  return CompletionTime() - now;
}

// Without a controller the owned amount counts as 0, so a recipe that needs anything is refused; a
// recipe with no ingredients passes.
bool RecipeData::CanBeFulfilled() const {
  const auto controller = ServiceLocator::FoodTruckController();
  for (const auto& ingredient : ingredients) {
    const int64_t owned = controller ? controller->GetIngredientQuantity(ingredient.id) : 0;
    if (owned < ingredient.quantity) return false;
  }
  return true;
}

// The prizes stay raw JSON in the record and are read on request; anything but an array yields an
// empty list.
List<Ref<data::IExtendedPrize>> RecipeData::Prizes() const {
  return prizes.IsArray() ? data::ReadPrizes(prizes) : List<Ref<data::IExtendedPrize>>();
}

void RecipeData::UpdateRecipe(std::string start, std::string completion) {
  startTime = std::move(start);
  completionTime = std::move(completion);
}

// Takes over the progress alone: both times and the video reductions. Ingredients, change count,
// lock and prizes stay as they were. The overload above leaves the video reductions alone too.
void RecipeData::UpdateRecipe(const RecipeData& update) {
  startTime = update.startTime;
  completionTime = update.completionTime;
  videoReductions = update.videoReductions;
}

void OpenTruckData::Fields(Archive& field) {
  field("opened", opened);
  field("truck", truck);
  field("nextTruck", nextTruck);
  field("recipe", recipe);
}

// Makes one element per configured truck, in configuration order. A truck the server sends but the
// configuration lacks gets no element; a configured truck the server omits keeps the element's
// initial data. Without a configuration there are no elements, but the recipes and the capacity
// are kept.
FoodTruckStatus::FoodTruckStatus(List<FoodTruckData> foodTrucks, List<RecipeData> recipes,
                                 int64_t storageCapacity)
    : Recipes(std::move(recipes)), StorageCapacity(storageCapacity) {
  const auto config = Config();
  if (!config) return;
  for (const auto& truck : config->foodTrucks) {
    auto element = MakeRef<FoodTruckElementContext>();
    element->truckConfig = truck;
    for (const auto& data : foodTrucks) {
      if (data.id == truck.id) {
        element->truckData = data;
        break;
      }
    }
    // Reads the member, because the parameter recipes has already been moved from.
    for (const auto& recipe : Recipes) {
      if (recipe.foodTruck == truck.id) {
        element->truckRecipe = recipe;
        break;
      }
    }
    FoodTrucks.Add(element);
  }
}

// The pointer leads into Recipes, so use it before anything is added to or removed from that list.
RecipeData* FoodTruckStatus::Find(const std::string& recipeId) {
  for (auto& recipe : Recipes) {
    if (recipe.id == recipeId) return &recipe;
  }
  return nullptr;
}

Ref<FoodTruckElementContext> FoodTruckStatus::ElementOf(std::string_view truckId) const {
  for (const auto& element : FoodTrucks) {
    if (element->truckConfig.id == truckId) return element;
  }
  return nullptr;
}

void FoodTruckStatus::UpdateRecipeStatus(const RecipeData& recipe,
                                         const FoodTruckData_StartRecipeResponse& update) {
  // Works on a copy with the new times. The other overload also writes videoReductions, which
  // therefore come from the recipe passed in; pass an up-to-date one.
  RecipeData changed = recipe;
  changed.UpdateRecipe(update.startTime, update.completionTime);
  UpdateRecipeStatus(recipe, changed);
}

// Brings both copies of the recipe up to date, the one in Recipes and the one in the truck's
// element. An id found in neither changes nothing.
void FoodTruckStatus::UpdateRecipeStatus(const RecipeData& recipe, const RecipeData& update) {
  if (auto* kept = Find(recipe.id)) kept->UpdateRecipe(update);
  for (const auto& element : FoodTrucks) {
    if (element->truckRecipe && element->truckRecipe->id == recipe.id)
      element->truckRecipe->UpdateRecipe(update);
  }
}

void FoodTruckStatus::UpdateOpenedTruck(const Optional<OpenTruckData>& data) {
  if (!data) return;
  // Does not look for an entry with the same id, so applying one answer twice would list the
  // recipe twice.
  Recipes.Add(data->recipe);
  for (const auto& element : FoodTrucks) {
    if (element->truckConfig.id == data->truck.id) {
      element->truckData = data->truck;
      element->truckRecipe = data->recipe;
    }
  }
  // An empty id means the answer names no following truck. Otherwise just that truck's data is
  // replaced; its recipe stays as it was.
  if (data->nextTruck.id.empty()) return;
  for (const auto& element : FoodTrucks) {
    if (element->truckConfig.id == data->nextTruck.id) element->truckData = data->nextTruck;
  }
}

void FoodTruckStatus::ChangeRecipe(const RecipeData& recipe, const RecipeData& newRecipe) {
  // Both values are copied first because recipe may refer to an entry of Recipes, which RemoveAll
  // is about to destroy.
  const std::string oldId = recipe.id;
  const std::string truck = recipe.foodTruck;
  Recipes.RemoveAll([&](const RecipeData& each) { return each.id == oldId; });
  Recipes.Add(newRecipe);
  // The element is found by the old recipe's truck, not by the foodTruck of the new one.
  if (const auto element = ElementOf(truck)) element->truckRecipe = newRecipe;
}

void FoodTruckStatus::UpdateAllTruckStatus(const List<FoodTruckData>& updates) {
  for (const auto& update : updates) UpdateTruckStatus(update);
}

// Takes an optional so that an answer without a truck can be passed straight in; an empty id or an
// unknown truck is ignored as well.
void FoodTruckStatus::UpdateTruckStatus(const Optional<FoodTruckData>& update) {
  if (!update || update->id.empty()) return;
  if (const auto element = ElementOf(update->id)) element->truckData = *update;
}

// Returns a reference into the bundle, the default view if nothing matches; it is valid as long as
// the bundle lives and its lists are unchanged. GetBackground follows the same rule.
const FoodTrucksBundle::CellView& FoodTrucksBundle::GetCellView(
    std::string_view prefabCellIdentifier) const {
  for (const auto& view : foodTruckCellViews) {
    if (view.identifier == prefabCellIdentifier) return view;
  }
  return defaultCellView;
}

const FoodTrucksBundle::Background& FoodTrucksBundle::GetBackground(std::string_view name) const {
  for (const auto& named : backgrounds) {
    if (named.name == name) return named.background;
  }
  return defaultBackground;
}

// Unlike GetBackground this does not fall back on the default: an unknown name gives an empty
// list.
List<FoodTrucksBundle::NamedBackground> FoodTrucksBundle::GetAllBackgrounds(
    std::string_view name) const {
  return backgrounds.Where([name](const NamedBackground& named) { return named.name == name; });
}

// Lets a caller tell a real match from the default that GetBackground would return.
bool FoodTrucksBundle::BackgroundExists(std::string_view name) const {
  return backgrounds.Any([name](const NamedBackground& named) { return named.name == name; });
}

Promise<Ref<FoodTrucksBundle>> FoodTrucksBundle::Load(std::string bundleUrl) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  co_await bundles->WaitManifest();
  const Json json = Json::Parse(co_await bundles->Load(bundleUrl, "trucks.json"));
  auto bundle = MakeRef<FoodTrucksBundle>();
  // Supplies a truck sign and a colour for keys the cell lacks, so an incomplete entry can still
  // be drawn.
  const auto read = [](const Json& cell) {
    return CellView{cell["identifier"].StringOr(""), cell["truck"].StringOr("🚚"),
                    cell["colour"].StringOr("#c0392b")};
  };
  for (const auto& cell : json["cells"].Items()) bundle->foodTruckCellViews.Add(read(cell));
  bundle->defaultCellView = read(json["defaultCell"]);
  // Tested for presence first: without the key the member keeps its initial state instead of being
  // filled with the defaults from read.
  if (json.Contains("foodTruckStandAlone")) {
    bundle->foodTruckStandAlone = read(json["foodTruckStandAlone"]);
  }
  const auto background = [](const Json& each) {
    return Background{each["colour"].StringOr("#5d6d7e")};
  };
  bundle->defaultBackground = background(json["defaultBackground"]);
  for (const auto& each : json["backgrounds"].Items()) {
    bundle->backgrounds.Add({each["name"].StringOr(""), background(each)});
  }
  for (const auto& [id, emoji] : json["recipes"].Members())
    bundle->recipeGraphics.icons.Add({id, Sprite::Emoji(emoji.StringOr(""))});
  bundle->recipeGraphics.defaultIcon = Sprite::Emoji("🍽");
  co_return bundle;
}

void FoodTruckHintCondition_Data::Fields(Archive& field) {
  field("unlocked", unlocked);
  field("type", type);
}

// An unknown or misspelt type gives empty rather than an error.
FoodTruckNotificationTypes FoodTruckHintCondition_Data::Type() const {
  return ParseIgnoringCase(type, FoodTruckNotificationTypes::empty);
}

namespace {
// Holds the icons for the whole program, so that they are loaded once and then shared.
struct HeldIcons {
  Optional<ui::IconSet> icons;
};
}  // namespace

const Optional<ui::IconSet>& FoodTruckIngredientIconsProvider::Held() {
  return Singleton<HeldIcons>().icons;
}

// Loads on first use and answers from the held set afterwards. If the load throws, the assignment
// below is not reached, so the next call tries again.
Promise<ui::IconSet> FoodTruckIngredientIconsProvider::GetRemoteIconSet() {
  if (Held()) co_return *Held();
  const auto config = FoodTruckGenericConfig::Current();
  if (!config) throw InvalidOperationError("The food truck has no configuration");
  // The local config reference keeps the configuration alive while the load is pending.
  const auto icons = co_await config->LoadIngredientsBundle();
  Singleton<HeldIcons>().icons = icons;
  co_return icons;
}

}  // namespace tresk::food_truck
