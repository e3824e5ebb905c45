#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::monetization {

/// The chests that a received gift opens into: the friend's wrapping and the club's.
void BuildFriendGiftChest(Node node);
void BuildClubGiftChest(Node node);
/// The store's gift section under the store's list, hidden until the store shows it.
Node BuildGiftShopSection(Node list);
void BuildGiftShopPopup(Node popup);
void BuildGiftShopNotificationPopup(Node popup);

}  // namespace tresk::monetization
