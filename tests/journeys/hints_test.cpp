#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

constexpr const char* kHinted[] = {"StoreButton/ChestHint", "StoreButton/Hint",
                                   "Training/Hint",         "Inbox/Hint",
                                   "Friends/Hint",          "TeamButton/Hint"};

/// The hinted buttons whose bubble is open, and those that show only their marker.
std::pair<List<std::string>, List<std::string>> HintsAtHome(Player& player) {
  List<std::string> bubbles;
  List<std::string> markers;
  for (const char* button : kHinted) {
    const std::string hint = std::string(button) + "/";
    if (player.Sees(hint + "Bubble")) bubbles.Add(button);
    if (player.Sees(hint + "Marker")) markers.Add(button);
  }
  return {bubbles, markers};
}

TEST(HintsAtHome, OneBubbleOpensAtATimeAndTheNextAfterARestart) {
  Player anna;
  anna.StartAtHome();
  anna.Step(2);
  const auto [bubbles, markers] = HintsAtHome(anna);
  ASSERT_EQ(bubbles.Count(), 1) << "one bubble at a time";
  EXPECT_FALSE(markers.IsEmpty()) << "the others wait as markers";
  EXPECT_FALSE(markers.Contains(bubbles[0]));

  anna.Quit();
  anna.StartAtHome();
  anna.Step(2);
  const auto [after, markedAfter] = HintsAtHome(anna);
  ASSERT_EQ(after.Count(), 1) << "markers: " << Join(",", markedAfter)
                              << " before: " << Join(",", markers);
  EXPECT_NE(after[0], bubbles[0]) << "the next one opens";
  EXPECT_TRUE(markedAfter.Contains(bubbles[0])) << "the one seen is a marker now";
}

// The training button has the club's just above it: its bubble hangs below, clear of it.
TEST(HintsAtHome, TheTrainingBubbleLeavesTheClubButtonClearOnASmallScreen) {
  Player anna({.size = "450x800"});
  anna.StartAtHome();
  for (int start = 0; start < 6 && !anna.Sees("Training/Hint/Bubble"); ++start) {
    anna.Quit();
    anna.StartAtHome();
    anna.Step(2);
  }
  ASSERT_TRUE(anna.Sees("Training/Hint/Bubble"));
  anna.Shot("/tmp/hint_training.png");
  const Json bubble = anna.Where("Training/Hint/Bubble");
  const Json club = anna.Where("TeamButton");
  const bool apart = bubble[1].AsInt() >= club[1].AsInt() + club[3].AsInt() ||
                     club[1].AsInt() >= bubble[1].AsInt() + bubble[3].AsInt();
  EXPECT_TRUE(apart) << bubble.ToString() << " over " << club.ToString();
}

}  // namespace
}  // namespace tresk
