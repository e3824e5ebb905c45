#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

constexpr const char* kHinted[] = {"StoreButton/ChestHint", "Training/Hint", "Inbox/Hint",
                                   "Friends/Hint", "TeamButton/Hint"};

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

/// The gift shop's first visit, after which the free chest's hint may show, and a start again.
void WithTheGiftShopSeen(Player& player) {
  player.Do(R"(call Ftue_SetFtueStep {"stepId": "GIFT_SHOP_FTUE_00"})");
  player.Quit();
  player.StartAtHome();
}

TEST(HintsAtHome, OneBubbleOpensAtATimeAndTheNextAfterARestart) {
  Player anna;
  anna.StartAtHome();
  anna.Step(2);
  const auto [bubbles, markers] = HintsAtHome(anna);
  ASSERT_EQ(bubbles.Count(), 1) << "markers: " << Join(",", markers);

  // The free chest's hint waits for the gift shop's first visit; then it comes before the other.
  WithTheGiftShopSeen(anna);
  anna.Step(2);
  const auto [after, markedAfter] = HintsAtHome(anna);
  ASSERT_EQ(after.Count(), 1) << "one bubble at a time; markers: " << Join(",", markedAfter)
                              << " before: " << Join(",", bubbles);
  EXPECT_NE(after[0], bubbles[0]) << "the next one opens";
  EXPECT_TRUE(markedAfter.Contains(bubbles[0])) << "the one seen is a marker now";
}

// A button wears one hint: the store's shows the free chest's bubble or its marker, and never a
// second marker beside it.
TEST(HintsAtHome, NoButtonShowsTwoHintsAtOnce) {
  Player anna;
  anna.StartAtHome();
  WithTheGiftShopSeen(anna);
  for (int start = 0; start < 2; ++start) {
    anna.Step(2);
    for (const char* button : {"StoreButton", "Training", "Inbox", "Friends", "TeamButton"}) {
      int shown = 0;
      for (const char* hint : {"/Hint/", "/ChestHint/"}) {
        const std::string path = button + std::string(hint);
        if (anna.Sees(path + "Bubble") || anna.Sees(path + "Marker")) ++shown;
      }
      EXPECT_LE(shown, 1) << button << ", start " << start;
    }
    anna.Quit();
    anna.StartAtHome();
  }
}

// The training button has the club's and the piggy bank just above it: its bubble hangs below,
// clear of both.
TEST(HintsAtHome, TheTrainingBubbleLeavesTheClubButtonAndThePiggyClearOnASmallScreen) {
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
  for (const char* name : {"TeamButton", "PiggyHome"}) {
    const Json other = anna.Where(name);
    EXPECT_FALSE(Overlap(bubble, other))
        << bubble.ToString() << " over " << name << " " << other.ToString();
  }
}

// An offer's popup over home hides the bubble, which counts its time only while it shows, comes
// back once the popup is closed, and goes by itself when its time is up.
TEST(HintsAtHome, APopupOverHomeHidesTheBubbleUntilItCloses) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups on");
  for (int start = 0; start < 6 && !anna.Sees("Training/Hint/Bubble"); ++start) {
    anna.Quit();
    anna.StartAtHome();
    anna.Do("offer-popups on");
    anna.Step(2);
  }
  ASSERT_TRUE(anna.Sees("Training/Hint/Bubble"));
  // Home entered again opens the offer over it.
  anna.Tap("Settings");
  anna.WaitFor("SettingsPanel");
  anna.Step(1);
  anna.Back();
  anna.WaitFor("DovOzozOfferProxy");
  anna.Step(10);
  EXPECT_FALSE(anna.Sees("Training/Hint/Bubble")) << "not under the popup";
  anna.Back();
  anna.WaitUntilGone("DovOzozOfferProxy");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Training/Hint/Bubble")) << "its time did not pass unseen";
  anna.Step(6);
  EXPECT_FALSE(anna.Sees("Training/Hint/Bubble")) << "it closes by itself once its time is up";
}

TEST(HintsAtHome, TheNotificationsQuestionHidesTheBubbleUntilItIsAnswered) {
  Player anna;
  anna.Start();
  anna.Tap("Terms/Accept");
  anna.Tap("SystemDialog/Accept");
  anna.WaitFor("New Home");
  anna.Tap("DisclaimerPopup/Accept");
  anna.WaitFor("SystemDialog/Sheet/Title");
  anna.Step(5);
  anna.Shot("/tmp/hints_notifications_question.png");
  EXPECT_FALSE(anna.Sees("Training/Hint/Bubble")) << "not under the phone's question";
  anna.Tap("SystemDialog/Decline");
  anna.WaitUntilGone("SystemDialog");
  // Its time did not pass unseen.
  anna.WaitFor("Training/Hint/Bubble");
}

}  // namespace
}  // namespace tresk
