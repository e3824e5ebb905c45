#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::competitions {

/// The club chest's controller, its panel and popups, its button on the club and the points
/// that a match's end shows.
void InstallClubChest(AppBuilder& app);

}  // namespace tresk::competitions
