#pragma once

namespace tresk {
class Container;
}

namespace tresk::cloud {

/// Binds what a player's badge shows of them: their looks from their record, kept live for the
/// signed-in player.
void BindBadgePlayers(Container& container);

}  // namespace tresk::cloud
