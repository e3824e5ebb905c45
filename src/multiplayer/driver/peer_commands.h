#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::multiplayer {

/// Lets a journey speak for the device as a faulty or foreign peer would: the current match's id,
/// and raw messages to any match.
void AddPeerCommands(AppBuilder& app);

}  // namespace tresk::multiplayer
