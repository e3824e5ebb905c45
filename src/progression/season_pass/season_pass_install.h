#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::progression {

/// The season pass: its controller, tables, screens, home button and store area.
void InstallSeasonPass(AppBuilder& app);

}  // namespace tresk::progression
