/*
 * Tests the prize ladder of club wars on plain values, with no server running. Both tests ask a
 * LadderProgress for rungs of one small shared ladder through JSON requests. A successful take is
 * recorded in the progress itself, so later takes and the completeness check depend on the earlier
 * ones.
 */
#include <gtest/gtest.h>

#include "server/club_wars/war_prizes.h"

namespace tresk::server {
namespace {

// The rungs stand at 1 and 3 wins, so a request for 2 names no rung even with 5 wins. The "v"
// marks tell the free prize from the paid one in the status.
List<LadderRung> Ladder() {
  const WarPrize coins{.currency = "coins", .value = 100, .prize = Json::Object({{"v", 1}})};
  const WarPrize gems{.currency = "gems", .value = 1, .prize = Json::Object({{"v", 2}})};
  return {LadderRung{.minVictories = 1, .free = {coins}, .iap = {gems}},
          LadderRung{.minVictories = 3, .free = {coins}, .iap = {gems}}};
}

Json Asks(std::string_view type, int wins) {
  return Json::Object({{"type", type}, {"minVictories", wins}});
}

TEST(WarLadder, ARungIsTakenOnceOnItsTrackAtItsWins) {
  const auto ladder = Ladder();
  struct Case {
    const char* what;
    LadderProgress progress;
    Json data;
    bool taken;
  };
  // Fields left out keep their defaults, so the paid track counts as closed unless a case sets
  // iap.
  const Case cases[] = {
      {"a free rung at its wins", {.wins = 1}, Asks("FREE", 1), true},
      {"a rung above the wins", {.wins = 2}, Asks("FREE", 3), false},
      {"a rung that is not on the ladder", {.wins = 5}, Asks("FREE", 2), false},
      {"a paid rung with the track closed", {.wins = 1}, Asks("IAP", 1), false},
      {"a paid rung with the track open", {.wins = 1, .iap = true}, Asks("IAP", 1), true},
      {"a free rung taken before", {.wins = 1, .freeRedeemed = {1}}, Asks("FREE", 1), false},
      {"a free rung whose paid one was taken",
       {.wins = 1, .iapRedeemed = {1}},
       Asks("FREE", 1),
       true},
  };
  for (const auto& c : cases) {
    // The cases are const and Take changes the progress, so each works on a copy.
    auto progress = c.progress;
    const auto paid = progress.Take(ladder, c.data);
    EXPECT_EQ(paid.HasValue(), c.taken) << c.what;
    if (!paid) continue;
    EXPECT_FALSE(progress.Take(ladder, c.data).HasValue()) << c.what << ", again";
  }
  EXPECT_TRUE(LadderProgress::NamesRung(Asks("FREE", 1)));
  EXPECT_FALSE(LadderProgress::NamesRung(Json::Object()));
  EXPECT_FALSE(LadderProgress::NamesRung(Json("minVictories")));
}

TEST(WarLadder, IsCompleteOnceEveryRungIsTakenOnBothTracks) {
  const auto ladder = Ladder();
  LadderProgress progress{.wins = 3, .iap = true};
  for (const auto* type : {"FREE", "IAP"}) {
    for (const int wins : {1, 3}) {
      // Checked before each of the four takes, so three taken halves still leave the ladder
      // incomplete.
      EXPECT_FALSE(progress.Complete(ladder));
      ASSERT_TRUE(progress.Take(ladder, Asks(type, wins)).HasValue());
    }
  }
  EXPECT_TRUE(progress.Complete(ladder));
  const Json status = progress.StatusJson(ladder);
  EXPECT_EQ(status["intermediatePrizesMatchWon"], Json(3));
  EXPECT_EQ(status["intermediatePrizes"][1]["redeemedIAP"], Json(true));
  EXPECT_EQ(status["intermediatePrizes"][0]["prizesFree"][0]["v"], Json(1));
}

}  // namespace
}  // namespace tresk::server
