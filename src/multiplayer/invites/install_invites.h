#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::multiplayer {

/// The listener of received challenges and the two invite popups.
void InstallInvites(AppBuilder& app);

}  // namespace tresk::multiplayer
