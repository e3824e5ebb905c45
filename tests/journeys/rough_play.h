#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "platform/base/format.h"
#include "platform/base/time_span.h"
#include "support/journey/player.h"

namespace tresk {

inline constexpr char kHome[] = "New Home";
/// The stepped seconds that a start may take, its open-app unanswered a few times over.
inline constexpr int kLongestStart = 180;
/// What the network's failures log; a fault of the game's own would show otherwise.
inline constexpr const char* kNetworkFailures[] = {
    "while calling Api", "ConnectionError:", "Cannot connect", "Request timeout",
    // A screen whose data the network could not fetch opens empty, and its filler says so.
    "NO CONTEXT", "Ticket Panel V2 Filler - No Context", "No Context",
    "TournamentFiller no context",
    // The food market reloads its assistant's status when an offer or a failed load dropped it,
    // and logs so as an error.
    "Refresh context",
    // A start whose sign-in, open-app or configuration the network holds past its time, which
    // asks to try again.
    "Failed connection to server", "had no answer within"};

/// Home on top, with no question of the device's or the store's over it, which is no panel but
/// keeps home's buttons from the player's taps.
inline bool IsAtHome(Player& player) {
  const Json panels = player.Do("screen")["panels"];
  return panels.Count() > 0 && panels[panels.Count() - 1].AsString() == kHome &&
         !player.Sees("SystemDialog");
}

/// One step toward home's next popup: what stands over home is closed, or left by the back key,
/// and home, once reached, is left for the store and come back to, so that it asks its popups
/// again. A visit opens one popup at most, whose close leaves the next to the visit after it. False
/// where home was visited so since its last popup and nothing is left to do.
inline bool TowardHomesPopups(Player& player, bool& visited) {
  // The celebration of a table unlocked, which a level reached brings, stands over home as no
  // panel: home asks its next popups only at a visit after it has closed.
  if (player.Sees("UnlockTablePopup")) {
    player.Tap("UnlockTablePopup/Close");
    player.WaitUntilGone("UnlockTablePopup");
    visited = false;
    return true;
  }
  if (!IsAtHome(player)) {
    const Json panels = player.Do("screen")["panels"];
    if (panels.Count() > 1 && panels[0].AsString() == kHome) visited = false;
    if (player.CanTap("Close")) {
      player.Tap("Close");
    } else {
      player.Back();
    }
    return true;
  }
  if (visited) return false;
  // Home takes no tap while a popup of its own comes in over it, and the store is left for as a
  // player would leave for it, from home free.
  if (!player.CanTap("New Home/Play")) return true;
  visited = true;
  player.Do("open Store");
  player.Back();
  return true;
}

/// Whether `what` shows over home, past the popups of home's own that come first, one at each
/// visit of home.
inline bool SeesPastHomesPopups(Player& player, const std::string& what) {
  bool visited = false;
  for (int tries = 0; tries < 8; ++tries) {
    if (player.SeesWithin(what, tries == 0 ? 10 : 3)) return true;
    if (!TowardHomesPopups(player, visited)) return false;
    player.Step(1);
  }
  return player.Sees(what);
}

/// As someone lost would: the buttons that lead out, each a few times, and the back key. Whether
/// home was reached; a failure of the test otherwise.
inline bool ComeHome(Player& player) {
  // What a player taps to get out, before trying the back key. An invite, which only its buttons
  // close, is declined, and so are the device's question and the store's question of a purchase;
  // the table's question of which cards to take, which holds the back key, is answered with the
  // first; a round's end whose only button is Continue is continued, and a tour's only Next
  // followed; a tombola draw's end, whose only button collects, is collected, and a tournament run
  // that is lost, whose only button starts it again, is started again; a start's loading error is
  // tried again; the adventure's prize or chest on offer, which only its opening closes, is opened,
  // and a key that it gave is put in the chest's lock.
  constexpr const char* kWaysOut[] = {"ConfirmLeave",
                                      "Buttons/Leave",
                                      "Choices/Leave",
                                      "Close",
                                      "Cancel",
                                      "Buttons/Decline",
                                      "Sheet/Buttons/Decline",
                                      "Grid/Capture0",
                                      "Body/Continue",
                                      "Body/Next",
                                      "Column/Redeem",
                                      "Restart/RestartButton",
                                      "LoadingErrorPopup/Screen/Card/Body/Confirm",
                                      "Body/Prize/Prize/OpenPrize",
                                      "Body/Prize/Chest/OpenChest",
                                      "Body/Buttons/Unlock"};
  constexpr const char* kCovers[] = {"CoverFree", "CoverExtra"};
  // Counted for each button where it stands and over what it shows, so that the closes of the
  // screens on the way leave a popup that comes up at home its own, and a tour whose steps share
  // their Next is followed to its end.
  std::map<std::string, int> tapped;
  // A start in place has no way out of its splash, whose calls may each wait out their time
  // limit: it is waited for, a stepped second at a time, apart from the tries.
  int starting = 0;
  for (int tries = 0; tries < 40; ++tries) {
    if (IsAtHome(player)) {
      player.Step(2);
      if (IsAtHome(player)) return true;
    }
    const Json screen = player.Do("screen");
    if (screen["panels"].Count() == 1 && screen["panels"][0].AsString() == "Splash" &&
        starting < kLongestStart) {
      ++starting;
      --tries;
      player.Step(1);
      continue;
    }
    const Json tappable = screen["tappable"];
    std::string shown;
    for (const Json& text : screen["texts"].Items()) shown += "|" + text["path"].AsString();
    const auto pathOf = [&](const std::string& way) {
      for (const Json& entry : tappable.Items()) {
        if (entry["path"].AsString().ends_with("/" + way)) return entry["path"].AsString();
      }
      return std::string();
    };
    const auto reachable = [&](const std::string& way) { return !pathOf(way).empty(); };
    const auto way = std::ranges::find_if(kWaysOut, [&](const char* candidate) {
      const std::string path = pathOf(candidate);
      return !path.empty() && tapped[path + shown] < 4;
    });
    // The first scratch ticket has no way out but its scratching: its cover is rubbed, and the
    // rest scratched at once.
    const auto cover =
        std::ranges::find_if(kCovers, [&](const char* name) { return player.Sees(name); });
    if (way == std::end(kWaysOut) && cover != std::end(kCovers)) {
      if (reachable("ScratchAll")) {
        player.Try("tap ScratchAll");
      } else {
        player.Try(Format("drag {0} 150 30", *cover));
      }
    } else if (way != std::end(kWaysOut)) {
      const std::string key = pathOf(*way) + shown;
      ++tapped[key];
      player.Try(std::string("tap ") + *way);
      // A popup that its way out closed and that home opens again for the next of its kind, as a
      // round's end for each round missed, is a new one: its taps count again.
      const int panels = screen["panels"].Count();
      bool closed = false;
      for (int tenth = 0; tenth < 10; ++tenth) {
        player.Step(0.1);
        closed = closed || player.Do("screen")["panels"].Count() < panels;
      }
      if (closed) tapped.erase(key);
      continue;
    } else {
      player.Back();
    }
    player.Step(1);
  }
  ADD_FAILURE() << "Home was never reached: " << player.Do("screen").ToString();
  return false;
}

/// A week passes with the game left open: the device's question of notifications that the week's
/// turn may bring is declined, and the player comes home.
inline void LeaveTheGameOpenForAWeek(Player& player) {
  player.Skip(TimeSpan::FromDays(7));
  player.Step(3);
  if (player.CanTap("Decline")) player.Tap("Decline");
  ComeHome(player);
}

}  // namespace tresk
