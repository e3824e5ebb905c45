#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::tombola {

/// The tombola's draws; each part of the folder adds itself here.
void Install(AppBuilder& app);

}  // namespace tresk::tombola
