/*
 * Runs each player's street of food trucks: trucks are unlocked, built and opened, and an open one
 * offers a recipe that is started, cooked and redeemed. Calls load a Truck from its database row,
 * check its state, change the player's balances, save the row and answer with the new state.
 * Redeeming at one truck counts towards unlocking the next in the configuration's order. Matches
 * bring in the ingredients through hooks, purchases can finish a build, and QuickNotification sums
 * up the street for the home. Time is never driven by a timer: finished builds and cooked recipes
 * are recognised by comparing saved stamps with the call's time.
 */
#include "server/food_truck/food_truck.h"

#include <algorithm>
#include <cmath>

#include "platform/base/duration_text.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "server/competitions/club_chest/club_chest.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/food_truck/food_truck_rules.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

using namespace food_truck;

// These words are both stored in the status column and sent to the client, so changing one affects
// existing rows too. The usual path is Locked, Unlocked, Building, ReadyToOpen, Ready, where Ready
// means open for cooking.
constexpr std::string_view kLocked = "Locked", kUnlocked = "Unlocked", kBuilding = "Building",
                           kReadyToOpen = "ReadyToOpen", kReady = "Ready";
// The upper bound for the quantity of a single DropIngredient request.
constexpr int64_t kMaxDrop = 1'000'000;

// Generic and Rules read the two configurations whose types InstallFoodTruck registers.
const GenericRules& Generic(Call& call) { return call.Config<GenericRules>(); }
const ServerRules& Rules(Call& call) { return call.Config<ServerRules>(); }

// One row of food_truck_trucks in memory. Changes last only once SaveTruck is called. The status
// field is the stored word, while Status(now) also takes the clock into account; checks must
// choose between them deliberately.
struct Truck {
  std::string id;
  std::string status;
  // Recipes redeemed at the preceding truck while this one was locked, compared with the
  // configured unlockCount.
  int unlockCount = 0;
  // When the build began and when it ends, as stamps; both are empty until a build starts.
  std::string unlockStart;
  std::string unlockTime;
  // Recipes redeemed here. It also sets where NextRecipe starts looking in the truck's list.
  int recipesDone = 0;
  /// The recipe it offers, or null.
  Json recipe;
  /// Since when that recipe could be made, while it can; empty otherwise.
  std::string atHandSince;
  bool exists = false;

  /// A finished build reads as ready to open.
  std::string Status(DateTime now) const {
    // A build from 10:00 to 12:00 reads as Building at 11:59 and as ReadyToOpen from 12:00,
    // without any write to the row. Equal stamps mark a build that took no time, which is how
    // InstantBuild finishes one.
    if (status == kBuilding && (unlockStart == unlockTime || now >= ReadStamp(unlockTime)))
      return std::string(kReadyToOpen);
    return status;
  }
  // Sends the status as of now, not the stored one. The recipe is left out, and callers send it
  // beside the truck.
  Json ToClient(DateTime now) const {
    return Json::Object({{"_id", id},
                         {"status", Status(now)},
                         {"unlockCount", unlockCount},
                         {"unlockStart", unlockStart},
                         {"unlockTime", unlockTime}});
  }
};

// A truck without a row comes back as Locked with no recipe. That covers a truck added to the
// configuration after the player's street was made, since Prepare does not add rows to an existing
// street; the first SaveTruck then creates its row.
Truck LoadTruck(Call& call, const std::string& userId, const std::string& truckId) {
  const auto row = call.Db().QueryRow(
      "SELECT status, unlock_count, unlock_start, unlock_time, recipes_done, recipe, "
      "at_hand_since FROM food_truck_trucks WHERE user_id = ? AND truck_id = ?",
      userId, truckId);
  Truck truck{.id = truckId, .status = std::string(kLocked)};
  if (!row) return truck;
  truck.status = (*row)[0].Text();
  truck.unlockCount = static_cast<int>((*row)[1].Int());
  truck.unlockStart = (*row)[2].Text();
  truck.unlockTime = (*row)[3].Text();
  truck.recipesDone = static_cast<int>((*row)[4].Int());
  // SaveTruck writes a missing recipe as empty text, and the column also allows NULL; both become
  // a null Json here.
  const std::string recipe = (*row)[5].IsNull() ? std::string() : (*row)[5].Text();
  truck.recipe = recipe.empty() ? Json() : Json::Parse(recipe);
  truck.atHandSince = (*row)[6].Text();
  truck.exists = true;
  return truck;
}

// Inserts or replaces the whole row, every column included. A copy loaded before another save of
// the same truck would therefore undo that save, so load, change and save belong close together.
void SaveTruck(Call& call, const std::string& userId, const Truck& truck) {
  call.Db().Execute(
      "INSERT INTO food_truck_trucks(user_id, truck_id, status, unlock_count, unlock_start, "
      "unlock_time, recipes_done, recipe, at_hand_since) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT(user_id, truck_id) DO UPDATE SET status = excluded.status, "
      "unlock_count = excluded.unlock_count, unlock_start = excluded.unlock_start, "
      "unlock_time = excluded.unlock_time, recipes_done = excluded.recipes_done, "
      "recipe = excluded.recipe, at_hand_since = excluded.at_hand_since",
      userId, truck.id, truck.status, truck.unlockCount, truck.unlockStart, truck.unlockTime,
      truck.recipesDone, truck.recipe.IsNull() ? std::string() : truck.recipe.ToString(),
      truck.atHandSince);
}

/// The recipe of a template, new and not started.
Json NewRecipe(Call& call, const std::string& truckId, const RecipeTemplate& recipe) {
  // The ingredients, duration and prizes are copied from the template, so a recipe already on
  // offer keeps them when the configuration changes. The empty startTime is what Started reads as
  // not started.
  return Json::Object({{"_id", call.NewId()},
                       {"type", recipe.type},
                       {"name", recipe.name},
                       {"nameKey", recipe.nameKey},
                       {"baseDuration", recipe.baseDuration},
                       {"ingredients", recipe.ingredients},
                       {"foodTruck", truckId},
                       {"changed", 0},
                       {"locked", false},
                       {"startTime", ""},
                       {"completionTime", ""},
                       {"videoReductions", 0},
                       {"multiplier", 1},
                       {"prizes", recipe.prizes}});
}

// Finds the configured template by the recipe's type. Null means that there is no recipe or that
// the configuration no longer has that type, and callers must allow for it.
const RecipeTemplate* TemplateOf(Call& call, const Truck& truck) {
  const auto* recipes = Rules(call).RecipesOf(truck.id);
  if (!recipes || truck.recipe.IsNull()) return nullptr;
  const std::string type = truck.recipe["type"].StringOr("");
  for (const auto& recipe : *recipes) {
    if (recipe.type == type) return &recipe;
  }
  return nullptr;
}

/// The next of the truck's recipes after `skip` of them, other than the one it has.
Json NextRecipe(Call& call, const Truck& truck, int skip) {
  // Walks the list in a circle from `skip`. With five recipes and a skip of 7 it starts at index
  // 2, and moves on to index 3 if the recipe at 2 has the current type. A list of one offers the
  // same recipe again, under a new id.
  const auto* recipes = Rules(call).RecipesOf(truck.id);
  if (!recipes) throw InvalidOperationError("A truck without recipes");
  const std::string current = truck.recipe.IsNull() ? "" : truck.recipe["type"].StringOr("");
  for (int step = 0; step < recipes->Count(); ++step) {
    const auto& recipe = (*recipes)[(skip + step) % recipes->Count()];
    if (recipe.type != current || recipes->Count() == 1) return NewRecipe(call, truck.id, recipe);
  }
  return NewRecipe(call, truck.id, (*recipes)[0]);
}

/// A new player's street: the first truck ready to open with the tutorial's recipe, every other
/// one locked behind it.
void Prepare(Call& call, const std::string& userId) {
  // Any row at all means that the street exists, so this can be called before every read and does
  // its work once per player.
  if (call.Db()
          .QueryValue("SELECT COUNT(*) FROM food_truck_trucks WHERE user_id = ?", userId)
          .Int() > 0)
    return;
  const auto& generic = Generic(call);
  for (int i = 0; i < generic.foodTrucks.Count(); ++i) {
    Truck truck{.id = generic.foodTrucks[i].id,
                .status = std::string(i == 0 ? kReadyToOpen : kLocked)};
    if (i == 0) {
      const auto* recipes = Rules(call).RecipesOf(truck.id);
      // The list's first recipe stands in when the tutorial's is not among them.
      const RecipeTemplate* first = recipes ? &(*recipes)[0] : nullptr;
      for (int r = 0; recipes && r < recipes->Count(); ++r) {
        if ((*recipes)[r].type == generic.tutorial.recipe) first = &(*recipes)[r];
      }
      if (first) truck.recipe = NewRecipe(call, truck.id, *first);
    }
    SaveTruck(call, userId, truck);
  }
}

// Follows the configuration's order and includes locked trucks. Rows of trucks that the
// configuration no longer lists are passed over.
List<Truck> Street(Call& call, const std::string& userId) {
  Prepare(call, userId);
  List<Truck> trucks;
  for (const auto& truck : Generic(call).foodTrucks) trucks.Add(LoadTruck(call, userId, truck.id));
  return trucks;
}

/// The caller's truck of a request's `field`; refuses one that the configuration lacks.
Truck TruckOf(Call& call, const Json& request, std::string_view field) {
  // The calls name the truck by different fields, "truckId" or "subjectId", hence the parameter.
  // Prepare runs before the load so that a new player's first request already finds the opening
  // truck.
  const std::string id = IdOf(request[field], field);
  if (!Generic(call).Truck(id)) throw NotFound("There is no such truck");
  Prepare(call, call.UserId());
  return LoadTruck(call, call.UserId(), id);
}

// Stays true after the cooking is over, until the recipe is replaced by a new one.
bool Started(const Json& recipe) {
  return !recipe.IsNull() && !recipe["startTime"].StringOr("").empty();
}

// Started is tested first, so a recipe whose completionTime is still empty is not complete,
// whatever ReadStamp makes of the empty text.
bool Complete(const Json& recipe, DateTime now) {
  return Started(recipe) && now >= ReadStamp(recipe["completionTime"].StringOr(""));
}

// Takes `amount` of the price's currency, not the price's own amount, because SpeedUpRecipe works
// out its own figure. A price without a currency, or an amount of zero or less, costs nothing. Too
// low a balance throws before anything is deducted.
void Charge(Player& player, const Price& price, int64_t amount) {
  const std::string id = price.CurrencyId();
  if (id.empty() || amount <= 0) return;
  if (!player.CanAfford(id, amount)) throw Conflict("Not enough currency");
  player.Add(id, -amount);
}

// The common answer of building, changing and speeding up. A truck without a recipe sends an empty
// object, not null.
Json ActionAnswer(Call& call, Player& player, const Truck& truck) {
  return Json::Object({{"result", Json::Object()},
                       {"recipe", truck.recipe.IsNull() ? Json::Object() : truck.recipe},
                       {"truck", truck.ToClient(call.Now())},
                       {"userTransaction", player.Transaction()}});
}

// --- Calls ---

Json GetStatus(Call& call) {
  // Recipes go out as a flat list apart from the trucks; the "foodTruck" field of each recipe says
  // where it belongs.
  Json recipes = Json::Array(), trucks = Json::Array();
  for (const auto& truck : Street(call, call.UserId())) {
    trucks.Add(truck.ToClient(call.Now()));
    if (!truck.recipe.IsNull()) recipes.Add(truck.recipe);
  }
  return Json::Object({{"recipes", recipes},
                       {"foodTrucks", trucks},
                       {"storageCapacity", Rules(call).storageCapacity}});
}

// A truck that is not ready to open gets an answer of opened false, not an error. The same holds
// for a repeated request, as the truck is Ready by then, so the tutorial's gift is not given
// twice.
Json OpenTruck(Call& call, const Json& request) {
  Truck truck = TruckOf(call, request, "truckId");
  // Status(now) is needed here, since a finished build is still stored as Building.
  if (truck.Status(call.Now()) != kReadyToOpen) return Json::Object({{"opened", false}});
  truck.status = std::string(kReady);
  // The first truck usually has its recipe from Prepare; later trucks get the first of their list
  // now.
  if (truck.recipe.IsNull()) truck.recipe = NextRecipe(call, truck, 0);
  SaveTruck(call, call.UserId(), truck);
  // The first truck's tutorial cooks its recipe at once: its ingredients come with the opening.
  const auto& tutorial = Generic(call).tutorial;
  Player player(call);
  if (truck.id == tutorial.truck && truck.recipe["type"].StringOr("") == tutorial.recipe &&
      !Started(truck.recipe) && truck.recipesDone == 0) {
    for (const auto& ingredient : truck.recipe["ingredients"].Items()) {
      const std::string key = IngredientKey(ingredient["_id"].StringOr(""));
      // Only the shortfall is given: a recipe that needs 3 with 1 in the storage adds 2. The
      // storage's capacity is not consulted.
      const int64_t missing = ingredient["quantity"].Int64Or(0) - player.Balance(key);
      if (missing > 0) player.Add(key, missing);
    }
  }
  const auto& generic = Generic(call);
  const int index = generic.IndexOf(truck.id);
  // An empty id tells the client that this was the last truck of the street.
  Json next = Json::Object({{"_id", ""}});
  if (index + 1 < generic.foodTrucks.Count())
    next = LoadTruck(call, call.UserId(), generic.foodTrucks[index + 1].id).ToClient(call.Now());
  // Comes after the save and the gift, because QuickNotification reads the trucks and balances
  // afresh.
  PushQuickNotifications(call);
  return Json::Object({{"opened", true},
                       {"truck", truck.ToClient(call.Now())},
                       {"nextTruck", next},
                       {"recipe", truck.recipe},
                       {"userTransaction", player.Transaction()}});
}

// Only a truck stored as Unlocked can be built, so a second request during the build is refused
// and not charged again.
Json BuildTruck(Call& call, const Json& request) {
  Truck truck = TruckOf(call, request, "subjectId");
  if (truck.status != kUnlocked) throw Conflict("The truck cannot be built now");
  const auto& rules = *Generic(call).Truck(truck.id);
  Player player(call);
  // All the prices are checked before the first is taken, so one that is out of reach refuses the
  // build with nothing deducted.
  for (const auto& cost : rules.buildCost) {
    if (!player.CanAfford(cost.CurrencyId(), cost.Amount())) throw Conflict("Not enough currency");
  }
  for (const auto& cost : rules.buildCost) Charge(player, cost, cost.Amount());
  truck.status = std::string(kBuilding);
  truck.unlockStart = Stamp(call.Now());
  truck.unlockTime = Stamp(call.Now() + ParseDuration(rules.unlockDuration));
  SaveTruck(call, call.UserId(), truck);
  return ActionAnswer(call, player, truck);
}

// Whatever stands in the way, be it a closed truck, a recipe already cooking or missing
// ingredients, gives the same answer with success false and empty times.
Json StartRecipe(Call& call, const Json& request) {
  Truck truck = TruckOf(call, request, "truckId");
  auto refused = Json::Object({{"success", false}, {"startTime", ""}, {"completionTime", ""}});
  if (truck.status != kReady || truck.recipe.IsNull() || Started(truck.recipe)) return refused;
  Player player(call);
  // A full pass of checks precedes the pass that takes, so a recipe lacking its last ingredient
  // does not use up the others.
  for (const auto& ingredient : truck.recipe["ingredients"].Items()) {
    if (!player.CanAfford(IngredientKey(ingredient["_id"].StringOr("")),
                          ingredient["quantity"].Int64Or(0)))
      return refused;
  }
  for (const auto& ingredient : truck.recipe["ingredients"].Items())
    player.Add(IngredientKey(ingredient["_id"].StringOr("")), -ingredient["quantity"].Int64Or(0));
  const std::string start = Stamp(call.Now());
  const std::string end =
      Stamp(call.Now() + ParseDuration(truck.recipe["baseDuration"].StringOr("")));
  truck.recipe.Set("startTime", start);
  truck.recipe.Set("completionTime", end);
  SaveTruck(call, call.UserId(), truck);
  // The ingredients just used may have been enough for another truck's recipe too, so the hint can
  // change for more than this truck.
  PushQuickNotifications(call);
  return Json::Object({{"success", true},
                       {"startTime", start},
                       {"completionTime", end},
                       {"userTransaction", player.Transaction()}});
}

// Swaps the offered recipe for another of the truck's list before cooking starts, at a price set
// by how often it has been swapped already.
Json ChangeRecipe(Call& call, const Json& request) {
  Truck truck = TruckOf(call, request, "subjectId");
  if (truck.status != kReady || truck.recipe.IsNull() || Started(truck.recipe) ||
      truck.recipe["locked"].BoolOr(false))
    throw Conflict("The recipe cannot change now");
  const auto& change = Generic(call).changeRecipe;
  const int changed = static_cast<int>(truck.recipe["changed"].Int64Or(0));
  // A negative maxChanges sets no limit. With a limit of 2, the changes at counts 0 and 1 pass and
  // the third is refused.
  if (change.maxChanges >= 0 && changed >= change.maxChanges)
    throw Conflict("The recipe has changed enough");
  Player player(call);
  if (!change.rules.IsEmpty()) {
    // The count picks the rule and the last rule covers all further changes: with two rules, the
    // first change uses rule 0, the second and later ones rule 1.
    const auto& rule = change.rules[std::clamp(changed, 0, change.rules.Count() - 1)];
    // A video's change is free here: the first change of each recipe, as the rules have it.
    if (ToLower(rule.method) == "currency") Charge(player, rule.cost, rule.cost.Amount());
  }
  // Each change moves one place further. With four recipes and one redeemed, successive changes
  // start looking at index 2, then 3, then back at 0.
  truck.recipe = NextRecipe(call, truck, truck.recipesDone + changed + 1);
  // NextRecipe returns a recipe with a count of 0, so the count has to be carried over, or the
  // limit and the rising rules would start again with each change.
  truck.recipe.Set("changed", changed + 1);
  SaveTruck(call, call.UserId(), truck);
  return ActionAnswer(call, player, truck);
}

// The configured mode decides between two ways: currency finishes the cooking at once, while the
// other way takes off a fixed time, a limited number of times per recipe. Neither pays out the
// prizes; RedeemRecipe still has to be called.
Json SpeedUpRecipe(Call& call, const Json& request) {
  Truck truck = TruckOf(call, request, "subjectId");
  if (!Started(truck.recipe) || Complete(truck.recipe, call.Now()))
    throw Conflict("The recipe is not cooking");
  const auto& generic = Generic(call);
  Player player(call);
  const DateTime end = ReadStamp(truck.recipe["completionTime"].StringOr(""));
  if (ToLower(generic.fulFillRecipe.mode) == "currency") {
    const auto& rules = *generic.Truck(truck.id);
    const auto& unit = rules.fulfillRecipeCost[0];
    const double minutes = (end - call.Now()).TotalMinutes();
    // The unit's amount is the number of minutes that one piece of currency covers, and a part
    // counts as a whole. With 25 minutes left, an amount of 10 and a minimum cost of 5, that is
    // 2.5 rounded up to 3, and 8 in all.
    const auto units = static_cast<int64_t>(
        std::ceil(static_cast<float>(minutes) / static_cast<float>(unit.Amount())));
    Charge(player, unit, rules.fulfillRecipeMinCost + units);
    truck.recipe.Set("completionTime", Stamp(call.Now()));
  } else {
    const auto reductions = truck.recipe["videoReductions"].Int64Or(0);
    if (reductions >= generic.fulFillRecipe.maxVideoReductions)
      throw Conflict("The recipe has had its videos");
    const DateTime sooner = end - ParseDuration(Rules(call).videoReduction);
    // The end never moves into the past: with 10 minutes left and a reduction of 30, the recipe is
    // done now, not 20 minutes ago. QuickNotification uses this time as the moment it became due.
    truck.recipe.Set("completionTime", Stamp(std::max(sooner, call.Now())));
    truck.recipe.Set("videoReductions", reductions + 1);
  }
  SaveTruck(call, call.UserId(), truck);
  PushQuickNotifications(call);
  return ActionAnswer(call, player, truck);
}

/// Pays a cooked recipe once: its prizes, the truck's next recipe, and a step towards the next
/// truck.
Json RedeemRecipe(Call& call, const Json& request) {
  Truck truck = TruckOf(call, request, "truckId");
  // A second request for the same recipe fails here, because the first one replaced it with a
  // recipe that has not started.
  if (!Complete(truck.recipe, call.Now())) throw Conflict("The recipe is not ready");
  Player player(call);
  // The prizes come from the recipe's own copy, not from today's configuration. Types other than
  // those below are passed over.
  for (const auto& prize : truck.recipe["prizes"].Items()) {
    const std::string type = ToLower(prize["type"].StringOr(""));
    const int64_t value = prize["value"].Int64Or(0);
    if (type == "xp") {
      player.AddExperience(value);
    } else if (type == "coins" || type == "tokens") {
      player.Add(type, value);
    } else if (type == "foodtruckingredient") {
      player.Add(IngredientKey(prize["ingredientId"].StringOr("")), value);
    }
  }
  // Must run before the recipe is replaced, since it looks up the type that the truck holds. The
  // chest points are not copied into the recipe, so they follow the current configuration, and are
  // 0 if the template is gone.
  const RecipeTemplate* cooked = TemplateOf(call, truck);
  const int chestPoints = cooked ? cooked->chestPoints : 0;
  // Raised before NextRecipe uses it: after the first redemption the search starts at index 1, not
  // again at 0.
  ++truck.recipesDone;
  truck.recipe = NextRecipe(call, truck, truck.recipesDone);
  SaveTruck(call, call.UserId(), truck);
  const auto& generic = Generic(call);
  const int index = generic.IndexOf(truck.id);
  Json next = Json::Object({{"_id", ""}});
  if (index + 1 < generic.foodTrucks.Count()) {
    Truck following = LoadTruck(call, call.UserId(), generic.foodTrucks[index + 1].id);
    // Only a locked truck counts. If it needs 3, the third redemption here makes it Unlocked, and
    // its count stays there from then on.
    if (following.status == kLocked) {
      ++following.unlockCount;
      if (following.unlockCount >= generic.foodTrucks[index + 1].unlockCount)
        following.status = std::string(kUnlocked);
      SaveTruck(call, call.UserId(), following);
    }
    next = following.ToClient(call.Now());
  }
  Json chest = club_chest::AddTeamEventV2Points(call, call.UserId(), chestPoints);
  // Without a result from the club chest, the client still gets the usual shape, with no booster
  // and no points.
  if (chest.IsNull()) chest = Json::Object({{"booster", false}, {"points", 0}});
  PushQuickNotifications(call);
  return Json::Object({{"success", true},
                       {"nextTruck", next},
                       {"recipe", truck.recipe},
                       {"teamEventV2Points", chest},
                       {"userTransaction", player.Transaction()}});
}

Json DropIngredient(Call& call, const Json& request) {
  const std::string id = IdOf(request["ingredientId"], "ingredientId");
  // Reduces the id to its short form without the "ingredients." prefix, which is what the
  // configuration check and the answer use.
  const std::string shortId = Replace(IngredientKey(id), "ingredients.", "");
  if (!Generic(call).IsIngredient(shortId)) throw NotFound("There is no such ingredient");
  const int64_t quantity = WholeNumberIn(request["quantity"], "quantity", 1, kMaxDrop, 0);
  if (quantity < 1) throw BadRequest("quantity is a number of ingredients to drop");
  Player player(call);
  // Holding fewer than asked drops none at all, and answers success false instead of an error.
  if (!player.CanAfford(IngredientKey(shortId), quantity))
    return Json::Object({{"success", false}, {"ingredients", Json::Array()}});
  player.Add(IngredientKey(shortId), -quantity);
  return Json::Object(
      {{"success", true},
       {"ingredients",
        Json::Array({Json::Object(
            {{"_id", shortId}, {"quantity", player.Balance(IngredientKey(shortId))}})})},
       {"userTransaction", player.Transaction()}});
}

// --- What the tables give ---

struct Drops {
  // Entries of an ingredient id and a quantity. An empty id with a negative quantity is a signal
  // instead: -1 for nothing gained, -2 for a full storage.
  Json gained = Json::Array();
  int64_t before = 0;
  int64_t after = 0;
};

/// The table's ingredients and how many a win gives.
struct TableIngredients {
  List<std::string> ingredients;
  int max = 0;
};

// An unknown table gives an empty result, which the callers take as a table without ingredients.
// Ids that the food truck's configuration does not know are left out, so a win cannot credit them.
TableIngredients IngredientsOf(Call& call, const std::string& tableId) {
  TableIngredients table;
  const ConfigObject* object = call.Configs().Find("table", tableId);
  if (!object) return table;
  const Json& ingredients = object->content["foodTruckIngredients"];
  table.max = static_cast<int>(ingredients["max"].Int64Or(0));
  for (const auto& id : ingredients["ingredients"].Items()) {
    const std::string shortId = id.StringOr("");
    if (Generic(call).IsIngredient(shortId)) table.ingredients.Add(shortId);
  }
  return table;
}

Json Sentinel() { return Json::Array({Json::Object({{"_id", ""}, {"quantity", -1}})}); }

/// A win gives one to `max` ingredients of the table, a draw `drawDrops`; a full storage gives
/// nothing.
void GiveIngredients(Call& call, const MatchReport& match, Json& answer) {
  // Other outcomes leave the answer without the "foodTruckIngredients" field.
  if (match.outcome != MatchOutcome::Won && match.outcome != MatchOutcome::Draw) return;
  const auto table = IngredientsOf(call, match.stakes.tableId);
  if (table.ingredients.IsEmpty() || table.max < 1) return;
  Player player(call);
  const auto& generic = Generic(call);
  const int64_t capacity = Rules(call).storageCapacity;
  Drops drops;
  drops.before = StorageTotal(player, generic);
  drops.after = drops.before;
  if (drops.before >= capacity) {
    drops.gained = Json::Array({Json::Object({{"_id", ""}, {"quantity", -2}})});
  } else {
    Random random(Random::Shared().NextBits());
    // The upper bound is exclusive, so a max of 3 gives 1, 2 or 3.
    int count =
        match.outcome == MatchOutcome::Won ? random.Next(1, table.max + 1) : Rules(call).drawDrops;
    // Cuts the gain to the room left: with a capacity of 50 and 48 stored, a roll of 4 gives 2.
    count = static_cast<int>(std::min<int64_t>(count, capacity - drops.before));
    // Each piece is drawn on its own, so an ingredient can come up repeatedly; the map merges
    // these into one entry with its quantity.
    OrderedMap<std::string, int64_t> given;
    for (int i = 0; i < count; ++i)
      given[table.ingredients[random.Next(table.ingredients.Count())]] += 1;
    for (const auto& [id, quantity] : given) {
      player.Add(IngredientKey(id), quantity);
      drops.gained.Add(Json::Object({{"_id", id}, {"quantity", quantity}}));
    }
    drops.after = drops.before + count;
    // A draw can be configured to give nothing, and the client then gets the -1 entry in place of
    // an empty list.
    if (drops.gained.Count() == 0) drops.gained = Sentinel();
    // The new ingredients may complete a recipe, and noting it now records the match's end as the
    // moment, not the next time the hint is made.
    if (count > 0) NoteRecipesAtHand(call, call.UserId());
  }
  answer.Set("foodTruckIngredients", Json::Object({{"gained", drops.gained},
                                                   {"storageBefore", drops.before},
                                                   {"storageAfter", drops.after}}));
}

/// The start tells nothing in advance: what a match gives comes with its end, which knows the
/// storage.
void AnnounceIngredients(Call& call, const MatchReport& match, Json& answer) {
  if (IngredientsOf(call, match.stakes.tableId).ingredients.IsEmpty()) return;
  Player player(call);
  const int64_t total = StorageTotal(player, Generic(call));
  answer.Set(
      "foodTruckIngredients",
      Json::Object({{"gained", Sentinel()}, {"storageBefore", total}, {"storageAfter", total}}));
}

// --- The home's hint ---

/// An open truck's recipe, not yet started, whose ingredients are all in the storage.
bool AtHand(Player& player, const Truck& truck) {
  // Each recipe is judged against the whole storage, so two trucks can both be at hand with
  // ingredients that suffice for only one. A recipe without ingredients counts as at hand.
  return truck.status == kReady && !truck.recipe.IsNull() && !Started(truck.recipe) &&
         truck.recipe["ingredients"].Items().All([&](const Json& ingredient) {
           return player.CanAfford(IngredientKey(ingredient["_id"].StringOr("")),
                                   ingredient["quantity"].Int64Or(0));
         });
}

// Sums up the street in one notification. A cooked recipe outranks one that could be started,
// which outranks one still cooking. With one cooked and two startable, the type is "recipeReady"
// and the count 3.
Json QuickNotification(Call& call, const std::string& userId) {
  // Must come before the street is read, so that every truck found at hand below has a stamp in
  // atHandSince.
  NoteRecipesAtHand(call, userId);
  int toDo = 0, ready = 0;
  // Each of the counted ones is due since it came about, the first of them counting.
  DateTime earliest = DateTime::MaxValue(), firstDue = DateTime::MaxValue();
  Player player(call, userId);
  for (const auto& truck : Street(call, userId)) {
    // Uses the stored status: trucks not yet opened have nothing to cook, even when they already
    // hold a recipe.
    if (truck.recipe.IsNull() || truck.status != kReady) continue;
    const DateTime completion = ReadStamp(truck.recipe["completionTime"].StringOr(""));
    if (Complete(truck.recipe, call.Now())) {
      ++ready;
      firstDue = std::min(firstDue, completion);
    } else if (Started(truck.recipe)) {
      earliest = std::min(earliest, completion);
    } else if (AtHand(player, truck)) {
      ++toDo;
      firstDue = std::min(firstDue, ReadStamp(truck.atHandSince));
    }
  }
  const std::string type = ready > 0                          ? "recipeReady"
                           : toDo > 0                         ? "recipeToDo"
                           : earliest != DateTime::MaxValue() ? "recipeInProgress"
                                                              : "empty";
  const int count = ready + toDo;
  // A recipe still cooking counts from the moment it is done.
  const DateTime scheduled = count > 0                          ? std::min(firstDue, call.Now())
                             : earliest != DateTime::MaxValue() ? earliest
                                                                : call.Now();
  const Json data = Json::Object({{"unlocked", false}, {"type", type}});
  // However many recipes are cooking, they count as 1 when nothing else is due, scheduled for the
  // first to finish.
  return Json::Object(
      {{"type", "FoodTruck"},
       {"notification",
        Json::Object({{"count", count == 0 && type == "recipeInProgress" ? 1 : count},
                      {"scheduled", Stamp(scheduled)},
                      {"data", data.ToString()}})}});
}

// --- Instant builds ---

/// "foodtruck_instant_<truck>" makes a truck that may be built ready to open at once.
void InstantBuild(Call& call, PurchaseGrant& grant) {
  // Works for the purchase's player, who is not taken from the call. Purchases that belong to no
  // truck pass through without effect.
  for (const auto& rules : Generic(call).foodTrucks) {
    if (rules.instantBuildPurchasable.empty() ||
        rules.instantBuildPurchasable != grant.purchasable.id)
      continue;
    Prepare(call, grant.player.Id());
    Truck truck = LoadTruck(call, grant.player.Id(), rules.id);
    // Locked, opened and never-built first trucks are left as they are, so a grant cannot set an
    // open truck back.
    if (truck.status != kUnlocked && truck.status != kBuilding) continue;
    // The status is Building even though the work is over, because Status derives ReadyToOpen from
    // that word together with the equal stamps below.
    truck.status = std::string(kBuilding);
    truck.unlockStart = truck.unlockTime = Stamp(call.Now());
    SaveTruck(call, grant.player.Id(), truck);
  }
}

// Answers whether the purchase makes sense for the caller now. A build that has run out reads as
// ReadyToOpen and gives false, as there is nothing left to speed up. Purchasables tied to no truck
// give true, since this hook has no say in them.
bool MayBuildAtOnce(Call& call, const PurchasableConfig& purchasable) {
  for (const auto& rules : Generic(call).foodTrucks) {
    if (rules.instantBuildPurchasable != purchasable.id) continue;
    Prepare(call, call.UserId());
    const auto status = LoadTruck(call, call.UserId(), rules.id).Status(call.Now());
    return status == kUnlocked || status == kBuilding;
  }
  return true;
}

}  // namespace

namespace food_truck {

// Common ingredients come first, then those of every recipe configured for the open trucks, not
// just the ones on offer. The Contains check keeps each id from being added again by a later
// recipe.
List<std::string> UnlockedIngredients(Call& call, const std::string& userId) {
  List<std::string> unlocked;
  const auto& generic = Generic(call);
  for (const auto& ingredient : generic.ingredients) {
    if (generic.RarityOf(ingredient.id) == "common") unlocked.Add(ingredient.id);
  }
  for (const auto& truck : Street(call, userId)) {
    if (truck.status != kReady) continue;
    const auto* recipes = Rules(call).RecipesOf(truck.id);
    if (!recipes) continue;
    for (const auto& recipe : *recipes) {
      for (const auto& ingredient : recipe.ingredients.Items()) {
        const std::string id = ingredient["_id"].StringOr("");
        if (!unlocked.Contains(id)) unlocked.Add(id);
      }
    }
  }
  return unlocked;
}

}  // namespace food_truck

// Keeps atHandSince in step with AtHand: set when a recipe becomes possible, cleared when it no
// longer is or has been started.
void NoteRecipesAtHand(Call& call, const std::string& userId) {
  Player player(call, userId);
  for (auto& truck : Street(call, userId)) {
    const bool atHand = AtHand(player, truck);
    // Skips trucks whose state has not flipped. This spares a write and, above all, keeps the
    // original moment while a recipe stays at hand.
    if (atHand == !truck.atHandSince.empty()) continue;
    truck.atHandSince = atHand ? Stamp(call.Now()) : "";
    SaveTruck(call, userId, truck);
  }
}

// Registers all of the above with the server. The configurations named here are what Generic and
// Rules read.
void InstallFoodTruck(ServerBuilder& server) {
  server.Config<GenericRules>("foodTruckGeneric");
  server.Config<ServerRules>("foodTruckRules");
  // The second step alters the table that the first creates, so their order matters; its empty
  // default leaves existing rows with no recipe noted as at hand. The primary key is what the ON
  // CONFLICT clause of SaveTruck relies on, and the cascade removes a player's trucks with the
  // account.
  server.Schema("foodTruck", {R"(
    CREATE TABLE food_truck_trucks(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      truck_id TEXT NOT NULL,
      status TEXT NOT NULL,
      unlock_count INTEGER NOT NULL,
      unlock_start TEXT NOT NULL,
      unlock_time TEXT NOT NULL,
      recipes_done INTEGER NOT NULL,
      recipe TEXT,
      PRIMARY KEY(user_id, truck_id));
  )",
                              "ALTER TABLE food_truck_trucks ADD COLUMN at_hand_since TEXT NOT "
                              "NULL DEFAULT ''"});
  server.Rpc("FoodTruck_GetStatus", GetStatus);
  server.Rpc("FoodTruck_OpenTruck", OpenTruck);
  server.Rpc("FoodTruck_BuildTruck", BuildTruck);
  server.Rpc("FoodTruck_StartRecipe", StartRecipe);
  server.Rpc("FoodTruck_ChangeRecipe", ChangeRecipe);
  server.Rpc("FoodTruck_SpeedUpRecipe", SpeedUpRecipe);
  server.Rpc("FoodTruck_RedeemRecipe", RedeemRecipe);
  server.Rpc("FoodTruck_DropIngredient", DropIngredient);
  // The lists are shared with other features, so entries are appended and those already there stay
  // in front.
  server.Use<MatchHooks>().started.push_back(AnnounceIngredients);
  server.Use<MatchHooks>().ended.push_back(GiveIngredients);
  server.Use<QuickNotifications>().makers.push_back(QuickNotification);
  // The check belongs to the start of a purchase and the build to its grant; InstantBuild tests
  // the status again because the truck may have changed in between.
  server.Use<PurchaseHooks>().starting.push_back(MayBuildAtOnce);
  server.Use<PurchaseHooks>().granted.push_back(InstantBuild);
  InstallFoodTruckMarket(server);
  InstallIngredientRequests(server);
}

}  // namespace tresk::server
