#pragma once

#include "platform/engine/scene/node.h"

namespace tresk {
class AppBuilder;
}

namespace tresk::monetization {

/// The popup of a broadcast with rewards, and the way of scene events to redeem a reward by id.
void InstallRewards(AppBuilder& app);
/// The popup; a broadcast's row opens it with a `RewardNotificationPopupContext`.
void BuildRewardBroadcastNotificationPopup(Node popup);

}  // namespace tresk::monetization
