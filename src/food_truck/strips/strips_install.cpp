#include "food_truck/strips/strips_install.h"

#include "food_truck/strips/ingredient_cell.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "store/currency_gain/currency_gained_animations_controller.h"

namespace tresk::food_truck {

void InstallIngredients(AppBuilder& app) {
  data::AddPrizeKind<FoodTruckIngredientPrize>(app, FoodTruckIngredientPrize::kKey);
  data::AddPrizeKind<FoodTruckRandomIngredientPrize>(app, FoodTruckRandomIngredientPrize::kKey);
  data::AddPrizeKind<FoodTruckRaceIngredientPrize>(app, FoodTruckRaceIngredientPrize::kKey);
  store::AddPrizeTemplate(app, FoodTruckIngredientPrize::kKey, BuildIngredientPrizeTile);
  store::AddPrizeTemplate(app, FoodTruckRandomIngredientPrize::kKey,
                          BuildRandomIngredientPrizeTile);
  store::AddPrizeTemplate(app, FoodTruckRaceIngredientPrize::kKey, BuildRaceIngredientPrizeTile);
  app.Add(store::CurrencyGainTemplate{ui::CurrencyType::FoodTruckIngredient, BuildIngredientGain});
}

}  // namespace tresk::food_truck
