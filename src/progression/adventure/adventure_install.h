#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::progression {

/// The adventure: its controller, the chooser's table, the map and its panels. It stays off while
/// the local `milestones` section has no window.
void InstallAdventure(AppBuilder& app);

}  // namespace tresk::progression
