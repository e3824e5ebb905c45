#pragma once

#include "support/journey/player.h"

// What the journeys of an account's sign-in and sign-out share: the profile's end, where both are.
namespace tresk::account_journeys {

/// The profile, scrolled to its end, where the account's sign-in and sign-out are.
inline void OpenProfileAtTheBottom(Player& player) {
  player.Do("open NewProfile");
  player.WaitFor("NewProfile");
  player.Step(1);
  player.Drag("Content", 0, 1200);
  player.Step(1);
}

/// From the profile's end, signs in with the social account that the device's stand-in answers
/// with (`sdk social-login` set before): the game starts again in place, at home.
inline void SignInFromTheProfile(Player& player) {
  OpenProfileAtTheBottom(player);
  player.WaitFor("Login/FacebookLogin");
  player.Step(1);
  player.Tap("Login/FacebookLogin");
  player.Tap("SystemDialog/Accept");
  player.Step(5);
  player.WaitFor("New Home/TeamButton");
}

/// From the profile's end, signs out: the game starts again in place, at home, with the device's
/// guest.
inline void SignOutFromTheProfile(Player& player) {
  OpenProfileAtTheBottom(player);
  player.WaitFor("Linked/Logout");
  player.Step(1);
  player.Tap("Linked/Logout");
  player.Step(5);
  player.WaitFor("New Home/TeamButton");
}

}  // namespace tresk::account_journeys
