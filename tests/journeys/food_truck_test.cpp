#include "support/journey/player.h"

namespace tresk {
namespace {

TEST(FoodTruck, TheFirstTruckOpensCooksAndPaysItsTutorialRecipeOnce) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  const int64_t coins = anna.Balance();
  anna.Tap("FoodTruckButton/Button");
  anna.WaitFor("FoodTruckPanel");
  anna.Step(2);
  anna.Shot("/tmp/food_truck_ready.png");
  anna.Tap("OpenTruck");
  anna.WaitFor("StartRecipe");
  anna.Step(1);
  anna.Tap("StartRecipe");
  anna.WaitFor("SpeedUp");
  anna.Shot("/tmp/food_truck_cooking.png");
  anna.Skip(TimeSpan::FromMinutes(21));
  anna.Step(2);
  anna.WaitFor("RedeemRecipe");
  anna.Tap("RedeemRecipe");
  anna.WaitFor("ChangeRecipe");
  anna.Back();
  anna.WaitFor("New Home");
  EXPECT_TRUE(anna.WaitForBalance(coins + 400)) << anna.Balance();
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), coins + 400) << "paid once";
}

}  // namespace
}  // namespace tresk
