#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::minigames {

/// The hub and every minigame of this folder.
void Install(AppBuilder& app);

}  // namespace tresk::minigames
