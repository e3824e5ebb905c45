#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::minigames {

/// The older dig: its controller, its authority and its screens.
void InstallZarovAzar(AppBuilder& app);

}  // namespace tresk::minigames
