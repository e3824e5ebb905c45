#include "progression/install.h"

#include "progression/missions/missions_install.h"
#include "progression/season_pass/season_pass_install.h"

namespace tresk::progression {

void Install(AppBuilder& app) {
  InstallMissions(app);
  InstallSeasonPass(app);
  // TODO(progression): install the adventure and the super mission here, each from its folder.
}

}  // namespace tresk::progression
