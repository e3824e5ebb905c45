#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::ftue {

/// Teaches the driver's `home` the tutorial question of a newcomer: it refuses, and plays the
/// first match that follows through to its chest, so that a fresh profile arrives at home.
void AddFirstRunAnswers(AppBuilder& app);

}  // namespace tresk::ftue
