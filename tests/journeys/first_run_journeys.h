#pragma once

#include "support/journey/player.h"

// What the journeys of a fresh profile share: the start's questions, a chest's prizes, and the
// start after the first run is over.
namespace tresk::first_run_journeys {

/// Accepts the terms and declines the notifications, up to the tutorial's question.
inline void AnswerTheStartsQuestions(Player& player) {
  player.Start();
  player.Tap("Terms/Accept");
  player.Tap("SystemDialog/Decline");
}

/// Home's first visit of a fresh profile shows the advertising notice before the first run's own
/// popups, which wait until it is accepted.
inline void AcceptTheAdvertisingNotice(Player& player) {
  player.Tap("DisclaimerPopup/Accept");
  player.WaitUntilGone("DisclaimerPopup");
}

/// A chest shows its prizes one at a time.
inline void OpenPrizes(Player& player) {
  for (int prize = 0; prize < 5; ++prize) {
    player.Step(1.5);
    if (player.CanTap("ChestRedeemPanel/Collect")) return player.Tap("ChestRedeemPanel/Collect");
    player.Tap("ChestRedeemPanel/Next");
  }
  FAIL() << "the chest never ends";
}

/// Started again, the game comes straight home and asks nothing of the first run.
inline void RestartPastTheFirstRun(Player& player) {
  player.Kill();
  player.Start();
  player.WaitFor("New Home");
  player.Step(3);
  EXPECT_FALSE(player.Sees("FTUE_Popup"));
  EXPECT_FALSE(player.Sees("TutorialQuestion"));
}

}  // namespace tresk::first_run_journeys
