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

}  // namespace
}  // namespace tresk
