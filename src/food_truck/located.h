#pragma once

#include "foundation/services/located.h"

// The locator's getters of this folder's controllers that are not written yet. Whoever writes one
// moves its line beside the class.
namespace tresk::food_truck {
class FoodTruckController;
class FoodTruckMarketController;
}  // namespace tresk::food_truck

TRESK_LOCATED(FoodTruckController, food_truck::FoodTruckController)
TRESK_LOCATED(FoodTruckMarketController, food_truck::FoodTruckMarketController)
