#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::club_wars {

/// The club wars: the medieval war, its gems and the intermediate prizes that the wars share.
void Install(AppBuilder& app);

}  // namespace tresk::club_wars
