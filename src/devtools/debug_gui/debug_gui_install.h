#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::devtools {

/// The developer layer over every screen, its windows and the testers' panel.
void InstallDebugGUI(AppBuilder& app);

}  // namespace tresk::devtools
