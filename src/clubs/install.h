#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::clubs {

/// Clubs: the server's clubs service, the player's membership and the club screens.
void Install(AppBuilder& app);

}  // namespace tresk::clubs
