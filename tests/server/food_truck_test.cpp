/*
 * Plays the food truck game through RPCs on a test server and checks the answers, status codes and
 * balances they leave. The FoodTruck fixture signs in one player and wraps the calls;
 * IngredientRequests builds on it with two more players and two clubs, for ingredients given
 * between members. Server state carries over from step to step within a test, so the order of
 * calls and clock jumps is part of what is tested. Refusals come in two forms: an HTTP-like status
 * such as 409, or a normal answer whose body holds a false flag or an errorCode.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class FoodTruck : public ServerTest {
 public:
  // GoogleTest runs the constructor before SetUp, so the table is on disk by the time
  // ServerTest::SetUp runs. With one ingredient and 1 to 3 units of it, a win on this table can
  // differ only in the amount.
  FoodTruck() {
    server.WriteConfig("cheap.json", R"({"type": "table", "name": "Cheap", "content": {
        "_id": "Cheap", "material": "Baize", "playMode": "Multiplayer",
        "bet": {"type": "Coins", "value": 10}, "betWinMulti": 2,
        "foodTruckIngredients": {"min": 1, "max": 3, "ingredients": ["tomato"]}}})");
  }

  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  // Returns the body of the answer. Use Status instead where the server is expected to refuse with
  // a code.
  Json Call(const std::string& id, const Json& request = Json::Object()) {
    return Rpc(anna, id, request.ToString());
  }
  int Status(const std::string& id, const Json& request) {
    return StatusOf(anna->client->RpcAsync(anna->session, id, request.ToString()));
  }
  // A negative amount takes away: Give("coins", -Balance("coins")) leaves 0, which lets a test
  // start from a known balance.
  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  int64_t Balance(const std::string& currency) { return ServerTest::Balance(anna, currency); }
  // Asks the server again on each use, so the result reflects clock jumps and earlier calls. An
  // unknown id yields a default Json and does not fail the test by itself.
  Json Truck(const std::string& id) {
    // Held in a named local while its items are walked: before C++23 a range-for does not keep
    // alive the temporaries inside its expression.
    const Json status = Call("FoodTruck_GetStatus");
    for (const Json& truck : status["foodTrucks"].Items()) {
      if (truck["_id"] == id) return truck;
    }
    return {};
  }
  // Finds the recipe by the truck it belongs to, not by its own id. A redeem or a change replaces
  // that recipe, so ask again afterwards instead of keeping an old result.
  Json RecipeOf(const std::string& truck) {
    const Json status = Call("FoodTruck_GetStatus");
    for (const Json& recipe : status["recipes"].Items()) {
      if (recipe["foodTruck"] == truck) return recipe;
    }
    return {};
  }
  // The operations name the truck by two different keys: opening, starting and redeeming read
  // truckId, while building, changing and speeding up read subjectId.
  Json OnTruck(const std::string& truck) { return Json::Object({{"truckId", truck}}); }
  Json Subject(const std::string& truck) { return Json::Object({{"subjectId", truck}}); }
  // Adds the full quantities the recipe lists without looking at what is already held, so
  // StartRecipe can be paid for afterwards but some stock may be left over.
  void GiveIngredientsOf(const Json& recipe) {
    for (const Json& ingredient : recipe["ingredients"].Items())
      Give("ingredients." + ingredient["_id"].AsString(), ingredient["quantity"].AsInt64());
  }

  Ref<TestUser> anna;
};
TRESK_OVER_BOTH_TRANSPORTS(FoodTruck);

TEST_P(FoodTruck, TheFirstTruckOpensCooksItsTutorialRecipeAndPaysItOnce) {
  EXPECT_EQ(Truck("pizzeria")["status"], "ReadyToOpen");
  EXPECT_EQ(Truck("gelateria")["status"], "Locked");
  EXPECT_EQ(RecipeOf("pizzeria")["type"], "margherita") << "the tutorial's recipe comes first";
  EXPECT_EQ(Call("FoodTruck_GetStatus")["storageCapacity"], 150);

  const Json opened = Call("FoodTruck_OpenTruck", OnTruck("pizzeria"));
  ASSERT_EQ(opened["opened"], true);
  EXPECT_EQ(opened["truck"]["status"], "Ready");
  EXPECT_EQ(opened["nextTruck"]["_id"], "gelateria");
  // Opening twice is not an error status: the call is answered normally and only the flag tells
  // that nothing was opened.
  EXPECT_EQ(Call("FoodTruck_OpenTruck", OnTruck("pizzeria"))["opened"], false) << "once";

  EXPECT_EQ(Balance("ingredients.tomato"), 2) << "the tutorial's ingredients come with it";
  // One unit beyond what the opening brought. Since 1 is left after the start, the recipe took
  // exactly as much flour as the opening gave, just as the tomatoes go from 2 to 0.
  Give("ingredients.flour", 1);
  const Json started = Call("FoodTruck_StartRecipe", OnTruck("pizzeria"));
  ASSERT_EQ(started["success"], true);
  EXPECT_EQ(Balance("ingredients.flour"), 1);
  EXPECT_EQ(Balance("ingredients.tomato"), 0);
  EXPECT_EQ(Call("FoodTruck_StartRecipe", OnTruck("pizzeria"))["success"], false) << "cooking";

  EXPECT_EQ(Status("FoodTruck_RedeemRecipe", OnTruck("pizzeria")), 409) << "not cooked yet";
  // Read before the jump and the redeem, so the checks below measure the reward of 400 alone,
  // whatever the player held at sign-in.
  const int64_t coins = Balance("coins");
  Clock::Jump(TimeSpan::FromMinutes(20));
  const Json redeemed = Call("FoodTruck_RedeemRecipe", OnTruck("pizzeria"));
  ASSERT_EQ(redeemed["success"], true);
  EXPECT_EQ(Balance("coins"), coins + 400);
  EXPECT_EQ(redeemed["teamEventV2Points"]["points"], 0) << "no club, no chest";
  // The redeemed recipe counts towards the next truck, which the following test shows unlocking
  // after five.
  EXPECT_EQ(redeemed["nextTruck"]["unlockCount"], 1);
  EXPECT_NE(redeemed["recipe"]["type"], "margherita");
  // The truck already has its next recipe, which has not been started, so the same request finds
  // nothing to redeem and the coins stay at one reward.
  EXPECT_EQ(Status("FoodTruck_RedeemRecipe", OnTruck("pizzeria")), 409) << "a double redeem";
  EXPECT_EQ(Balance("coins"), coins + 400);
}

TEST_P(FoodTruck, FiveRecipesUnlockTheNextTruckWhichBuildsOnTheClockOrAtOnceForTokens) {
  Call("FoodTruck_OpenTruck", OnTruck("pizzeria"));
  EXPECT_EQ(Status("FoodTruck_BuildTruck", Subject("gelateria")), 409) << "still locked";
  // The recipe is looked up inside the loop because each redeem puts another one on the truck. An
  // hour has to cover the cooking time of whichever recipe comes up, or the redeem would be
  // refused.
  for (int recipe = 0; recipe < 5; ++recipe) {
    GiveIngredientsOf(RecipeOf("pizzeria"));
    ASSERT_EQ(Call("FoodTruck_StartRecipe", OnTruck("pizzeria"))["success"], true);
    Clock::Jump(TimeSpan::FromHours(1));
    ASSERT_EQ(Call("FoodTruck_RedeemRecipe", OnTruck("pizzeria"))["success"], true);
  }
  EXPECT_EQ(Truck("gelateria")["status"], "Unlocked");
  // The redeemed recipes paid coins, so the balance is emptied first. With 0 the build is refused,
  // and with exactly 2000 it goes through and leaves 0, which pins the price from both sides.
  Give("coins", -Balance("coins"));
  EXPECT_EQ(Status("FoodTruck_BuildTruck", Subject("gelateria")), 409) << "2000 coins to build";
  Give("coins", 2000);
  const Json built = Call("FoodTruck_BuildTruck", Subject("gelateria"));
  EXPECT_EQ(built["truck"]["status"], "Building");
  EXPECT_EQ(Balance("coins"), 0);
  EXPECT_EQ(Call("FoodTruck_OpenTruck", OnTruck("gelateria"))["opened"], false) << "building";
  // No call is made for the truck in between: the passing of time alone moves it from Building to
  // ReadyToOpen. It still has to be opened by a call of its own.
  Clock::Jump(TimeSpan::FromHours(2));
  EXPECT_EQ(Truck("gelateria")["status"], "ReadyToOpen");
  EXPECT_EQ(Call("FoodTruck_OpenTruck", OnTruck("gelateria"))["opened"], true);
}

TEST_P(FoodTruck, ARecipeChangesFirstForFreeThenForTokensAndIsSpedUpForTheRestOfItsTime) {
  Call("FoodTruck_OpenTruck", OnTruck("pizzeria"));
  // Sets the balance to exactly 100 whatever sign-in granted: with 30 held this gives 70, with 130
  // it takes 30.
  Give("tokens", 100 - Balance("tokens"));
  const std::string first = RecipeOf("pizzeria")["type"].AsString();
  const Json changed = Call("FoodTruck_ChangeRecipe", Subject("pizzeria"));
  EXPECT_NE(changed["recipe"]["type"], first);
  EXPECT_EQ(changed["recipe"]["changed"], 1);
  EXPECT_EQ(Balance("tokens"), 100) << "the first change is by video";
  // The second change is the first that is paid for, at 10 tokens: 100 - 10 = 90.
  Call("FoodTruck_ChangeRecipe", Subject("pizzeria"));
  EXPECT_EQ(Balance("tokens"), 90);

  // The truck came with the ingredients of its tutorial recipe, but that recipe has been changed
  // twice, so those of the current one are given here.
  GiveIngredientsOf(RecipeOf("pizzeria"));
  ASSERT_EQ(Call("FoodTruck_StartRecipe", OnTruck("pizzeria"))["success"], true);
  EXPECT_EQ(Status("FoodTruck_ChangeRecipe", Subject("pizzeria")), 409) << "it cooks";
  // 2 and one token for each started 10 minutes of what is left.
  Clock::Jump(TimeSpan::FromMinutes(1));
  const Json recipe = RecipeOf("pizzeria");
  // Worked out from the completion time the server reports, so the test holds for whichever recipe
  // came up. It relies on DateTime::UtcNow following Clock::Jump.
  const double left =
      (DateTime::Parse(recipe["completionTime"].AsString()) - DateTime::UtcNow()).TotalMinutes();
  // With 24 minutes left, 24 / 10 = 2.4 is rounded up to 3, the price is 2 + 3 = 5 and 85 of the
  // 90 tokens remain.
  const auto price = 2 + static_cast<int64_t>(std::ceil(left / 10));
  Call("FoodTruck_SpeedUpRecipe", Subject("pizzeria"));
  EXPECT_EQ(Balance("tokens"), 90 - price);
  // The clock has not been moved since the speed-up, so the redeem succeeds only because the
  // speed-up finished the cooking.
  EXPECT_EQ(Call("FoodTruck_RedeemRecipe", OnTruck("pizzeria"))["success"], true);
  EXPECT_EQ(Status("FoodTruck_SpeedUpRecipe", Subject("pizzeria")), 409) << "nothing cooks";
}

TEST_P(FoodTruck, RefusesUnknownTrucksAndIngredientsAndDropsOnlyWhatIsHeld) {
  // A well-formed id that names nothing gives 404, while a missing, mistyped or overlong one gives
  // 400. A quantity must be a JSON number, whole and above zero, so -2, 0, 1.5 and the string "2"
  // are all turned down.
  const struct {
    const char* id;
    Json request;
    int status;
  } cases[] = {
      {"FoodTruck_OpenTruck", Json::Object({{"truckId", "kebab"}}), 404},
      {"FoodTruck_OpenTruck", Json::Object({{"truckId", 7}}), 400},
      {"FoodTruck_StartRecipe", Json::Object(), 400},
      {"FoodTruck_BuildTruck", Json::Object({{"subjectId", std::string(200, 'x')}}), 400},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "gold"}, {"quantity", 1}}), 404},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "flour"}, {"quantity", -2}}),
       400},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "flour"}, {"quantity", 0}}), 400},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "flour"}, {"quantity", 1.5}}),
       400},
      {"FoodTruck_DropIngredient", Json::Object({{"ingredientId", "flour"}, {"quantity", "2"}}),
       400},
      {"FoodTruck_BuySlotContent", Json::Object({{"slotId", "nowhere"}}), 404},
  };
  // Flour is in stock before the cases run, so a refused drop of flour cannot be put down to an
  // empty storage.
  Give("ingredients.flour", 5);
  for (const auto& each : cases)
    EXPECT_EQ(Status(each.id, each.request), each.status) << each.id << each.request.ToString();
  // Six of the five held: the request is well formed, so it gets a normal answer with success
  // false, and nothing is taken, not even the five.
  EXPECT_EQ(Call("FoodTruck_DropIngredient",
                 Json::Object({{"ingredientId", "flour"}, {"quantity", 6}}))["success"],
            false);
  // The id is accepted with its currency prefix as well as bare. The final 3 is 5 - 2, which also
  // proves that none of the refused drops above took any flour.
  const Json dropped =
      Call("FoodTruck_DropIngredient",
           Json::Object({{"ingredientId", "currency.ingredients.flour"}, {"quantity", 2}}));
  EXPECT_EQ(dropped["success"], true);
  EXPECT_EQ(Balance("ingredients.flour"), 3);
}

TEST_P(FoodTruck, AWinGivesTheTablesIngredientsUpToAFullStorage) {
  Give("coins", 100000);
  // Plays one whole match and returns the answers to its start and its end. The match number gives
  // each game its own matchId, and the result is added to the body only after StartMatch has been
  // sent. Result 1 goes with a winning score of 11 to 4, result 2 with the reverse.
  const auto play = [&](int match, int result) {
    Json body = Json::Object({{"matchConfigKey", "Cheap"}, {"matchId", Format("m{0}", match)}});
    const Json start = Rpc(anna, "StartMatch", body.ToString());
    body.Set(
        "matchResult",
        Json::Object({{"result", result},
                      {"teamId", 0},
                      {"matchScore", result == 1 ? Json::Array({11, 4}) : Json::Array({4, 11})}}));
    return std::pair{start, Rpc(anna, "EndMatch", body.ToString())};
  };
  const auto [start, end] = play(0, 1);
  // At the start the answer already names the ingredient, but -1 stands in place of an amount,
  // which is known only at the end.
  EXPECT_EQ(start["foodTruckIngredients"]["gained"][0]["quantity"], -1) << "nothing promised";
  const Json gained = end["foodTruckIngredients"]["gained"];
  ASSERT_EQ(gained.Count(), 1) << end.ToString();
  EXPECT_EQ(gained[0]["_id"], "tomato");
  const int64_t won = gained[0]["quantity"].AsInt64();
  // The amount varies between runs, so the test checks the bounds of the table's configuration and
  // compares everything after with the amount actually won.
  EXPECT_THAT(won, testing::AllOf(testing::Ge(1), testing::Le(3)));
  EXPECT_EQ(Balance("ingredients.tomato"), won);
  EXPECT_EQ(end["foodTruckIngredients"]["storageAfter"], won);

  EXPECT_TRUE(play(1, 2).second["foodTruckIngredients"].IsNull()) << "a loss gives nothing";
  // The storage holds 150 units over all ingredients, so this flour on top of the 1 to 3 tomatoes
  // leaves no room for more.
  Give("ingredients.flour", 150);
  const Json full = play(2, 1).second["foodTruckIngredients"];
  // A full storage is reported by a quantity below -1, distinct from the -1 of a match start. Code
  // that reads the quantity must not add it to a balance without checking its sign.
  EXPECT_LT(full["gained"][0]["quantity"].AsInt64(), -1) << "the storage is full";
  EXPECT_EQ(Balance("ingredients.tomato"), won);
}

TEST_P(FoodTruck, TheMarketSellsEachSlotOnceOpensTheNextForTokensAndRenewsForAPrice) {
  const Json market = Call("FoodTruck_GetMarket")["market"];
  ASSERT_EQ(market["slots"].Count(), 3) << "three open slots";
  // A copy of the offer as it stood before the purchase, for its id, ingredient and quantity are
  // needed after the market has changed.
  const Json slot = market["slots"][0];
  const std::string ingredient = "ingredients." + slot["ingredient"]["_id"].AsString();
  Give("coins", 100000);
  Give("tokens", 100);
  const auto bought = Call("FoodTruck_BuySlotContent", Json::Object({{"slotId", slot["_id"]}}));
  EXPECT_EQ(bought["market"]["slots"][0]["purchased"], true);
  EXPECT_EQ(Balance(ingredient), slot["ingredient"]["quantity"].AsInt64());
  EXPECT_EQ(Status("FoodTruck_BuySlotContent", Json::Object({{"slotId", slot["_id"]}})), 409)
      << "sold";

  // Read after the purchase above, so the difference covers the two added slots and nothing else:
  // together they cost 30 tokens.
  const int64_t tokens = Balance("tokens");
  EXPECT_EQ(Call("FoodTruck_BuySlot")["market"]["slots"].Count(), 4);
  EXPECT_EQ(Call("FoodTruck_BuySlot")["market"]["slots"].Count(), 5);
  EXPECT_EQ(Balance("tokens"), tokens - 30);
  EXPECT_EQ(Status("FoodTruck_BuySlot", Json::Object()), 409)
      << "the last one is sold in the store";

  // Emptied so that the renewal is refused, then given exactly 5, which the renewal uses up. The
  // slot sold above is on offer again after it.
  Give("tokens", -Balance("tokens"));
  EXPECT_EQ(Status("FoodTruck_RefreshMarket", Json::Object()), 409) << "five tokens to renew";
  Give("tokens", 5);
  const Json renewed = Call("FoodTruck_RefreshMarket")["market"];
  EXPECT_EQ(renewed["slots"][0]["purchased"], false);
  EXPECT_EQ(Balance("tokens"), 0);
}

// The market's offers with the clock a week on and a day back: renewed once, and each sold once.
TEST_P(FoodTruck, TheMarketRenewsOnceAndSellsEachOfferOnceWhenTheClockGoesAWeekOnAndADayBack) {
  Give("coins", 100000);
  // Reads the market anew on each call, so it tries whatever offer is in the first slot now. That
  // makes a 409 mean the current offer is sold, not that an old slot id was used.
  const auto buyFirst = [&] {
    const Json slot = Call("FoodTruck_GetMarket")["market"]["slots"][0];
    return Status("FoodTruck_BuySlotContent", Json::Object({{"slotId", slot["_id"]}}));
  };
  ASSERT_EQ(buyFirst(), 200);
  Clock::Jump(TimeSpan::FromDays(7));
  // Taken after the week has passed, so this is the time of the second stock. It must still be the
  // same at the end.
  const std::string renewed = Call("FoodTruck_GetMarket")["market"]["lastRefresh"].AsString();
  ASSERT_EQ(buyFirst(), 200) << "a new offer";
  EXPECT_EQ(buyFirst(), 409) << "sold";
  // The clock now stands six days after the first purchase but a day before the renewal. A server
  // that compared times carelessly could renew again here, or forget the sale.
  Clock::SetUtcTicks(DateTime::UtcNow().AddDays(-1).Ticks());
  EXPECT_EQ(buyFirst(), 409) << "still sold a day back";
  EXPECT_EQ(Call("FoodTruck_GetMarket")["market"]["lastRefresh"], Json(renewed));
}

TEST_P(FoodTruck, TheAssistantsTrialIsOnceAndItsOffersAreBoughtOnceWhileTheyLast) {
  const auto create = [&](const char* ingredient) {
    return Call("MarketAssistant_CreateOffer", Json::Object({{"ingredientId", ingredient}}));
  };
  // One operation both hires the assistant, with FREE_ASSISTANT as the offer, and buys the offers
  // it brings. Refusals come as an errorCode in the answer, not as a status.
  const auto purchase = [&](const std::string& offer) {
    return Call("MarketAssistant_PurchaseOffer", Json::Object({{"offerId", offer}}));
  };
  EXPECT_EQ(create("tomato")["errorCode"], 10) << "not hired";
  ASSERT_EQ(purchase("FREE_ASSISTANT")["result"], true);
  EXPECT_EQ(purchase("FREE_ASSISTANT")["errorCode"], 101) << "one trial";
  EXPECT_EQ(create("pistachio")["errorCode"], 22) << "a rare ingredient is locked";
  const Json created = create("tomato");
  ASSERT_EQ(created["result"], true);
  EXPECT_EQ(create("tomato")["errorCode"], 20) << "a commission runs";
  // The offer ids are made by the server, so they are taken from the answer. They are kept for the
  // two attempts after the purchase.
  const Json offers = created["status"]["offer"]["offers"];
  ASSERT_EQ(offers.Count(), 3);
  Give("coins", 100000);
  Give("tokens", 100);
  for (const Json& offer : offers.Items())
    EXPECT_EQ(purchase(offer["offerId"].AsString())["result"], true);
  // No truck is opened in this test, so there are no tomatoes from a tutorial and the 12 are the
  // sum of the three offers.
  EXPECT_EQ(Balance("ingredients.tomato"), 12);
  EXPECT_EQ(purchase(offers[0]["offerId"].AsString())["errorCode"], 45) << "bought";
  EXPECT_EQ(purchase("made-up")["errorCode"], 40);
  Clock::Jump(TimeSpan::FromHours(3));
  // The same offer gave 45 a moment ago and now gives 10, so the end of the hire is checked before
  // the state of the offer.
  EXPECT_EQ(purchase(offers[0]["offerId"].AsString())["errorCode"], 10) << "the hire is over";
}

/// Anna and Bruno in one club, Carla in another.
class IngredientRequests : public FoodTruck {
 public:
  // Anna's club is created before Bruno asks to join, because his request needs the id it returns.
  // The club is open, so he is a member without anyone approving him.
  void SetUp() override {
    FoodTruck::SetUp();
    bruno = SignIn("bruno");
    carla = SignIn("carla");
    for (const auto& user : {anna, carla})
      server.Run(user->Id(), [&](server::Call& call) { Player(call).Add("tokens", 100); });
    clubId = Rpc(anna, "Club_Create", R"({"data": {"name": "I Lupi", "open": true}})")["club"]["id"]
                 .AsString();
    Rpc(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}).ToString());
    Rpc(carla, "Club_Create", R"({"data": {"name": "Le Volpi", "open": true}})");
    // Carla gets tomatoes too, so that her refused donation can only be due to her club and not to
    // an empty storage. Anna gets none, so what she holds later is what was given to her.
    for (const auto& user : {bruno, carla})
      server.Run(user->Id(),
                 [&](server::Call& call) { Player(call).Add("ingredients.tomato", 5); });
  }
  // The player asks for himself: the receiver in the request is the caller's own id. The
  // ingredient is passed with its currency prefix.
  Json Ask(const Ref<TestUser>& user, const std::string& ingredient) {
    return Rpc(
        user, "Donations_Create",
        Json::Object(
            {{"donationType", "ingredientsDonation"},
             {"data", Json::Object({{"rewardId", ingredient}, {"receiverUserId", user->Id()}})}})
            .ToString());
  }
  // There is no quantity in the request: one call gives one unit, and giving two takes two calls.
  Json Donate(const Ref<TestUser>& user, const std::string& id) {
    return Rpc(
        user, "Donations_Donate",
        Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", id}}).ToString());
  }
  // Posts the request into the channel of Anna's club. The card travels as a JSON string inside
  // the message, so it is serialized once on its own and once more with the message around it.
  Json Card(const Ref<TestUser>& user, const std::string& id) {
    const auto card = Json::Object({{"systemMessageType", "FOOD_TRUCK_INGREDIENT_REQUEST"},
                                    {"toUserId", user->Id()},
                                    {"toUsername", "x"},
                                    {"foodTruckResourceRequestId", id}});
    return Rpc(user, "Chat_SendMessage",
               Json::Object({{"channelId", clubId},
                             {"channelType", 3},
                             {"messageType", "FOOD_TRUCK_INGREDIENT_REQUEST"},
                             {"messageContent", card.ToString()}})
                   .ToString());
  }

  Ref<TestUser> bruno, carla;
  std::string clubId;
};
TRESK_OVER_BOTH_TRANSPORTS(IngredientRequests);

TEST_P(IngredientRequests, ClubMatesGiveOneUnitAtATimeUpToTheirShareAndOthersCannot) {
  // A refused request starts no cooldown, as the valid one right after it is accepted.
  EXPECT_EQ(Ask(anna, "currency.ingredients.gold")["errorCode"], 11);
  const Json asked = Ask(anna, "currency.ingredients.tomato");
  ASSERT_EQ(asked["operationCompleted"], true) << asked.ToString();
  const std::string id = asked["donationData"]["id"].AsString();
  EXPECT_EQ(Ask(anna, "currency.ingredients.tomato")["errorCode"], 10) << "the cooldown";
  EXPECT_EQ(Card(anna, id)["success"], true);
  EXPECT_EQ(Card(anna, id)["success"], false) << "one card for one request";

  EXPECT_EQ(Donate(carla, id)["errorCode"], 18) << "another club's request";
  EXPECT_EQ(Donate(anna, id)["errorCode"], 26) << "one's own";
  ASSERT_EQ(Donate(bruno, id)["operationCompleted"], true);
  const Json second = Donate(bruno, id);
  ASSERT_EQ(second["operationCompleted"], true);
  EXPECT_EQ(second["donationData"]["donations"].Count(), 2);
  EXPECT_EQ(Donate(bruno, id)["errorCode"], 27) << "two from each member";
  // Two units moved: Anna goes from 0 to 2 and Bruno from 5 to 3. The refused third donation took
  // nothing from him.
  EXPECT_EQ(Balance("ingredients.tomato"), 2);
  EXPECT_EQ(ServerTest::Balance(bruno, "ingredients.tomato"), 3);
  EXPECT_EQ(ServerTest::Balance(carla, "ingredients.tomato"), 5);
  // Notifications arrive apart from the RPC answers, so the test steps until both are there, one
  // for each unit given.
  ASSERT_TRUE(StepUntil([&] { return anna->Notified(10101).Count() == 2; }));
  // Two units do not complete the request. It is still open for other members although Bruno's
  // share is used up.
  EXPECT_EQ(Rpc(anna, "Donations_GetRequestPending")["donations"].Count(), 1);
  EXPECT_TRUE(Rpc(carla, "Donations_GetDonationInfo",
                  Json::Object({{"donationType", "ingredientsDonation"}, {"donationId", id}})
                      .ToString())["donation"]
                  .IsNull());
  Clock::Jump(TimeSpan::FromHours(9));
  EXPECT_EQ(Rpc(anna, "Donations_GetRequestPending")["donations"].Count(), 0) << "expired";
}

// A request stays open exactly as long as the wait before the next: the moment it closes, with
// nothing given, the player may ask again, and never while one is open.
TEST_P(IngredientRequests, ARequestClosesWhenTheNextMayBeAsked) {
  const Json asked = Ask(anna, "currency.ingredients.tomato");
  ASSERT_EQ(asked["operationCompleted"], true) << asked.ToString();
  // Refers into asked, which must stay alive until the last use of the request below.
  const Json& request = asked["donationData"];
  const TimeSpan life = DateTime::Parse(request["transactionExpirationTime"].AsString()) -
                        DateTime::Parse(request["createTime"].AsString());
  EXPECT_EQ(life, TimeSpan::FromHours(4)) << "the cooldown of the shipped configuration";
  // Stops two seconds short of the end, and the next jump of three goes one second past it, so
  // both sides of the limit are checked closely.
  Clock::Jump(life - TimeSpan::FromSeconds(2));
  EXPECT_EQ(Rpc(anna, "Donations_GetRequestPending")["donations"].Count(), 1);
  // Another ingredient is refused as well: the limit is one open request for the player, not one
  // for each ingredient.
  EXPECT_EQ(Ask(anna, "currency.ingredients.milk")["errorCode"], 10) << "one open at a time";
  Clock::Jump(TimeSpan::FromSeconds(3));
  EXPECT_EQ(Rpc(anna, "Donations_GetRequestPending")["donations"].Count(), 0) << "it closed";
  // Bruno has given nothing here, so code 27 also covers a closed request and not just a share
  // that is used up.
  EXPECT_EQ(Donate(bruno, request["id"].AsString())["errorCode"], 27) << "nothing more to it";
  EXPECT_EQ(Ask(anna, "currency.ingredients.milk")["operationCompleted"], true) << "asked again";
}

}  // namespace
}  // namespace tresk::server
