#pragma once

#include "platform/engine/application/app_builder.h"

// The food truck: trucks and recipes, the ingredients and their storage, the market and its
// assistant, and the club's requests.
namespace tresk::food_truck {

void Install(AppBuilder& app);

}  // namespace tresk::food_truck
