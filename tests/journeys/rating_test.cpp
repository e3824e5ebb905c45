/*
 * Journeys through the rating popup in two flows. Both open it from home and tap stars, then judge
 * the choice by the links that `sdk-calls links` lists.
 */
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string OpenedLinks(Player& player) { return player.Do("sdk-calls links").ToString(); }

TEST(Rating, OneTapDecidesAndOnlyAHighOneLeadsToTheStore) {
  Player anna;
  anna.StartAtHome();
  // The low star goes first, so that no `/store` link from the other round can be listed when its
  // absence is checked.
  for (const auto& [star, toStore] : {std::pair{"Star3", false}, {"Star4", true}}) {
    anna.Do("open RatingPopup");
    anna.Tap(star);
    anna.WaitUntilGone("RatingPopup");
    EXPECT_EQ(OpenedLinks(anna).find("/store") != std::string::npos, toStore) << star;
  }
}

TEST(Rating, TheOlderFlowWaitsForConfirmAndSendsALowOneByMail) {
  ServerProcess server;
  server.Kill();
  server.WriteConfig("rate.json", R"({"type": "ratePopup", "tags": ["startup"], "content": {}})");
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Do("open RatingPopup");
  // No star is chosen yet, so this tap has to leave the popup standing for the stars tapped next.
  anna.Tap("RatingPopup/Confirm");
  anna.Tap("Star5");
  anna.Step(1);
  anna.Tap("Star3");
  anna.Step(1);
  EXPECT_THAT(OpenedLinks(anna), Not(HasSubstr("mailto")));
  anna.Tap("RatingPopup/Confirm");
  anna.WaitUntilGone("RatingPopup");
  EXPECT_THAT(OpenedLinks(anna), HasSubstr("?subject=Tresk%20feedback&body=%0A%0AUser"));
}

}  // namespace
}  // namespace tresk
