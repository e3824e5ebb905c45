#pragma once

#include "platform/base/ref.h"
#include "platform/engine/scene/component.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::social {

/// Tells the outside analytics of each achievement that the player unlocks, once. The
/// statistics come by a push of their own, after the answers that change them, so each push is
/// compared with the player as the one before left her.
class AchievementAnalytics : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStatisticsUpdated();

  Ref<data::TreskUser> seen_;
};

}  // namespace tresk::social
