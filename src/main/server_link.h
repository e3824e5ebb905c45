#pragma once

namespace tresk {

class AppBuilder;

/// Gives the game its server: the one at the setting "server.url", or else a built-in one that
/// keeps its data in the profile and takes further configuration from the setting "server.config".
/// Adds the commands by which `tresk_drive` makes calls go wrong.
void InstallServerLink(AppBuilder& app);

}  // namespace tresk
