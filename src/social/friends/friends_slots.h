#pragma once

#include "navigation/slots.h"

// The named places of the friends' screens, which the features fill from their own `Install`.
// `build` gets the place and the panel, whose filler ("FriendsPanel"'s `FriendsPanelFiller`, the
// balloon's `FriendBalloonContextMenuFiller`) shows or hides what it is handed.
namespace tresk::social {

enum class FriendsSlot {
  /// "FriendsPanel"'s search row, after its buttons: the gift shop (`giftButton`).
  Search,
  /// A player's balloon ("FriendBalloonPanel"), between Remove and Block: the gift (`gift`).
  Balloon,
};
using FriendsButton = navigation::Slot<FriendsSlot, Node>;

}  // namespace tresk::social
