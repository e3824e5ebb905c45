/*
 * Drives a player through a pending account deletion: cancelling it, letting its countdown run
 * out, or leaving for another account. Those journeys request the deletion, restart the game after
 * a chosen absence and meet the blocker; the last one makes the check itself fail. Each failure is
 * set before the step that meets it.
 */
#include <gmock/gmock.h>

#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::HasSubstr;

constexpr char kBlocker[] = "Blocker/Cancel";

bool DeletionIsPending(Player& player) {
  const Json answer = player.Do("call AccountDeletion_CheckDeletion {}")["answer"];
  // The answer is a string that itself holds JSON, hence the second parse; a null id means nothing
  // is pending.
  return !Json::Parse(answer.AsString())["id"].IsNull();
}

/// Asks for the deletion, and starts the game again once that much of the 30 days has passed.
void ReturnAfterRequest(Player& player, TimeSpan absence) {
  player.StartAtHome();
  player.Do(R"(call AccountDeletion_RequestDeletion {"reason": "NoReason", "other": ""})");
  player.Kill();
  player.Skip(absence);
  player.Start();
  player.WaitFor(kBlocker);
}

TEST(AccountDeletion, HoldsTheStartUntilACancellationSucceeds) {
  Player anna;
  ReturnAfterRequest(anna, TimeSpan::FromHours(25));
  // 30 days less 25 hours is 28d 23h, and the moments spent starting bring it just below.
  EXPECT_THAT(anna.Text("Blocker/Timer"), HasSubstr("28d 22h 59m"));
  EXPECT_FALSE(anna.Sees("Blocker/Device"));
  EXPECT_FALSE(anna.Sees("Blocker/Apple"));

  anna.Tap("Blocker/Facebook");
  anna.Tap("SystemDialog/Accept");
  anna.Tap("NoSocialLink/Confirm");

  anna.Expect("AccountDeletion_CancelDeletion");
  anna.Expect("ConnectionError");
  anna.Do("fail AccountDeletion_CancelDeletion");
  anna.Tap(kBlocker);
  anna.Step(1);
  anna.Do("heal");
  anna.Tap(kBlocker);
  anna.StartAtHome();
  EXPECT_FALSE(DeletionIsPending(anna));
}

TEST(AccountDeletion, TheEndOfTheCountdownRestartsAsANewGuest) {
  Player anna;
  ReturnAfterRequest(anna, TimeSpan::FromDays(30) - TimeSpan::FromSeconds(20));
  anna.Expect("deleted account");
  // The absence left 20 seconds on the countdown, so 21 pass its end.
  anna.Step(21);
  anna.StartAtHome();
  EXPECT_FALSE(DeletionIsPending(anna));
}

TEST(AccountDeletion, ASocialPlayerCanLeaveForAGuestAccountEvenAfterAFailure) {
  Player anna;
  anna.StartAtHome();
  anna.Do("sdk social-login succeed");
  anna.Do("login Facebook");
  ReturnAfterRequest(anna, TimeSpan::FromHours(1));
  EXPECT_FALSE(anna.Sees("Blocker/Facebook"));

  anna.Expect("Could not authenticate");
  anna.Expect("ConnectionError");
  anna.Do("fail AuthenticateDevice");
  anna.Tap("Blocker/Device");
  anna.Step(1);
  anna.Do("heal");
  anna.Tap("Blocker/Device");
  anna.Step(5);
  anna.StartAtHome();
  EXPECT_FALSE(DeletionIsPending(anna));

  // Her first account is still there, and still about to be deleted.
  ReturnAfterRequest(anna, TimeSpan::FromDays(2));
  // This is the guest's own request, two days old: just under 28 days. The first account's is an
  // hour older, so 27d 22h below proves the login switched accounts.
  EXPECT_THAT(anna.Text("Blocker/Timer"), HasSubstr("27d 23h"));
  anna.Tap("Blocker/Facebook");
  anna.Tap("SystemDialog/Accept");
  anna.Step(5);
  anna.WaitFor("Blocker/Device");
  EXPECT_THAT(anna.Text("Blocker/Timer"), HasSubstr("27d 22h"));
}

TEST(AccountDeletion, AFailedCheckLetsTheGameStart) {
  Player anna;
  anna.Expect("AccountDeletion_CheckDeletion");
  anna.Expect("ConnectionError");
  anna.Start();
  // Set between the launch and home, so that the start's own check meets it.
  anna.Do("fail AccountDeletion_CheckDeletion");
  anna.StartAtHome();
  EXPECT_EQ(anna.Do("sdk-calls crash-reports")["calls"].Count(), 1);
}

}  // namespace
}  // namespace tresk
