#pragma once

namespace tresk {
class Node;
}

namespace tresk::social {

/// The home's button "Friends", which opens the friends panel and counts the friends who wrote
/// messages that the player has not read.
void BuildFriendsButton(Node parent);

}  // namespace tresk::social
