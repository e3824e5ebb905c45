#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

using testing::HasSubstr;

/// The coins' section opens the store below the free chest and the celebration on sale.
/// The store may open scrolled to another section: the list moves until the free chest's card is
/// within it.
void ScrollToTheFreeChest(Player& player) {
  const auto view = player.Where("Sections").Items();
  for (int drag = 0; drag < 10; ++drag) {
    const auto card = player.Where("FreeChest").Items();
    const int above = view[1].AsInt() - card[1].AsInt();
    const int below = card[1].AsInt() + card[3].AsInt() - (view[1].AsInt() + view[3].AsInt());
    if (above <= 0 && below <= 0) return;
    player.Drag("Sections", 0, above > 0 ? -std::min(above + 40, 500) : std::min(below + 40, 500));
    player.Step(1);
  }
  FAIL() << "the free chest's card stays out of sight";
}

void OpenChestPopup(Player& player) {
  player.Do("open FreeCoinsPopup");
  player.WaitFor("FreeCoinsPopup");
  player.Step(1);
}

/// "3,500" read as 3500.
int Number(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return std::stoi(digits);
}

TEST(FreeChest, OpensOnceAWaitThatOneVideoShortensByAnHour) {
  Player anna;
  anna.StartAtHome();
  OpenChestPopup(anna);
  const int before = anna.Balance("Balances/Place/Content/Coins/Value");
  anna.Tap("Chest");
  anna.WaitFor("PrizeSummary");
  // 300 to 1,200 coins, and now and then one token.
  int prize = 0;
  for (const char* name : {"PrizeSummary/Prize1", "PrizeSummary/Prize2"}) {
    if (anna.Sees(name)) prize = std::max(prize, Number(anna.Text(name)));
  }
  EXPECT_GE(prize, 300);
  EXPECT_FALSE(anna.Sees("TouchToOpen"));
  // The coins fly to the top bar once the summary shows.
  anna.Step(3);
  EXPECT_EQ(anna.Balance("Balances/Place/Content/Coins/Value"), before + prize);
  anna.Back();
  anna.Step(1);
  OpenChestPopup(anna);
  EXPECT_FALSE(anna.Sees("PrizeSummary"));
  EXPECT_THAT(anna.Text("Timer/Time"), HasSubstr("03 h 59 m"));

  anna.Tap("ReduceTime");
  anna.WaitFor("AdScreen");
  anna.Step(6);
  anna.WaitUntilGone("AdScreen");
  anna.Step(1);
  EXPECT_THAT(anna.Text("Timer/Time"), HasSubstr("02 h 59 m"));
  EXPECT_FALSE(anna.Sees("ReduceTime"));

  anna.Skip(TimeSpan::FromHours(3));
  anna.Back();
  anna.Step(1);
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(1);
  ScrollToTheFreeChest(anna);
  EXPECT_EQ(anna.Text("FreeChest/Chest/Count"), "1");
  EXPECT_EQ(anna.Text("FreeChestButton"), "Open");
  anna.Back();
  anna.WaitUntilGone("Store");
  OpenChestPopup(anna);
  EXPECT_TRUE(anna.Sees("TouchToOpen"));

  // The answer is lost: after a restart the chest has been paid and waits again.
  const int beforeLost = anna.Balance("Balances/Place/Content/Coins/Value");
  anna.Do("lose DailyChest_ConsumeChest");
  anna.Tap("Chest");
  anna.Step(1);
  anna.Kill();
  anna.StartAtHome();
  EXPECT_GE(anna.Balance("Balances/Place/Content/Coins/Value"), beforeLost + 300);
  EXPECT_LE(anna.Balance("Balances/Place/Content/Coins/Value"), beforeLost + 1200) << "paid once";
  OpenChestPopup(anna);
  EXPECT_FALSE(anna.Sees("TouchToOpen"));
  EXPECT_THAT(anna.Text("Timer/Time"), HasSubstr("03 h 5"));
}

// The store's card draws its chest within its row, ready or waiting, on a phone, a tablet and a
// tall phone.
TEST(FreeChest, TheStoresCardHoldsItsChestWithinItAtEverySize) {
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    SCOPED_TRACE(size);
    Player anna({.language = "it", .size = size});
    anna.StartAtHome();
    for (const bool ready : {true, false}) {
      SCOPED_TRACE(ready ? "ready" : "waiting");
      if (!ready) anna.Do("call DailyChest_ConsumeChest {\"type\":\"freeCoins\"}");
      anna.Tap("Coins");
      anna.WaitFor("Store");
      anna.Step(2);
      ScrollToTheFreeChest(anna);
      const Json chest = anna.Where("FreeChest/Row/Chest/Pop/ChestContainer/PrizeChest/Closed");
      const Json room = anna.Where("FreeChest/Row/Chest");
      const Json card = anna.Where("FreeChest");
      EXPECT_TRUE(Within(chest, room, 1)) << chest.ToString() << " in " << room.ToString();
      EXPECT_TRUE(Within(chest, card, 1)) << chest.ToString() << " in " << card.ToString();
      EXPECT_GE(chest.Items()[2].AsInt() * 5, room.Items()[2].AsInt() * 2) << "not a speck";
      anna.Back();
      anna.WaitUntilGone("Store");
    }
  }
}

TEST(FreeChest, AVideoClosedEarlyPaysNothingAndAFailedLoadSaysSo) {
  Player anna;
  anna.StartAtHome();
  anna.Do("call DailyChest_ConsumeChest {\"type\":\"freeCoins\"}");
  OpenChestPopup(anna);
  anna.Tap("ReduceTime");
  anna.WaitFor("AdScreen");
  anna.Tap("AdClose");
  anna.WaitUntilGone("AdScreen");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("ReduceTime"));
  EXPECT_THAT(anna.Text("Timer/Time"), HasSubstr("03 h 5"));

  anna.Do("sdk ads fail");
  anna.Tap("ReduceTime");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("ReduceTime"));
  EXPECT_FALSE(anna.Sees("AdScreen"));
}

TEST(FreeChest, BelowTheLeaguesLevelItShowsItsLockUntilThatLevelIsReached) {
  ServerProcess server;
  server.UnlockAt("leagues", 2);
  // One hand a match, to rise in level sooner.
  server.WriteTable("Table_1", {R"({"points": 0})"});
  server.Start();
  Player anna({.server = server.Address(), .quickBots = true});
  anna.StartAtHome();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(1);
  ScrollToTheFreeChest(anna);
  EXPECT_TRUE(anna.Sees("FreeChest/Locked"));
  EXPECT_FALSE(anna.Sees("FreeChest/FreeChestButton"));
  EXPECT_EQ(anna.Text("FreeChest/Locked/Level"), "2");
  anna.Tap("FreeChest/Locked");
  anna.Step(1);
  EXPECT_EQ(anna.Text("FreeChest/LockedBalloon/Balloon/Message"), "Unlocks at level 2");

  // A win is worth half a level, a loss a fifth.
  for (int match = 0; match < 5 && anna.Sees("FreeChest/Locked"); ++match) {
    anna.Back();
    anna.WaitUntilGone("Store");
    anna.PlayMatch("Table_1");
    anna.Step(1);
    // A new level is celebrated first.
    anna.WaitUntilGone("LevelUpPopup");
    anna.Tap("Coins");
    anna.WaitFor("Store");
    anna.Step(1);
    ScrollToTheFreeChest(anna);
  }
  EXPECT_FALSE(anna.Sees("FreeChest/Locked")) << "at level 2, with no restart";
  EXPECT_TRUE(anna.Sees("FreeChest/FreeChestButton"));
}

}  // namespace
}  // namespace tresk
