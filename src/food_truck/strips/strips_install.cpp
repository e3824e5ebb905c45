/*
 * Registers the ingredient prizes with their tiles and gain flight, the strip under the chooser's
 * table, the ingredients popup and the end-of-match strip. It also carries a match's promised
 * ingredients from its start to its end: Started parses the start's answer into one shared record,
 * and Settled reads that record when the match is over.
 */
#include "food_truck/strips/strips_install.h"

#include "food_truck/strips/ingredient_cell.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "food_truck/strips/ingredient_strips.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_scene.h"
#include "match/end_game/end_game_ui.h"
#include "match/match_extension.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/static.h"
#include "store/currency_gain/currency_gained_animations_controller.h"

namespace tresk::food_truck {
namespace {

/// What the start of the current match promised for a win.
struct Promised {
  // Empty unless the last start's answer had something to show; Settled takes that emptiness as
  // its cue to read the end's answer.
  Optional<FoodTruckEndMatchIngredients> ingredients;
};

// Anything but a JSON object gives no record at all, which is distinct from a record with nothing
// in it.
Optional<FoodTruckEndMatchIngredients> Read(const Json& json) {
  if (!json.IsObject()) return {};
  return FromJsonValue<FoodTruckEndMatchIngredients>(json);
}

void Started(const cloud::TreskStartMatchResult* result) {
  auto& promised = Singleton<Promised>().ingredients;
  // Cleared before the null check, so that a start without a result cannot leave the promise of
  // the match before.
  promised.Reset();
  if (!result) return;
  const auto read = Read(result->foodTruckIngredients);
  if (read && !read->Nothing()) promised = read;
}

/// The strip shows the start's promise when the player won, and else what the end's answer gave.
void Settled(match::EndGameUI& screen, const match::SettledMatch& match) {
  try {
    // Inactive nodes are searched too, so a strip that is still hidden is found.
    const auto strip =
        screen.GetNode().GetInChildren<FoodTruckEndMatchIngredientsFiller>(Inactive::Include);
    if (!strip) return;
    const auto& promised = Singleton<Promised>().ingredients;
    if (promised) {
      // With a promise and a lost match, Fill is not called.
      if (match.won) strip->Fill(promised);
    } else {
      strip->Fill(Read(match.response.foodTruckIngredients));
    }
  } catch (const std::exception& error) {
    ServiceLocator::Log()->Error("[FoodTruck] Cannot show the match's ingredients: {0}",
                                 error.what());
  }
}

}  // namespace

void InstallIngredients(AppBuilder& app) {
  data::AddPrizeKind<FoodTruckIngredientPrize>(app, FoodTruckIngredientPrize::kKey);
  data::AddPrizeKind<FoodTruckRandomIngredientPrize>(app, FoodTruckRandomIngredientPrize::kKey);
  data::AddPrizeKind<FoodTruckRaceIngredientPrize>(app, FoodTruckRaceIngredientPrize::kKey);
  store::AddPrizeTemplate(app, FoodTruckIngredientPrize::kKey, BuildIngredientPrizeTile);
  store::AddPrizeTemplate(app, FoodTruckRandomIngredientPrize::kKey,
                          BuildRandomIngredientPrizeTile);
  store::AddPrizeTemplate(app, FoodTruckRaceIngredientPrize::kKey, BuildRaceIngredientPrizeTile);
  app.Add(store::CurrencyGainTemplate{ui::CurrencyType::FoodTruckIngredient, BuildIngredientGain});
  app.Add(navigation::ChooseTablePart{.slot = navigation::ChooseTableSlot::UnderTable,
                                      .build = BuildChooserStrip});
  navigation::AddPopup(app, kFoodTruckIngredientsPopup, BuildIngredientsPopup);
  app.Add(match::EndGameRow{
      .slot = match::EndGameSlot::Rows,
      .build = [](Node place, Handle<match::EndGameUI>) { BuildEndMatchStrip(place); }});
  app.Add(match::MatchExtension{.started = Started, .settled = Settled});
}

}  // namespace tresk::food_truck
