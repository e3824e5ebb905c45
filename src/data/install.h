#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::data {

/// The remote configuration, the table catalogue, and the services that mirror the player's state.
void Install(AppBuilder& app);

}  // namespace tresk::data
