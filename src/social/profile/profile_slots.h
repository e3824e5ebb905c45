#pragma once

#include "navigation/slots.h"

namespace tresk::social {

// The player's own profile ("NewProfile") and the older "ProfilePopup". `build` furnishes an empty
// column of the panel and also gets the panel; a filler of its own is connected with
// `navigation::ConnectFiller(panel, filler)`, so that it fills whenever the profile does.
enum class ProfileSlot {
  /// Under the statistics, top to bottom: the buttons that link and unlink a social account; the
  /// invitation to the game.
  Account,
  /// Under the account: a way to the help desk.
  Help,
  /// The older popup's sign-in group.
  OlderPopupLogin,
  /// In a player's popup ("NewUserProfilePopup"), the club's row before its name: the club's
  /// emblem, which hands the popup's filler how it fills (`ProfilePopupFiller::emblemFiller`).
  ClubEmblem,
};
using ProfilePart = navigation::Slot<ProfileSlot, Node>;

}  // namespace tresk::social
