/*
 * Passes the one app builder to the four feature installers in turn: missions, then the season
 * pass, super mission and adventure.
 */
#include "progression/install.h"

#include "progression/adventure/adventure_install.h"
#include "progression/missions/missions_install.h"
#include "progression/season_pass/season_pass_install.h"
#include "progression/super_mission/super_mission_install.h"

namespace tresk::progression {

void Install(AppBuilder& app) {
  InstallMissions(app);
  InstallSeasonPass(app);
  InstallSuperMission(app);
  InstallAdventure(app);
}

}  // namespace tresk::progression
