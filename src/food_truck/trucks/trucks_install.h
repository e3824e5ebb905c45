#pragma once

#include "platform/engine/application/app_builder.h"

namespace tresk::food_truck {

/// The truck screen, its popups, the home's button and the screen's tutorial.
void InstallTrucks(AppBuilder& app);

}  // namespace tresk::food_truck
