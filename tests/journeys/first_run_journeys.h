#pragma once

#include "platform/base/format.h"
#include "support/journey/player.h"

// What the journeys of a fresh profile share: the start's questions, a chest's prizes, the walk
// from home's welcome through the chooser, and the start after the first run is over.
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

/// The chooser's first visit walks through its balloons: the row of tables, then the mode toggle.
inline void WalkThroughTheChoosersBalloons(Player& player) {
  for (int balloon = 1; balloon <= 3; ++balloon) {
    player.Tap(Format("Ftue2023Tutorial/Balloon{0}/Words", balloon));
    player.Step(1.5);
  }
  player.WaitUntilGone("Ftue2023Tutorial/Content");
}

/// From home's welcome, which leads to the chooser, through the chooser's balloons.
inline void FollowHomesWelcomeThroughTheChooser(Player& player) {
  player.Tap("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  player.WaitFor("ChooseTablePanel");
  WalkThroughTheChoosersBalloons(player);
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
