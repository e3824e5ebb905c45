#include "support/journey/player.h"

namespace tresk {
namespace {

void OpenTheFreeChest(Player& player) {
  player.Do("open FreeCoinsPopup");
  player.WaitFor("FreeCoinsPopup");
  player.Step(1);
}

void OpenThePass(Player& player) {
  player.Do("open SeasonPassPanel");
  player.WaitFor("SeasonPassPanel");
  player.Step(3);
}

void AtHome(Player& player) {
  player.StartAtHome();
  player.Do("offer-popups off");
}

void Home(Player& player) {
  for (int backs = 0; backs < 6 && !player.Sees("New Home/Screen"); ++backs) {
    player.Back();
    player.Step(1);
  }
  player.WaitFor("New Home");
  player.Step(2);
}

// Anna cooks in the food truck, opens the free chest and buys the golden pass, then asks for her
// account's deletion; at the end of its countdown the game starts again in place for a new guest,
// who finds each of those screens as a newcomer does, with nothing of Anna's.
TEST(NewGuest, AfterAnAccountsDeletionTheNewGuestFindsNothingOfTheOldPlayer) {
  Player anna;
  AtHome(anna);
  OpenTheTruck(anna);
  anna.WaitFor("FoodTruckTutorialPopup");
  anna.Tap("FoodTruckTutorialPopup/Go");
  anna.WaitUntilGone("FoodTruckTutorialPopup");
  anna.Tap("OpenTruck");
  anna.WaitFor("StartRecipe");
  anna.Step(1);
  anna.Tap("StartRecipe");
  anna.WaitFor("SpeedUp");
  Home(anna);

  OpenTheFreeChest(anna);
  anna.Tap("Chest");
  anna.WaitFor("PrizeSummary");
  anna.Step(3);
  anna.Back();
  anna.Step(1);
  OpenTheFreeChest(anna);
  ASSERT_TRUE(anna.Sees("Timer/Time")) << "Anna's chest counts to its next opening";
  Home(anna);

  OpenThePass(anna);
  anna.Tap("Pass/BuyPass");
  anna.WaitFor("SeasonPassBuyPopup");
  anna.Step(1);
  anna.Tap("SeasonPassBuyPopup/WithoutPass/Buy");
  anna.Tap("Accept");  // the store's own sheet
  anna.WaitFor("PassBought");
  anna.Step(2);
  anna.Tap("PassBought/Card/Continue");
  anna.WaitUntilGone("PassBought");
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("Pass/PassInfo"));
  Home(anna);

  AskForTheDeletionAndWaitNearItsEnd(anna);
  anna.Expect("deleted account");
  anna.Step(21);
  AtHome(anna);

  OpenTheTruck(anna);
  EXPECT_TRUE(anna.Sees("FoodTruckTutorialPopup")) << "the new guest's first visit";
  EXPECT_FALSE(anna.Sees("SpeedUp")) << "nothing of Anna's cooks";
  Home(anna);
  OpenTheFreeChest(anna);
  EXPECT_FALSE(anna.Sees("Timer/Time")) << "the new guest's chest is there to open";
  EXPECT_TRUE(anna.CanTap("Chest"));
  Home(anna);
  OpenThePass(anna);
  EXPECT_TRUE(anna.Sees("Pass/BuyPass")) << "the golden pass was Anna's";
  EXPECT_FALSE(anna.Sees("Pass/PassInfo"));
}

}  // namespace
}  // namespace tresk
