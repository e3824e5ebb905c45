#include "food_truck/trucks/trucks_install.h"

#include "food_truck/food_truck_controller.h"
#include "food_truck/trucks/truck_views.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "store/top_bar/top_bar.h"

namespace tresk::food_truck {

void InstallTrucks(AppBuilder& app) {
  navigation::AddScreen(app, kFoodTruckPanel, BuildFoodTruckPanel,
                        {.provider = navigation::ProviderOf<FoodTruckController>()});
  // A served dish pays on the street.
  store::ShowGainsOn(app, kFoodTruckPanel);
  navigation::AddPopup(app, kChangeRecipePopup, BuildChangeRecipePopup);
  navigation::AddPopup(app, kSpeedUpPanel, BuildSpeedUpPanel);
  navigation::AddPopup(app, kFoodTruckTutorialPopup, BuildFoodTruckTutorialPopup);
  // Above the minigames' button: where the right column runs down to the club's row, as under
  // the season pass's card, its hint's bubble finds room between Play's name and the club's.
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::Right, .order = 15, .build = BuildFoodTruckHomeButton});
  app.Add(ftue::CatalogueHint{
      // It tells of each recipe to cook, not of the feature once: a visit does not end it.
      .entry = {.name = "HintId_FoodTruck",
                .priority = 38,
                .type = kFoodTruckHintType,
                .ignoreSeenBalloon = true},
      .condition = []() -> Handle<ICondition> { return Shared<FoodTruckHintBalloonCondition>(); }});
}

}  // namespace tresk::food_truck
