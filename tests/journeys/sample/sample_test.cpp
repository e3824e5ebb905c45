/*
 * Tests the journey driver and `Player` on the one-screen sample game: what outlives a kill, which
 * taps are refused, which logged errors fail a journey, how two players share a clock and what a
 * reset leaves. The coins shown and the driver's answers serve as evidence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::HasSubstr;

const PlayerOptions kSample{.program = "sample_drive"};

TEST(Sample, EarningsAndTheDateSurviveAKill) {
  Player anna(kSample);
  anna.Start();
  anna.Do("clock 2030-05-01T10:00:00Z");
  anna.Tap("Earn");
  // Outlasts the half second before the coins are stored, and gives the clock the one second found
  // again seven days later.
  anna.Step(1);
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(7));
  anna.Start();
  EXPECT_EQ(anna.Text("Coins"), "100");
  EXPECT_THAT(anna.Do("clock")["now"].AsString(), HasSubstr("2030-05-08T10:00:01"));
}

TEST(Sample, ACoveredButtonCannotBeTapped) {
  Player anna({.language = "it", .program = kSample.program});
  anna.Start();
  anna.Tap("Share");
  anna.Do("patience 1");
  EXPECT_THAT(anna.Try("tap Earn")["error"].AsString(), HasSubstr("Tappable: Decline, Accept."));
  EXPECT_EQ(anna.Text("SystemDialog/Accept"), "Copia");
  anna.Tap("Accept");
  anna.WaitUntilGone("SystemDialog");
  EXPECT_THAT(anna.Do("clipboard")["text"].AsString(), HasSubstr("Play with me!"));
  EXPECT_TRUE(anna.CanTap("Earn"));
}

TEST(Sample, OnlyAnUnexpectedErrorFailsAJourney) {
  Player anna(kSample);
  anna.Start();
  EXPECT_NONFATAL_FAILURE(anna.Tap("Break"), "The purse is torn");
  // The game's log says why it ends so.
  EXPECT_NONFATAL_FAILURE(anna.Quit(),
                          "Failed commands: 0; errors that nobody expected: 1 during the commands");
  // Matches part of "The purse is torn", so the same tap that failed above now passes.
  anna.Expect("torn");
  anna.Start();
  anna.Tap("Break");
}

TEST(Sample, CompanionsStepTogether) {
  Player anna(kSample);
  Player bruno({.with = &anna, .program = kSample.program});
  anna.Start();
  anna.Step(3);
  bruno.Start();
  bruno.Tap("Earn");
  // Only anna is stepped, yet this also carries bruno past the half second that his coins take.
  anna.Step(1);
  EXPECT_EQ(bruno.Text("Coins"), "100");
  EXPECT_EQ(anna.Do("clock")["now"].AsString(), bruno.Do("clock")["now"].AsString());
}

TEST(Sample, AHardResetLeavesNothingBehind) {
  Player anna(kSample);
  anna.Expect("torn");
  anna.Start();
  const Json before = anna.Stats();
  // Random taps may hit Break, hence the "torn" expected above.
  anna.Do("monkey 40");
  anna.Do("reset");
  anna.Step(1);
  const Json after = anna.Stats();
  EXPECT_EQ(after["liveObjects"].AsInt(), before["liveObjects"].AsInt());
  EXPECT_EQ(after["pendingWaits"].AsInt(), before["pendingWaits"].AsInt());
}

}  // namespace
}  // namespace tresk
