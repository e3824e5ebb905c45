#pragma once

namespace tresk {
class AppBuilder;
class Driver;
}  // namespace tresk

namespace tresk::match {

/// Teaches the driver to play, by taps: "move", "hand" and "match". At each of the player's turns
/// they fail unless every card is shown where the rules have it.
void AddMatchCommands(AppBuilder& app);

/// Taps that row of the choice of captures once it is in. Its list shows two rows and a part of a
/// third: a row out of its view is first dragged into it, as a player would.
void TapCapture(Driver& driver, int row);

}  // namespace tresk::match
