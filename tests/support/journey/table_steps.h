#pragma once

#include <string>

#include "support/journey/player.h"

namespace tresk {

/// Plays out the hand of the table the player sits at, leaves it for `panel`, and lets that panel
/// settle for `seconds`, closing the popup of a chooser's table that a win may have opened.
/// Whether the hand was won.
bool PlayTheHandAndLeaveTo(Player& player, const std::string& panel, double seconds);

}  // namespace tresk
