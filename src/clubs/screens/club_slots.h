#pragma once

#include "navigation/slots.h"

// The named places of the club's screens, which the features fill from their own `Install`.
// `build` gets the place and the object of the place's filler: "TeamMainPanel"'s for its bar,
// menu and pages, and the chat page's (`TeamChatFiller`) for the chat's row.
namespace tresk::clubs {

enum class ClubSlot {
  /// "TeamMainPanel"'s bar, left to right after the club's own tools (the challenge, the menu,
  /// the bulletin board) and before Donate: the wars' buttons.
  Toolbar,
  /// The club's menu ("TeamMenuBalloon"), top to bottom after the event settings and the editor.
  Menu,
  /// The club chat's field row, left to right after Donate: the gift shop (`giftShopButton`).
  ChatInput,
  /// The "team_divisions" page (the Divisions tab): the club divisions, their round and
  /// leaderboard. While nothing fills it, it says they are coming.
  Divisions,
};
using ClubButton = navigation::Slot<ClubSlot, Node>;

}  // namespace tresk::clubs
