#include "platform/base/date_time.h"
#include "platform/base/text.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

int CountCalls(Player& player, const std::string& prefix) {
  int count = 0;
  const Json answer = player.Do("sdk-calls ads");
  for (const Json& call : answer["calls"].Items()) {
    if (call.AsString().starts_with(prefix)) ++count;
  }
  return count;
}

/// The bottom of a thing, in window pixels from the top.
double BottomOf(Player& player, const std::string& name) {
  const Json rect = player.Where(name);
  return rect[1].AsDouble() + rect[3].AsDouble();
}

void PlayTraining(Player& player) {
  player.Tap("Training");
  player.Tap("TwoPlayers/Start");
  Json hand = player.Do("hand");
  while (!hand["finished"].AsBool()) {
    player.Tap("Choices/Continue");
    hand = player.Do("hand");
  }
  player.Tap("Choices/Leave");
  player.WaitFor("TrainingPanel");
  player.Back();
  player.WaitUntilGone("TrainingPanel");
  player.Step(1);
}

TEST(Advertising, TheBannerSitsUnderHomeAndTheChooserAndGoesForTheStoreAndTheTables) {
  Player anna;
  anna.StartAtHome();
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("AdBanner/Banner"));
  const double bannerTop = anna.Where("AdBanner/Banner")[1].AsDouble();
  EXPECT_LE(BottomOf(anna, "Training"), bannerTop) << "home ends above the banner";
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));
  EXPECT_LE(BottomOf(anna, "Table_1/PlayNow"), bannerTop) << "so does the chooser";
  anna.Back();
  anna.WaitUntilGone("ChooseTablePanel");
  anna.Step(1);

  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("AdBanner/Banner")) << "no ads in the store";
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));

  // Training keeps ads as they were; any table past the first turns them off.
  PlayTraining(anna);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner"));
  anna.PlayMatch("Table_1");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
}

TEST(Advertising, AFullScreenAdComesOnlyAfterThreeMatchesAndNeverTwiceInAFewMinutes) {
  Player anna;
  anna.StartAtHome();
  for (int match = 0; match < 3; ++match) PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 0) << "none for a new player";

  // The fourth match is the first past the three, and leaving it waits for the ad.
  PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 1);
  EXPECT_EQ(CountCalls(anna, "Watched"), 1);

  // The next match's start and its first Continue are too soon for another.
  anna.Tap("Training");
  anna.Tap("TwoPlayers/Start");
  ASSERT_FALSE(anna.Do("hand")["finished"].AsBool());
  anna.Tap("Choices/Continue");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("AdScreen"));
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 1);
}

TEST(Advertising, AMoneyPurchaseTakesTheAdsAwayForThreeDays) {
  Player anna;
  anna.StartAtHome();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Tap("coins_1/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  anna.Step(3);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
  for (int match = 0; match < 4; ++match) PlayTraining(anna);
  EXPECT_EQ(CountCalls(anna, "ShowInterstitial"), 0) << "no full-screen ad either";

  const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
  anna.Do("clock " + now.AddDays(3).AddHours(1).ToString("O"));
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("AdBanner/Banner")) << "three days on, ads are back";
}

}  // namespace
}  // namespace tresk
