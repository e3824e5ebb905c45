#pragma once

#include <cstdint>

#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::data {
class IExtendedPrize;
class TableConfig;
}  // namespace tresk::data

namespace tresk::competitions {

/// Tells of league points as they are earned: `ServiceLocator::LeaguePointsAnimationController()`.
/// League points are the coins that count towards the round: those of an online match, and the
/// coins that some features pay.
class LeaguePointsAnimationController : public SharedAsset {
 public:
  /// After a match at that table; nothing for the training and the first tables.
  void RaiseLeaguePointsGainedEvent(const data::TableConfig& table);
  void RaiseLeaguePointsGainedEvent(int64_t value);
  /// The first coin prize, unless the leagues are out of service.
  void RaiseLeaguePointsGainedEvent(const List<Ref<data::IExtendedPrize>>& prizes);

  Event<int64_t> onLeaguePointsGained;
};

}  // namespace tresk::competitions

TRESK_LOCATED(LeaguePointsAnimationController, competitions::LeaguePointsAnimationController)
