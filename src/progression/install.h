#pragma once

namespace tresk {
class AppBuilder;
}

namespace tresk::progression {

/// The season pass, the missions and the ladders of milestones; each part of the folder adds
/// itself here.
void Install(AppBuilder& app);

}  // namespace tresk::progression
