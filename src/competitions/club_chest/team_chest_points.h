#pragma once

#include "cloud/records/match_records.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::competitions {

/// Tells of club chest points as they are earned, after a match, a redeemed recipe or the
/// tournament's chest: `ServiceLocator::TeamChestV2PointsAnimationController()`.
class TeamChestV2PointsAnimationController : public SharedAsset {
 public:
  /// Nothing for no points, or while the club chest is out of service.
  void RaiseTeamChestPointsGainedEvent(const Optional<cloud::TeamChestV2Points>& points);
  void RaiseTeamChestPointsGainedEvent(const cloud::TeamChestV2Points& points) {
    RaiseTeamChestPointsGainedEvent(Optional<cloud::TeamChestV2Points>(points));
  }

  Event<cloud::TeamChestV2Points> onTeamChestPointsGained;
};

}  // namespace tresk::competitions

TRESK_LOCATED(TeamChestV2PointsAnimationController,
              competitions::TeamChestV2PointsAnimationController)
