#pragma once

#include "platform/engine/application/app_builder.h"

namespace tresk::social {

/// The trophy prize and its tile, and the balloon of a trophy's description.
void InstallTrophies(AppBuilder& app);

}  // namespace tresk::social
