#pragma once

#include "platform/engine/application/launch.h"

namespace tresk {

/// The `Install` of every folder of the game, lower floors first.
std::span<const InstallFunction> InstalledFolders();

}  // namespace tresk
