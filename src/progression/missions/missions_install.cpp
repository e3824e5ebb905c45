#include "progression/missions/missions_install.h"

#include "platform/engine/application/app_builder.h"
#include "progression/missions/milestones_util.h"

namespace tresk::progression {

void InstallMissions(AppBuilder& app) { app.AddAsset<MilestonesUtil>(); }

}  // namespace tresk::progression
