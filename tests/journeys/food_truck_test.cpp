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

TEST(FoodTruck, TheMarketSellsASlotOnceOpensOneForTokensAndTheAssistantsTrialComesOnce) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  anna.Do("open FoodMarketPanel");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(2);
  anna.Tap("Slot_0/BuySlot");
  anna.WaitUntilGone("Slot_0/BuySlot");
  EXPECT_TRUE(anna.Sees("Slot_0/Sold")) << "sold once";
  anna.Tap("Slot_3/OpenSlot");
  anna.WaitFor("Slot_3/BuySlot");
  anna.Shot("/tmp/food_truck_market.png");
  anna.Tap("HireAssistant");
  anna.WaitFor("MarketAssistantInfoPopup");
  anna.Tap("StartTrial");
  anna.WaitFor("PlaceOrder");
  anna.Tap("PlaceOrder");
  anna.WaitFor("MarketAssistantSelectIngredientPopup");
  anna.Step(1);
  anna.Tap("tomato");
  anna.Tap("ConfirmSelection");
  anna.WaitFor("MarketAssistantOffersPopup");
  anna.Step(2);
  anna.Shot("/tmp/food_truck_offers.png");
  for (const char* offer : {"Offer_0", "Offer_1", "Offer_2"}) {
    anna.Tap(std::string(offer) + "/BuySlot");
    anna.WaitUntilGone(std::string(offer) + "/BuySlot");
  }
  const Json again =
      anna.Do("call MarketAssistant_PurchaseOffer {\"offerId\": \"FREE_ASSISTANT\"}");
  EXPECT_EQ(Json::Parse(again["answer"].AsString())["errorCode"], 101) << "a second trial";
}

}  // namespace
}  // namespace tresk
