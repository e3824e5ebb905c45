/*
 * Passes one builder through each progression feature's installer in turn.
 */
#include "server/progression/progression.h"

#include "server/progression/adventure.h"
#include "server/progression/milestones.h"
#include "server/progression/season_pass.h"
#include "server/progression/super_mission.h"

namespace tresk::server {

void InstallProgression(ServerBuilder& server) {
  // This call's order matters to the `ended` list: CountMatch is appended before the super
  // mission's CountWin.
  InstallSeasonPass(server);
  InstallSuperMission(server);
  InstallMilestones(server);
  InstallAdventure(server);
}

}  // namespace tresk::server
