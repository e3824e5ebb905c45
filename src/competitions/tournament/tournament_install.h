#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

/// The tournament's controller, screens, popups and authority.
void InstallTournament(AppBuilder& app);

}  // namespace tresk::competitions
