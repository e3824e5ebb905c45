#pragma once

#include "platform/engine/application/app_builder.h"

namespace tresk::food_truck {

/// The ingredient prize kinds and tiles, and the flight of gained ingredients.
void InstallIngredients(AppBuilder& app);

}  // namespace tresk::food_truck
