#pragma once

#include "platform/engine/scene/component.h"
#include "social/achievements/statistics_pushes.h"

namespace tresk::social {

/// Tells the outside analytics of each achievement that the player unlocks, once: each push of
/// the statistics is compared with the player as the one before left her.
class AchievementAnalytics : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  StatisticsPushes pushes_;
};

}  // namespace tresk::social
