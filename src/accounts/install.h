#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::accounts {

/// The services that sign the player in. They need no screen.
void InstallServices(AppBuilder& app);
/// Those, and the steps that the accounts add to the start-up.
void Install(AppBuilder& app);

}  // namespace tresk::accounts
