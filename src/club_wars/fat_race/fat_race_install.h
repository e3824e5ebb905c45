#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::club_wars {

/// The fat race's controller, screens, popups and authorities.
void InstallFatRace(AppBuilder& app);

}  // namespace tresk::club_wars
