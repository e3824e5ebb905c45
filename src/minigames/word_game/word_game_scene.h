#pragma once

#include "platform/engine/application/app_builder.h"

namespace tresk::minigames {

/// The word game's screen and its popups, which share one scene.
void InstallWordGameScreens(AppBuilder& app);
void BuildNewWordVideoReward(Node popup);

}  // namespace tresk::minigames
