#include <string>

#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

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

/// The truck's first dish cooked and taken, after which a recipe waits to be cooked.
void CookTheFirstDish(Player& player) {
  OpenTheTruck(player);
  player.WaitFor("FoodTruckTutorialPopup");
  player.Tap("FoodTruckTutorialPopup/Go");
  player.WaitUntilGone("FoodTruckTutorialPopup");
  player.Tap("OpenTruck");
  player.Tap("StartRecipe");
  player.WaitFor("SpeedUp");
  player.Skip(TimeSpan::FromMinutes(21));
  player.Tap("RedeemRecipe");
  player.WaitFor("ChangeRecipe");
}

/// A newcomer with the first truck's ingredients, at a size, whose home's hints open one after
/// another: the training's first, the free chest's once the gift shop has been seen, the friends'
/// once her own profile has been looked at, and the truck's once a recipe waits to be cooked,
/// without a club and as a club's member. Each bubble is looked at in both languages.
class HintsAtASize : public testing::TestWithParam<const char*> {
 public:
  HintsAtASize() {
    server.Kill();
    std::string stock = R"("tokens": 200)";
    for (const char* id : {"flour", "tomato", "mozzarella"}) {
      stock += Format(R"(, "ingredients.{0}": 10)", id);
    }
    server.WriteConfig("new_player.json", NewPlayerWith(stock));
    server.Start();
  }

  /// Starts the game again in each language and waits for `bubble`, which must leave every text
  /// of home's but its own in sight (the buttons' names, counts, the other hints' words) and the
  /// other hints' markers.
  void ExpectEveryNameInSight(const std::string& bubble, const std::string& what) {
    for (const char* language : {"en", "it"}) {
      anna.Kill();
      anna.SetWindow(GetParam(), language);
      anna.StartAtHome();
      anna.Do("offer-popups off");
      for (int i = 0; i < 4 && !anna.Sees(bubble); ++i) {
        anna.Step(1);
        if (anna.Sees("SystemDialog/Decline")) anna.Tap("SystemDialog/Decline");
      }
      ASSERT_TRUE(anna.Sees(bubble)) << what << ", " << language;
      anna.Step(1);
      anna.Shot(Format("/tmp/tresk/build/hint-{0}-{1}-{2}.png", what, GetParam(), language));
      const Json rect = anna.Where(bubble);
      const Json screen = anna.Screen();
      for (const Json& text : screen["texts"].Items()) {
        if (Contains(text["path"].AsString(), "/Bubble/")) continue;
        for (const char* where : {"rect", "lines"}) {
          EXPECT_FALSE(Overlap(rect, text[where]))
              << what << ", " << language << ": " << rect.ToString() << " over "
              << text["path"].AsString() << " \"" << text["text"].AsString() << "\" " << where
              << " " << text[where].ToString();
        }
      }
      for (const char* button : kHinted) {
        const std::string marker = std::string(button) + "/Marker";
        if (!anna.Sees(marker)) continue;
        EXPECT_FALSE(Overlap(rect, anna.Where(marker)))
            << what << ", " << language << ": " << rect.ToString() << " over " << marker;
      }
    }
  }

  ServerProcess server;
  Player anna{{.size = GetParam(), .server = server.Address()}};
};

// The truck's bubble stands at its button's left, where Play and the club's button lie, whose
// places and names change with the screen and the language; so do the others beside theirs.
TEST_P(HintsAtASize, NoBubbleCoversAButtonsNameOrAnotherHint) {
  anna.StartAtHome();
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight("Training/Hint/Bubble", "training"));
  anna.Do(R"(call Ftue_SetFtueStep {"stepId": "GIFT_SHOP_FTUE_00"})");
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight("StoreButton/ChestHint/Bubble", "chest"));
  // The store's button opens the free chest's hint, and the badge the profile's.
  anna.Tap("StoreButton");
  anna.WaitFor("gift_friend_coins/Gift");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("PlayerBadge");
  anna.WaitFor("NewProfile");
  anna.Back();
  anna.WaitFor("New Home");
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight("Friends/Hint/Bubble", "friends"));
  anna.Tap("Friends");
  anna.WaitFor("FriendsPanel");
  anna.Back();
  anna.WaitFor("New Home");

  CookTheFirstDish(anna);
  const std::string truck = "FoodTruckButton/Button/Hint/Bubble";
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight(truck, "truck"));
  anna.Do(R"(call Club_Create {"data": {"name": "I Golosi di Roma", "open": true}})");
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight(truck, "truck-club"));
  // Asking for the division round's board enters the club: its button then reads its place.
  anna.Do(R"(call ClubDivision_GetRoundLeaderboard {"roundId": ""})");
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight(truck, "truck-club-placed"));
  // The season pass's card in the right column lowers the truck's button to the club's row, beside
  // the piggy and its figure.
  server.Kill();
  server.UnlockAt("matchNum_seasonpass", 0);
  server.Start();
  ASSERT_NO_FATAL_FAILURE(ExpectEveryNameInSight(truck, "truck-club-pass"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintsAtASize,
                         testing::Values("450x800", "720x1280", "768x1024", "1080x2400"));

/// The same newcomer, whose home's hints have each been seen once, so that they show their
/// markers. Each marker is looked at in both languages.
class HintMarkers : public HintsAtASize {
 public:
  /// Starts again in each language, with no chance to save what this run's bubble was, until
  /// `button`'s marker shows, and expects it on its button's rim or inside a corner: clear of the
  /// button's icon and words, of the count on its corner and of the buttons around, and within the
  /// screen. `count` names the button's count, if it has one.
  void ExpectTheMarkerClear(const std::string& button, const std::string& hint,
                            const std::string& count) {
    const std::string marker = button + "/" + hint + "/Marker";
    for (const char* language : {"en", "it"}) {
      if (anna.IsPlaying()) anna.Kill();
      anna.SetWindow(GetParam(), language);
      anna.StartAtHome();
      anna.Do("offer-popups off");
      for (int i = 0; i < 4 && !anna.Sees(marker); ++i) anna.Step(1);
      ASSERT_TRUE(anna.Sees(marker)) << marker << ", " << language;
      anna.Step(1);
      anna.Shot(Format("/tmp/tresk/build/hint-marker-{0}-{1}-{2}.png", Replace(button, "/", "-"),
                       GetParam(), language));
      const Json rect = anna.Where(marker);
      const std::string where = marker + ", " + language + " " + rect.ToString();
      for (const char* part : {"/Icon", "/Label"}) {
        if (!anna.Sees(button + part)) continue;
        EXPECT_FALSE(Overlap(rect, anna.Where(button + part))) << where << " over its " << part;
      }
      const Json own = anna.Where(button);
      if (!count.empty() && anna.Sees(count)) {
        EXPECT_FALSE(Overlap(rect, anna.Where(count))) << where << " over " << count;
      } else if (!count.empty()) {
        // A count stands on its button's top right corner when it shows.
        const double right = own[0].AsDouble() + own[2].AsDouble() / 2;
        const double top = own[1].AsDouble() + own[3].AsDouble() / 2;
        EXPECT_FALSE(rect[0].AsDouble() >= right && rect[1].AsDouble() < top)
            << where << " where its count shows, on " << own.ToString();
      }
      EXPECT_TRUE(Within(rect, anna.Where("New Home"))) << where << " off the screen";
      const Json screen = anna.Screen();
      for (const Json& other : screen["tappable"].Items()) {
        const std::string path = other["path"].AsString();
        // Its own button, and what lies under the whole of it.
        if (Contains(path, "/" + button) || Within(own, other["rect"])) continue;
        EXPECT_FALSE(Overlap(rect, other["rect"]))
            << where << " over " << path << " " << other["rect"].ToString();
      }
    }
  }
};

// A small round button has its icon all but up to its edge, and a count on its top right corner:
// the marker stands on its rim at a corner that leaves both in sight, on the side of the screen's
// middle where there is room.
TEST_P(HintMarkers, AMarkerLeavesItsButtonsIconAndCountAndTheButtonsAroundInSight) {
  // A bubble seen in one run shows its marker from the next on.
  anna.StartAtHome();
  anna.WaitFor("Training/Hint/Bubble");
  anna.Quit();
  ASSERT_NO_FATAL_FAILURE(ExpectTheMarkerClear("Training", "Hint", ""));
  // The free chest's hint, once the gift shop has been seen.
  anna.Do(R"(call Ftue_SetFtueStep {"stepId": "GIFT_SHOP_FTUE_00"})");
  anna.Quit();
  anna.StartAtHome();
  anna.WaitFor("StoreButton/ChestHint/Bubble");
  anna.Quit();
  ASSERT_NO_FATAL_FAILURE(ExpectTheMarkerClear("StoreButton", "ChestHint", "StoreButton/Offers"));
  // The truck's tells of every recipe to cook with a bubble, but for one of a hint before it: the
  // friends', once her own profile has been looked at.
  anna.StartAtHome();
  CookTheFirstDish(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("PlayerBadge");
  anna.WaitFor("NewProfile");
  anna.Back();
  anna.WaitFor("Friends/Hint/Bubble");
  ASSERT_NO_FATAL_FAILURE(
      ExpectTheMarkerClear("FoodTruckButton/Button", "Hint", "FoodTruckButton/Ready"));
  anna.Quit();
  ASSERT_NO_FATAL_FAILURE(ExpectTheMarkerClear("Friends", "Hint", "Friends/Count"));
  // The inbox's, which begins as a marker, once the friends' list has been looked at.
  anna.Tap("Friends");
  anna.WaitFor("FriendsPanel");
  anna.Back();
  ASSERT_NO_FATAL_FAILURE(ExpectTheMarkerClear("Inbox", "Hint", "Inbox/Count"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HintMarkers, testing::Values("450x800", "768x1024", "1080x2400"));

}  // namespace
}  // namespace tresk
