#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::progression {

/// The super table: its event, panel, popups, chest panel and the stars at the match's end.
void InstallSuperMission(AppBuilder& app);

}  // namespace tresk::progression
