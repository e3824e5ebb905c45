#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::club_wars {

/// The team war: its controller, its screens and its authority.
void InstallTeamWar(AppBuilder& app);

}  // namespace tresk::club_wars
