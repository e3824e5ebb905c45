#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::minigames {

/// The word game: its screens, its badge, and the letters that the end of a match shows.
void InstallWordGame(AppBuilder& app);

}  // namespace tresk::minigames
