/*
 * Announces earned chest points to its listeners unless the clubs configuration has deactivated
 * the chest.
 */
#include "competitions/club_chest/team_chest_points.h"

#include "clubs/model/team_config.h"
#include "data/config/tresk_config.h"

namespace tresk::competitions {

void TeamChestV2PointsAnimationController::RaiseTeamChestPointsGainedEvent(
    const Optional<cloud::TeamChestV2Points>& points) {
  const auto config = data::RemoteConfig();
  const auto clubs = config ? config->SyncTreskClubsConfig() : nullptr;
  // A configuration that is not there blocks nothing: only an explicit deactivation keeps the
  // points from being told.
  if (clubs && clubs->deactivatedBlocks && clubs->deactivatedBlocks->ChestTeam()) return;
  if (!points || points->points <= 0) return;
  onTeamChestPointsGained.RaiseGuarded(*points);
}

}  // namespace tresk::competitions
