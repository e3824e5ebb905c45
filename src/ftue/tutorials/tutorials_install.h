#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::ftue {

/// The tutorials, their tables' joins and prizes, the tutorial question and its popups.
void InstallTutorials(AppBuilder& app);

}  // namespace tresk::ftue
