#include <algorithm>
#include <utility>

#include "journeys/friend_journeys.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using friend_journeys::Call;
using friend_journeys::Shown;

/// Anna and Bruno, friends already, on one server; the inbox holds only what they send each other.
class Gifts : public friend_journeys::QuietServer {
 protected:
  explicit Gifts(PlayerOptions options = {}) : QuietServer(2, std::move(options)) {}
  void SetUp() override {
    StartAll();
    friend_journeys::BeFriends(anna, bruno, names[1], Home);
  }

  static void Home(Player& player) {
    while (!player.Sees("New Home/Screen")) {
      player.Back();
      player.Step(1);
    }
    player.WaitFor("New Home");
    player.Step(1);
  }

  /// Anna's gift popup for an offer of the store's gift section, its friends listed.
  void OpenTheGiftPopupFor(const std::string& offer) {
    friend_journeys::OpenTheGiftPopupFor(anna, offer, names[1]);
  }

  /// Anna opens the store's gift popup of an offer and chooses Bruno as its receiver.
  void ChooseBrunoFor(const std::string& offer) {
    friend_journeys::ChooseFriendFor(anna, offer, names[1]);
  }

  /// Anna's gift of an offer to Bruno, with a message, through the store's gift section.
  void Give(const std::string& offer, const std::string& message, bool paid) {
    ChooseBrunoFor(offer);
    anna.Tap("GiftShopPopup/Message");
    anna.Type(message);
    anna.Enter();
    anna.Tap("GiftShopPopup/Buy");
    if (paid) {
      anna.WaitFor("SystemDialog");
      anna.Tap("Accept");
    }
    anna.WaitUntilGone("GiftShopPopup");
    anna.Step(1);
    Home(anna);
  }

  std::string InboxCount(Player& player) {
    player.Step(2);
    return player.Sees("Inbox/Count/Label") ? player.Text("Inbox/Count/Label") : "0";
  }

  /// Opens the first gift of the inbox into its popup.
  static void ReadGift(Player& player) {
    player.Tap("Inbox");
    player.WaitFor("GiftShopNotification/Positive");
    player.Step(1);
    player.Tap("GiftShopNotification/Positive");
    player.WaitFor("GiftShopNotificationPopup");
    player.Step(1);
  }

  static void OpenChest(Player& player) {
    player.Tap("GiftShopNotificationPopup/Open");
    OpenTheChest(player);
  }
};

TEST_F(Gifts, AFriendsGiftComesToTheInboxAndOpensIntoItsPrizesOnce) {
  Give("gift_friend_coins", "Auguri!", true);
  EXPECT_EQ(InboxCount(bruno), "1");
  bruno.Tap("Inbox");
  bruno.WaitFor("GiftShopNotification/Positive");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("GiftShopNotification/Name"), Shown(names[0]));
  bruno.Tap("GiftShopNotification/Positive");
  bruno.WaitFor("GiftShopNotificationPopup");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("GiftShopNotificationPopup/Message"), "Auguri!");
  bruno.Shot("/tmp/gift_notification_popup.png");
  const Json before = Call(bruno, "OpenApp")["user"];
  OpenChest(bruno);
  bruno.Shot("/tmp/gift_chest.png");
  const Json after = Call(bruno, "OpenApp")["user"];
  EXPECT_EQ(after["coins"].IntOr(0) - before["coins"].IntOr(0), 20000);

  bruno.Kill();
  bruno.StartAtHome();
  ReadGift(bruno);
  EXPECT_TRUE(bruno.Sees("GiftShopNotificationPopup/AlreadyRedeemed"));
  EXPECT_FALSE(bruno.Sees("GiftShopNotificationPopup/Open"));
  EXPECT_EQ(Call(bruno, "OpenApp")["user"]["coins"].IntOr(0), after["coins"].IntOr(0));
}

TEST_F(Gifts, OnlyAnOfferWithPrizesForTheBuyerSaysWhatTheBuyerGets) {
  online.PlayOnly({&anna});
  ChooseBrunoFor("gift_friend_tokens");
  EXPECT_FALSE(anna.Sees("GiftShopPopup/YourPrizes")) << "it would stand over the price alone";
  anna.Back();
  anna.WaitUntilGone("GiftShopPopup");
  anna.Tap("gift_friend_coins/Gift");
  anna.WaitFor("GiftShopPopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("GiftShopPopup/YourPrizes"));
}

// The purchase ends while another screen is on its way in: the popup's way back waits for it, and
// takes the player out of nothing but the popup.
TEST_F(Gifts, AGiftBoughtWhileAScreenOpensLeavesThatScreenOpen) {
  ChooseBrunoFor("gift_friend_coins");
  anna.Do("stall Purchasing_CompletePurchase");
  anna.Tap("GiftShopPopup/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  anna.Step(1);
  // The wait shows on Send, with no spinner over the popup's friends and prizes.
  EXPECT_TRUE(anna.Sees("GiftShopPopup/Buy/Wait/Spinner"));
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  anna.Shot("/tmp/tresk/build/gift_send_wait.png");
  anna.Do("open SettingsPanel");
  anna.Do("heal");
  anna.WaitFor("SettingsPanel");
  anna.Step(3);
  // The screen she opened stays: the popup's way back took nobody else's.
  EXPECT_TRUE(anna.Sees("SettingsPanel"));
  EXPECT_FALSE(anna.Sees("GiftShopPopup"));
  EXPECT_EQ(InboxCount(bruno), "1");
}

// A gift whose completion's answer is lost is asked again: it is told sent, reaches the friend
// once, and is sold again at the next Send, where it was told nothing and then refused until the
// next start.
TEST_F(Gifts, AGiftWhoseCompletionIsAnsweredLateIsToldSentOnceAndSoldAgain) {
  anna.Expect("RpcAsync(Purchasing_CompletePurchase)");
  anna.Expect("Request timeout");
  ChooseBrunoFor("gift_friend_coins");
  anna.Do("lose Purchasing_CompletePurchase 1");
  anna.Tap("GiftShopPopup/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  EXPECT_EQ(anna.ToastsWithin(30), "PURCHASE COMPLETE;");
  EXPECT_FALSE(anna.Sees("GiftShopPopup")) << "the popup has gone with its gift";
  EXPECT_EQ(InboxCount(bruno), "1");
  Home(anna);
  ChooseBrunoFor("gift_friend_coins");
  anna.Tap("GiftShopPopup/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  EXPECT_EQ(anna.ToastsWithin(5), "PURCHASE COMPLETE;");
  EXPECT_EQ(InboxCount(bruno), "2");
}

TEST_F(Gifts, AGiftForSomeoneWhoIsNoFriendIsRefusedBeforeAnyPurchase) {
  anna.Tap("StoreButton");
  anna.WaitFor("Store");
  anna.WaitFor("gift_friend_coins/Gift");
  anna.Step(1);
  anna.Shot("/tmp/gift_store_section.png");
  anna.Tap("gift_friend_coins/Gift");
  anna.WaitFor("GiftShopPopup");
  anna.Step(1);
  anna.Tap("GiftShopPopup/Buy");
  EXPECT_EQ(anna.Text("Toast"), "You have to choose a friend!");
  anna.WaitFor("Friend_" + names[1]);
  anna.Tap("Friend_" + names[1]);
  anna.Step(1);
  anna.Shot("/tmp/gift_popup.png");
  // Bruno drops her while she is choosing: the server no longer lets her give him anything.
  bruno.Tap("Friends");
  bruno.WaitFor("FriendsPanel");
  bruno.WaitFor("FriendRow/Menu");
  bruno.Step(1);
  bruno.Tap("FriendRow/Menu");
  bruno.WaitFor("FriendBalloonPanel");
  bruno.Step(1);
  bruno.Tap("FriendBalloonPanel/Remove");
  bruno.WaitUntilGone("FriendBalloonPanel");
  bruno.Step(2);
  anna.Do("expect ApproveGift result false");
  anna.Tap("GiftShopPopup/Buy");
  EXPECT_EQ(anna.Text("Toast"), "This player is not your friend");
  EXPECT_FALSE(anna.Sees("SystemDialog"));
  EXPECT_TRUE(anna.Sees("GiftShopPopup"));
  EXPECT_TRUE(Call(anna, "Purchasing_GetActivePurchasables",
                   Json::Object({{"platform", "android"}, {"tags", Json::Array({"GiftShop"})}}))
                  .ToString()
                  .find("\"remaining\":3") != std::string::npos);
}

int GiftRows(Player& player) {
  int rows = 0;
  const Json screen = player.Do("screen");
  for (const auto& tappable : screen["tappable"].Items()) {
    const std::string path = tappable["path"].AsString();
    if (tappable["name"].AsString() == "Positive" &&
        path.find("/GiftShopNotification/") != std::string::npos) {
      ++rows;
    }
  }
  return rows;
}

/// The chest's close button has its middle on the top right corner of the chest's picture, as a
/// card's close stands on the card's corner, and lies within the window: not at the window's edge,
/// nor out in the glow over what lies behind, nor over the drawing, which leaves that corner clear.
void ExpectTheCloseOnTheChestsCorner(Player& player, const std::string& picture) {
  const Json close = player.Where("ChestRedeemPanel/Close");
  const Json chest = player.Where("ChestRedeemPanel/" + picture);
  const Json window = player.Where("ChestRedeemPanel/Screen");
  ASSERT_TRUE(close.IsArray() && chest.IsArray() && window.IsArray());
  const double middle[] = {close[0].AsDouble() + close[2].AsDouble() / 2,
                           close[1].AsDouble() + close[3].AsDouble() / 2};
  const double corner[] = {chest[0].AsDouble() + chest[2].AsDouble(), chest[1].AsDouble()};
  for (const int axis : {0, 1}) {
    EXPECT_NEAR(middle[axis], corner[axis], close[axis + 2].AsDouble() / 8)
        << (axis == 0 ? "across: " : "down: ") << close.ToString() << " on " << chest.ToString();
    const double start = close[axis].AsDouble(), end = start + close[axis + 2].AsDouble();
    EXPECT_GE(start, window[axis].AsDouble()) << close.ToString() << " in " << window.ToString();
    EXPECT_LE(end, window[axis].AsDouble() + window[axis + 2].AsDouble()) << close.ToString();
  }
}

class GiftsOnScreen : public Gifts, public testing::WithParamInterface<const char*> {
 protected:
  GiftsOnScreen() : Gifts({.size = GetParam()}) {}
};

// The toast stands clear of what the player taps next, on a short screen and on a tall one.
TEST_P(GiftsOnScreen, SendingWithNoFriendChosenToastsClearOfThePriceAndSend) {
  online.PlayOnly({&anna});
  OpenTheGiftPopupFor("gift_friend_coins");
  anna.Step(1);
  anna.Tap("GiftShopPopup/Buy");
  anna.Step(1);
  ASSERT_EQ(anna.Text("Toast"), "You have to choose a friend!");
  const Json toast = anna.Where("Toast/Plate");
  for (const char* name : {"GiftShopPopup/Foot/Price", "GiftShopPopup/Buy"}) {
    EXPECT_FALSE(Overlap(toast, anna.Where(name)))
        << name << " at " << toast.ToString() << " and " << anna.Where(name).ToString();
  }
}
// The gift's chest glows within its stage, clear of the words above and the prizes below it.
TEST_P(GiftsOnScreen, AGiftsChestGlowsWithinItsStage) {
  Give("gift_friend_coins", "Auguri!", true);
  ReadGift(bruno);
  bruno.Tap("GiftShopNotificationPopup/Open");
  bruno.WaitFor("ChestRedeemPanel/Stage/Chest/Rays");
  bruno.Step(1);
  bruno.Shot(Format("/tmp/tresk/build/gift_chest_ready_{0}.png", GetParam()));
  const Json rays = bruno.Where("ChestRedeemPanel/Stage/Chest/Rays");
  const Json stage = bruno.Where("ChestRedeemPanel/Stage");
  for (const int axis : {0, 1}) {
    EXPECT_GE(rays[axis].AsDouble(), stage[axis].AsDouble() - 1) << rays.ToString();
    EXPECT_LE(rays[axis].AsDouble() + rays[axis + 2].AsDouble(),
              stage[axis].AsDouble() + stage[axis + 2].AsDouble() + 1)
        << rays.ToString() << " in " << stage.ToString();
  }
  OpenTheChest(bruno, 2);
  bruno.Shot(Format("/tmp/tresk/build/gift_chest_opened_{0}.png", GetParam()));
}

// The opened chest takes every tap over the dimmed inbox behind it: a tap on its close, or on the
// gift's row where its bin shows through, deletes nothing.
TEST_P(GiftsOnScreen, TheOpenedChestsTapsReachNoRowOfTheInboxBehindIt) {
  Give("gift_friend_coins", "Auguri!", true);
  ReadGift(bruno);
  bruno.Tap("GiftShopNotificationPopup/Open");
  OpenTheChest(bruno, 2);
  const Json bin = bruno.Where("GiftShopNotification/Negative");
  const Json close = bruno.Where("ChestRedeemPanel/Close");
  const auto tapAt = [&](double x, double y) {
    bruno.Do(Format("tap-at {0} {1}", static_cast<int>(x), static_cast<int>(y)));
    bruno.Step(1);
  };
  const auto inside = [](const Json& rect, double x, double y) {
    return x >= rect[0].AsDouble() && x <= rect[0].AsDouble() + rect[2].AsDouble() &&
           y >= rect[1].AsDouble() && y <= rect[1].AsDouble() + rect[3].AsDouble();
  };
  // The bin where it shows beside the close, then the close's middle.
  int taps = 0;
  for (const double across : {0.15, 0.5, 0.85}) {
    for (const double down : {0.15, 0.5, 0.85}) {
      const double x = bin[0].AsDouble() + bin[2].AsDouble() * across;
      const double y = bin[1].AsDouble() + bin[3].AsDouble() * down;
      if (inside(close, x, y)) continue;
      tapAt(x, y);
      ++taps;
      ASSERT_TRUE(bruno.Sees("ChestRedeemPanel")) << x << " " << y;
    }
  }
  EXPECT_GT(taps, 0) << "bin " << bin.ToString() << ", close " << close.ToString();
  tapAt(close[0].AsDouble() + close[2].AsDouble() / 2,
        close[1].AsDouble() + close[3].AsDouble() / 2);
  bruno.WaitUntilGone("ChestRedeemPanel");
  bruno.Step(3);
  bruno.Shot(Format("/tmp/tresk/build/gift_chest_closed_{0}.png", GetParam()));
  if (!bruno.Sees("NotificationPanel")) {
    Home(bruno);
    bruno.Tap("Inbox");
  }
  bruno.WaitFor("GiftShopNotification/Positive");
  bruno.Step(2);
  EXPECT_EQ(GiftRows(bruno), 1) << "bin " << bin.ToString() << ", close " << close.ToString();
}
INSTANTIATE_TEST_SUITE_P(Sizes, GiftsOnScreen, testing::Values("450x800", "1080x2400"));

class GiftPopupOnScreen : public Gifts,
                          public testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  GiftPopupOnScreen() : Gifts({.language = GetParam().second, .size = GetParam().first}) {}
};

// Choosing the receiver moves nothing under the finger: the card keeps its height and the message
// field its place.
TEST_P(GiftPopupOnScreen, ChoosingAFriendKeepsTheCardStill) {
  online.PlayOnly({&anna});
  OpenTheGiftPopupFor("gift_friend_coins");
  anna.Step(2);
  const std::string size = GetParam().first;
  anna.Shot(Format("/tmp/tresk/build/gift_popup_unchosen_{0}.png", size));
  const Json card = anna.Where("GiftShopPopup/Card");
  const Json message = anna.Where("GiftShopPopup/Message");
  anna.Tap("Friend_" + names[1]);
  anna.WaitFor("GiftShopPopup/TargetFriend");
  anna.Step(20);
  anna.Shot(Format("/tmp/tresk/build/gift_popup_chosen_{0}.png", size));
  EXPECT_NEAR(anna.Where("GiftShopPopup/Card")[3].AsDouble(), card[3].AsDouble(), 1)
      << card.ToString() << " then " << anna.Where("GiftShopPopup/Card").ToString();
  for (const int i : {0, 1, 2, 3}) {
    EXPECT_NEAR(anna.Where("GiftShopPopup/Message")[i].AsDouble(), message[i].AsDouble(), 1)
        << message.ToString() << " then " << anna.Where("GiftShopPopup/Message").ToString();
  }
}
INSTANTIATE_TEST_SUITE_P(Sizes, GiftPopupOnScreen,
                         testing::Values(std::pair{"450x800", "en"}, std::pair{"768x1024", "it"},
                                         std::pair{"1080x2400", "en"}));

class GiftChestAtASize : public Gifts,
                         public testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  GiftChestAtASize() : Gifts({.language = GetParam().second, .size = GetParam().first}) {}
};

// The gift's close stands on the corner of the box's picture, clear of its bow, ready and opened.
TEST_P(GiftChestAtASize, ItsCloseButtonStandsOnTheBoxsCorner) {
  Give("gift_friend_coins", "Auguri!", true);
  ReadGift(bruno);
  bruno.Tap("GiftShopNotificationPopup/Open");
  bruno.WaitFor("ChestRedeemPanel/Close");
  bruno.Step(1);
  const auto [size, language] = GetParam();
  bruno.Shot(Format("/tmp/tresk/build/gift_chest_close_ready_{0}_{1}.png", size, language));
  ExpectTheCloseOnTheChestsCorner(bruno, "Closed");
  OpenTheChest(bruno, 2);
  bruno.WaitFor("ChestRedeemPanel/Next");
  bruno.Step(10);
  bruno.Shot(Format("/tmp/tresk/build/gift_chest_close_opened_{0}_{1}.png", size, language));
  ExpectTheCloseOnTheChestsCorner(bruno, "Opened");
}
INSTANTIATE_TEST_SUITE_P(Sizes, GiftChestAtASize,
                         testing::Values(std::pair{"450x800", "it"}, std::pair{"768x1024", "en"},
                                         std::pair{"1080x2400", "it"}));

TEST_F(Gifts, TheInboxCountsEachGiftAndForgetsOneDeleted) {
  Give("gift_friend_coins", "", true);
  Give("gift_friend_coins", "Ancora!", true);
  // Her gifts are all that Anna does: her game would run a frame with each of Bruno's.
  anna.Kill();
  EXPECT_EQ(InboxCount(bruno), "2");
  const int64_t coins = bruno.Balance("Balances/Place/Content/Coins/Value");
  ReadGift(bruno);
  OpenChest(bruno);
  Home(bruno);
  // The chest's coins fly once home has asked for its popups.
  for (int second = 0;
       second < 10 && bruno.Balance("Balances/Place/Content/Coins/Value") != coins + 20000;
       ++second) {
    bruno.Step(1);
  }
  EXPECT_EQ(bruno.Balance("Balances/Place/Content/Coins/Value"), coins + 20000);
  EXPECT_EQ(InboxCount(bruno), "1");

  // The other one, which is unread and so listed first, is read and deleted.
  ReadGift(bruno);
  EXPECT_TRUE(bruno.Sees("GiftShopNotificationPopup/Open"));
  bruno.Back();
  bruno.Step(2);
  bruno.Tap("GiftShopNotification/Negative");
  bruno.Step(3);
  EXPECT_EQ(GiftRows(bruno), 1);
  Home(bruno);
  bruno.Kill();
  bruno.StartAtHome();
  bruno.Tap("Inbox");
  bruno.WaitFor("GiftShopNotification/Positive");
  bruno.Step(2);
  EXPECT_EQ(GiftRows(bruno), 1);
  Home(bruno);
  EXPECT_EQ(bruno.Balance("Balances/Place/Content/Coins/Value"), coins + 20000);
}

// Bruno's answers held back as a slow network would: the first gift's news has his inbox read
// again, and the second's comes while that read is on its way, its answer made before the second
// gift was sent. Once the answers come, the inbox counts both, with no start again.
TEST_F(Gifts, AGiftToldWhileTheInboxIsReadAgainIsCountedOnceTheAnswersCome) {
  bruno.Do("late *");
  Give("gift_friend_coins", "", true);
  bruno.Step(1);
  Give("gift_friend_coins", "Ancora!", true);
  bruno.Step(1);
  bruno.Do("heal");
  std::string count;
  for (int second = 0; second < 10 && (count = InboxCount(bruno)) != "2"; ++second) {
    bruno.Step(1);
  }
  EXPECT_EQ(count, "2");
  bruno.Tap("Inbox");
  bruno.WaitFor("GiftShopNotification/Positive");
  bruno.Step(2);
  EXPECT_EQ(GiftRows(bruno), 2);
}

TEST(RewardBroadcast, ItsChestPaysTheBroadcastsRewardsOnceAndThenShowsOpen) {
  Player anna;
  anna.StartAtHome();
  const int64_t coins = Call(anna, "OpenApp")["user"]["coins"].IntOr(0);
  const std::string context =
      R"({"NotificationId": "welcome", "Title": "Welcome to Tresk!", "Content": "Here are 200 coins."})";
  anna.Do("reward-broadcast " + context);
  anna.WaitFor("RewardBroadcastNotificationPopup");
  anna.Step(1);
  anna.Shot("/tmp/reward_popup.png");
  EXPECT_EQ(anna.Text("RewardBroadcastNotificationPopup/Heading"), "Welcome to Tresk!");
  anna.Tap("RewardBroadcastNotificationPopup/Chest");
  OpenTheChest(anna);
  anna.Shot("/tmp/reward_chest.png");
  while (!anna.Sees("New Home/Screen")) {
    anna.Back();
    anna.Step(1);
  }
  EXPECT_EQ(Call(anna, "OpenApp")["user"]["coins"].IntOr(0), coins + 200);

  // A claimed broadcast opens with its chest open, and claims nothing more.
  anna.Do("reward-broadcast " + Replace(context, "}", R"(, "Redeemed": true})"));
  anna.WaitFor("RewardBroadcastNotificationPopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("RewardBroadcastNotificationPopup/Redeemed"));
  EXPECT_FALSE(anna.Sees("RewardBroadcastNotificationPopup/TouchToOpen"));
}

class RewardChestAtASize : public testing::TestWithParam<const char*> {};

// On a phone, a tablet and a tall phone.
TEST_P(RewardChestAtASize, ItsCloseButtonStandsOnTheChestsCorner) {
  Player anna({.size = GetParam()});
  anna.StartAtHome();
  anna.Do(R"(reward-broadcast {"NotificationId": "welcome", "Title": "Welcome to Tresk!"})");
  anna.WaitFor("RewardBroadcastNotificationPopup");
  anna.Step(1);
  anna.Tap("RewardBroadcastNotificationPopup/Chest");
  anna.WaitFor("ChestRedeemPanel/Close");
  anna.Step(1);
  anna.Shot(Format("/tmp/tresk/build/reward_chest_{0}.png", GetParam()));
  ExpectTheCloseOnTheChestsCorner(anna, "Closed");
}
INSTANTIATE_TEST_SUITE_P(Sizes, RewardChestAtASize,
                         testing::Values("450x800", "768x1024", "1080x2400"));

}  // namespace
}  // namespace tresk
