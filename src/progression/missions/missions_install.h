#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::progression {

/// The ladders of milestones, their missions and the views around them.
void InstallMissions(AppBuilder& app);

}  // namespace tresk::progression
