#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::match {

/// Teaches the driver to play, by taps: "move", "hand" and "match". At each of the player's turns
/// they fail unless every card is shown where the rules have it.
void AddMatchCommands(AppBuilder& app);

}  // namespace tresk::match
