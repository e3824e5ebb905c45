#include <map>
#include <string>
#include <string_view>

#include "journeys/club_journeys.h"
#include "journeys/rough_play.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/logged_calls.h"
#include "support/journey/online.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A one-hand "Table_1" that costs nothing and drops the pizzeria's ingredients, against the weak
/// bots, so that a win there is not left to the luck of the draws.
void QuickTableOfIngredients(ServerProcess& server) {
  server.Kill();
  MeetWeakBots(server);
  server.WriteConfig("Table_1.json", R"({"type": "table", "name": "Table_1", "tags": ["startup"],
      "content": {"_id": "Table_1", "material": "Table_1", "playMode": "Multiplayer", "players": 2,
      "visible": true, "sortOrder": 1, "free": true, "points": 1,
      "foodTruckIngredients": {"min": 1, "max": 3, "ingredients": ["flour", "tomato", "mozzarella"]}}})");
  server.Start();
}

/// The seconds that a countdown under an hour shows, as "MM:SS".
int SecondsShown(const std::string& countdown) {
  int seconds = 0;
  for (const auto& part : Split(countdown, ':')) seconds = seconds * 60 + std::stoi(part);
  return seconds;
}

/// A game whose terminal log takes its warnings too, from its first start.
void LogWarnings(Player& player) {
  CreateDirectories(player.ProfileFolder());
  WriteFile(JoinPath(player.ProfileFolder(), "preferences.json"), R"({"localLogsLevel":"Warn"})");
}

/// The warnings of a flight of ingredients that had no target, in the game's terminal log.
int IngredientsFlownOutOfSight(Player& player) {
  return player.LogLinesWith({"Target is null", "FoodTruckIngredient"});
}

/// The tokens that the server holds for the player.
int64_t Tokens(Player& player) {
  return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"]["tokens"].AsInt64();
}

/// Taps the button at every frame as its screen comes in, until a tap lands, and again at every
/// frame for a while once the screen is in, as an impatient player does; false when none landed.
bool TapAsItComesInAndOn(Player& player, const std::string& button, const std::string& screen) {
  bool landed = false;
  for (int frame = 0; frame < 120 && !landed; ++frame) {
    landed = player.Try("tap-now " + button)["ok"].AsBool();
    player.Do("frame");
  }
  if (!landed) return false;
  player.WaitFor(screen);
  player.Step(2);
  for (int frame = 0; frame < 30; ++frame) {
    player.Try("tap-now " + button);
    player.Do("frame");
  }
  return true;
}

/// Starts the player at home, with no offer's popup to come, and opens the food market.
void OpenTheMarket(Player& player) {
  player.StartAtHome();
  player.Do("offer-popups off");
  player.Do("open FoodMarketPanel");
  player.WaitFor("FoodMarketPanel");
  player.Step(2);
}

/// On the market, hires the assistant on its trial and chooses tomatoes for its order, which is
/// then to be confirmed.
void ChooseTheAssistantsTomato(Player& player) {
  player.Tap("HireAssistant");
  player.WaitFor("MarketAssistantInfoPopup");
  player.Tap("StartTrial");
  player.WaitFor("PlaceOrder");
  player.Tap("PlaceOrder");
  player.WaitFor("MarketAssistantSelectIngredientPopup");
  player.Step(1);
  player.Tap("tomato");
  player.Step(1);
}

/// Taps `button` with the answer of `call` lost on its way back, though the server carries it
/// out, and waits for the connection's toast.
void TapWithTheAnswerLost(Player& player, const std::string& button, const std::string& call) {
  for (const std::string& text : {call, std::string("Request timeout")}) player.Expect(text);
  player.Do("lose " + call + " 1");
  player.Tap(button);
  player.WaitFor("Toast");
}

/// Taps `button` with the answer of `call` lost and the trucks' reading after it failing, so that
/// the card still offers the button, and taps it again: the server can only refuse that. With
/// `readingFailsAgain`, the reading after that refusal fails too.
void TapAgainAfterItsAnswerAndTheTrucksReadingFailed(Player& player, const std::string& button,
                                                     const std::string& call,
                                                     bool readingFailsAgain = false) {
  for (const char* text : {"FoodTruck_GetStatus", "Cannot connect"}) player.Expect(text);
  player.Do("fail FoodTruck_GetStatus 1");
  TapWithTheAnswerLost(player, button, call);
  player.WaitUntilGone("Toast");
  ASSERT_TRUE(player.CanTap(button)) << "the card as the game last read it";
  if (readingFailsAgain) player.Do("fail FoodTruck_GetStatus 1");
  player.Tap(button);
}

/// What the storage panel shows of each ingredient, by id.
std::map<std::string, int64_t> Storage(Player& player) {
  player.Do("open FoodStoragePanel");
  player.WaitFor("FoodStoragePanel");
  player.Step(1);
  std::map<std::string, int64_t> held;
  for (const char* id : {"flour", "tomato", "mozzarella"})
    held[id] = player.Balance(std::string("FoodStoragePanel/") + id + "/Value");
  return held;
}

/// Closes the tutorial's welcome, which the first visit of the run opens while the first truck is
/// not open yet.
void PastTheWelcome(Player& player) {
  player.WaitFor("FoodTruckTutorialPopup");
  player.Tap("FoodTruckTutorialPopup/Go");
  player.WaitUntilGone("FoodTruckTutorialPopup");
}

/// From a start at home to the truck's first visit, where the tutorial's balloon speaks of the
/// recipe.
void ToTheTutorialsRecipeBalloon(Player& player) {
  player.StartAtHome();
  player.Do("offer-popups off");
  OpenTheTruck(player);
  PastTheWelcome(player);
  player.Tap("OpenTruck");
  player.WaitFor("RecipeBalloon/Words");
}

/// On to the tutorial's cooking step: the first dish started, its balloon speaking of the wait.
void ToTheTutorialsCookingStep(Player& player) {
  player.StartAtHome();
  player.Do("offer-popups off");
  OpenTheTruck(player);
  PastTheWelcome(player);
  player.Tap("OpenTruck");
  player.WaitFor("StartRecipe");
  player.Step(1);
  player.Tap("StartRecipe");
  player.WaitFor("TimerBalloon");
}

/// Home, the game started again in place, and the street again, where a dish is to be started.
void ToTheStreetAfresh(Player& player) {
  player.Back();
  player.WaitFor("New Home");
  player.Do("reset");
  player.WaitFor("New Home");
  player.Step(2);
  OpenTheTruck(player);
  player.WaitFor("StartRecipe");
}

/// The tutorial's cooking step, in sight, holds the speed-up while the dish cooks, and gives way
/// to the serving step once the dish's time is up.
void ThroughTheTutorialsCookingToItsServing(Player& player) {
  EXPECT_FALSE(player.CanTap("SpeedUp")) << "held while the tutorial waits for the dish";
  player.Skip(TimeSpan::FromMinutes(21));
  player.WaitFor("RedeemRecipe");
  player.Step(1);
  EXPECT_FALSE(player.Sees("TimerBalloon"));
  EXPECT_TRUE(player.Sees("RedeemBalloon"));
}

/// Serves the tutorial's dish at its serving step, whose words go with it.
void ServeAtTheTutorialsServingStep(Player& player) {
  player.Tap("RedeemRecipe");
  player.WaitFor("ChangeRecipe");
  player.Step(2);
  EXPECT_FALSE(player.Sees("RedeemBalloon"));
}

/// Opens the pizzeria from home and cooks its tutorial recipe, until it can be redeemed.
void CookTheFirstRecipe(Player& player) {
  OpenTheTruck(player);
  // The first visit begins with the tutorial's recipe.
  player.WaitFor("FoodTruckTutorialPopup");
  player.Shot("/tmp/food_truck_tutorial.png");
  PastTheWelcome(player);
  player.Shot("/tmp/food_truck_ready.png");
  player.Tap("OpenTruck");
  player.WaitFor("StartRecipe");
  player.Step(1);
  player.Tap("StartRecipe");
  player.WaitFor("SpeedUp");
  player.Shot("/tmp/food_truck_cooking.png");
  player.Skip(TimeSpan::FromMinutes(21));
  player.Step(2);
  player.WaitFor("RedeemRecipe");
}

/// Has the stopped `server` give a new player `currencies` and open the ice-cream van with the
/// first truck's first dish, and starts it.
void UnlockTheIceCreamVanAtTheFirstDish(ServerProcess& server, std::string_view currencies) {
  server.Kill();
  server.WriteConfig("new_player.json", NewPlayerWith(currencies));
  Json generic = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/food_truck/generic.json")));
  Json content = generic["content"];
  Json trucks = content["foodTrucks"];
  trucks.EditItems()[1].Set("unlockCount", 1);
  generic.Set("content", content.Set("foodTrucks", trucks));
  server.WriteConfig("generic.json", generic.ToString());
  server.Start();
}

/// Cooks and redeems the first dish from home, then scrolls the street up to the ice-cream van,
/// above the pizzeria, until its `button` can be tapped.
void CookTheFirstDishAndFindTheVans(Player& player, const std::string& button) {
  player.StartAtHome();
  player.Do("offer-popups off");
  CookTheFirstRecipe(player);
  player.Tap("RedeemRecipe");
  player.WaitFor("ChangeRecipe");
  player.Step(3);
  for (int drag = 0; drag < 12 && !player.CanTap(button); ++drag) {
    player.Drag("Street", 0, -150);
    player.Step(1);
  }
}

/// Whether the top bar's balances come in over the screen within a few seconds, as a prize flies.
bool BalancesComeIn(Player& player) {
  for (int quarter = 0; quarter < 16; ++quarter) {
    if (player.Sees("Balances/Place/Content/Coins/Value")) return true;
    player.Step(0.25);
  }
  return false;
}

/// Back home from the truck, where the first dish's 400 coins over `coins` come in, and no more.
void HomeWithTheDishPaidOnce(Player& player, int64_t coins) {
  player.Back();
  player.WaitFor("New Home");
  EXPECT_TRUE(player.WaitForBalance(coins + 400)) << player.Balance();
  player.Step(2);
  EXPECT_EQ(player.Balance(), coins + 400) << "paid once";
}

/// Redeems the cooked recipe and goes home, where the coins held before have grown by its 400,
/// once.
void RedeemItsCoinsOnce(Player& player, int64_t coins) {
  player.Tap("RedeemRecipe");
  EXPECT_TRUE(BalancesComeIn(player)) << "the dish's coins fly to balances that the truck shows";
  const Json title = player.Where("FoodTruckPanel/Screen/TopBar/Title");
  EXPECT_LE(title[0].AsDouble() + title[2].AsDouble(), player.Where("Balances/Place")[0].AsDouble())
      << "and keep clear of its title";
  player.WaitFor("ChangeRecipe");
  HomeWithTheDishPaidOnce(player, coins);
}

TEST(FoodTruck, TheFirstTruckOpensCooksAndPaysItsTutorialRecipeOnce) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  const int64_t coins = anna.Balance();
  CookTheFirstRecipe(anna);
  RedeemItsCoinsOnce(anna, coins);
}

// On a small screen the tutorial's truck, which holds the street still, stands whole in it: its
// stall over the card that opens it, and then its recipe's card, from the dish's name to its
// buttons, which keep inside the card's rim; and under it the street's end, the fair, with its
// bunting, its cooks and its sign.
TEST(FoodTruck, OnASmallScreenTheTutorialsRecipeCardStandsWholeInTheStreetOverTheFair) {
  for (const auto& [language, size] : {std::pair{"it", "450x800"}, std::pair{"en", "768x1024"}}) {
    SCOPED_TRACE(size);
    Player anna({.language = language, .size = size});
    anna.StartAtHome();
    OpenTheTruck(anna);
    PastTheWelcome(anna);
    anna.Step(1);
    anna.Shot(Format("/tmp/food_truck_ready_{0}.png", size));
    const Json street = anna.Where("Landscape/Street");
    EXPECT_TRUE(Within(anna.Where("pizzeria/Stall/Truck"), street));
    anna.Tap("OpenTruck");
    anna.WaitFor("StartRecipe");
    anna.Step(2);
    anna.Shot(Format("/tmp/food_truck_recipe_{0}.png", size));
    EXPECT_TRUE(Within(anna.Where("RecipeHeader/Recipe/Text/RecipeName"), street));
    const Json card = anna.Where("pizzeria/Card");
    for (const char* button : {"ChangeRecipe", "StartRecipe", "PlayTresk"}) {
      const Json box = anna.Where(button);
      EXPECT_TRUE(Within(box, street)) << button;
      const double rim = card[2].AsDouble() / 100;
      EXPECT_GT(box[0].AsDouble(), card[0].AsDouble() + rim) << button << " inside the card's rim";
      EXPECT_LT(box[0].AsDouble() + box[2].AsDouble(),
                card[0].AsDouble() + card[2].AsDouble() - rim)
          << button << " inside the card's rim";
    }
    for (const char* part : {"Fair/Flag", "Fair/Welcome", "Fair/CookLeft", "Fair/CookRight"})
      EXPECT_TRUE(Within(anna.Where(part), street)) << part << " in " << street.ToString();
  }
}

// On a tall screen the street shows its end, the fair under the last truck: it ends above the
// advertisement, which would otherwise hide the fair's sign.
TEST(FoodTruck, OnATallScreenTheStreetEndsAboveTheAdvertisement) {
  Player anna({.size = "1080x2400"});
  anna.StartAtHome();
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  anna.Step(1);
  const Json street = anna.Where("Landscape/Street");
  const Json banner = anna.Where("AdBanner/Banner");
  ASSERT_TRUE(anna.Sees("AdBanner/Banner"));
  EXPECT_LE(street[1].AsDouble() + street[3].AsDouble(), banner[1].AsDouble())
      << street.ToString() << " over the banner " << banner.ToString();
}

// The street and its landscape have their size from the truck screen's first frame, so that their
// pictures are not drawn once at another scale and again at theirs.
TEST(FoodTruck, TheStreetTakesItsSizeInTheScreensFirstFrame) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  anna.Tap("FoodTruckButton/Button");
  for (int frame = 0; frame < 200 && !anna.Sees("Landscape/Street"); ++frame) anna.Do("frame");
  const auto size = [&anna](const char* name) {
    const Json rect = anna.Where(name);
    return Format("{0}x{1}", rect[2].AsDouble(), rect[3].AsDouble());
  };
  const std::string street = size("Landscape/Street"), landscape = size("Landscape/Parallax");
  anna.Step(2);
  EXPECT_EQ(street, size("Landscape/Street"));
  EXPECT_EQ(landscape, size("Landscape/Parallax"));
}

// The tutorial's welcome follows the street's entrance at once: it is there in the frame in which
// the street has come in, and nothing more waits on top of the entrance.
TEST(FoodTruck, TheTutorialsWelcomeComesInTheFrameThatTheStreetHasComeIn) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  anna.Tap("FoodTruckButton/Button");
  int frame = 0;
  const auto streetIn = [&anna] {
    return anna.Screen()["panels"].ToString().find("FoodTruckPanel") != std::string::npos;
  };
  for (; frame < 200 && !streetIn(); ++frame) anna.Do("frame");
  ASSERT_LT(frame, 200) << "the street comes in";
  EXPECT_TRUE(anna.Sees("FoodTruckTutorialPopup/Go")) << "frame " << frame;
}

TEST(FoodTruck, ADishThatCooksWhileThePlayerIsInTheStorageEndsTheTutorialsCountdown) {
  Player anna;
  ToTheTutorialsCookingStep(anna);
  anna.Tap("Storage");
  anna.WaitFor("FoodStoragePanel");
  anna.Skip(TimeSpan::FromMinutes(21));
  anna.Back();
  anna.WaitFor("RedeemRecipe");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_cooked_while_away.png");
  EXPECT_FALSE(anna.Sees("TimerBalloon")) << "the cooking's words over a dish ready";
  EXPECT_TRUE(anna.Sees("RedeemBalloon"));
}

// On a later visit the street scrolls under the tutorial's cooking step, and the player leaves it
// on the trucks above the pizzeria while the dish cooks. The street read again after the dish is
// done keeps the step until the pizzeria is in sight, where it goes on to the serving.
TEST(FoodTruck, ADishDoneWhileTheStreetShowsOtherTrucksIsServedOnceThePizzeriaIsInSight) {
  Player anna({.language = "it", .size = "768x1024"});
  ToTheTutorialsCookingStep(anna);
  anna.Back();
  anna.WaitFor("New Home");
  OpenTheTruck(anna);
  for (int drag = 0; drag < 12 && anna.Sees("pizzeria/Card"); ++drag) {
    anna.Drag("Street", 0, -150);
    anna.Step(1);
  }
  ASSERT_FALSE(anna.Sees("pizzeria/Card")) << "the street shows the trucks above";
  anna.Skip(TimeSpan::FromMinutes(21));
  anna.Back();
  anna.WaitFor("New Home");
  OpenTheTruck(anna);
  anna.Shot("/tmp/tresk/build/food_truck_done_away_above.png");
  for (int drag = 0; drag < 12 && !anna.CanTap("RedeemRecipe"); ++drag) {
    anna.Drag("Street", 0, 150);
    anna.Step(1);
  }
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/food_truck_done_away_back.png");
  EXPECT_FALSE(anna.Sees("TimerBalloon")) << "the cooking's words over a dish ready";
  EXPECT_TRUE(anna.Sees("RedeemBalloon"));
  ServeAtTheTutorialsServingStep(anna);
}

// The tutorial's cooking step waits for the dish's own time: its speed-up stays held as the card
// fills again, so that the step's words never stand over a dish paid ready, and the step ends with
// the dish's time.
TEST(FoodTruck, TheTutorialsCookingStepHoldsTheSpeedUpUntilTheDishIsDone) {
  Player anna;
  ToTheTutorialsCookingStep(anna);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("SpeedUp"));
  ThroughTheTutorialsCookingToItsServing(anna);
}

// The answer to a slot's purchase is lost, and the player taps it again: the slot shows sold, and
// the server's refusal of the second purchase is no error of the game's.
TEST(FoodTruck, AMarketSlotWhosePurchaseAnswerWasLostShowsSoldAtTheNextTap) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  for (const char* text : {"while calling Api", "Request timeout"}) anna.Expect(text);
  anna.Do("open FoodMarketPanel");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(2);
  anna.Do("lose FoodTruck_BuySlotContent 1");
  anna.Tap("Slot_0/BuySlot");
  anna.Step(3);
  anna.Do("heal");
  anna.Tap("Slot_0/BuySlot");
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("Slot_0/Sold"));
}

// The market opens once its offers have been read and again when they could not be: the second
// time no slot of the first visit is offered, sold since perhaps, but another try, which brings the
// offers, whose slot sells once and then shows sold.
TEST(FoodTruck, AMarketOpenedWithoutItsOffersOffersNoSlotUntilItTriesAgain) {
  Player anna;
  OpenTheMarket(anna);
  anna.Back();
  anna.WaitUntilGone("FoodMarketPanel");
  anna.Skip(TimeSpan::FromHours(7));  // past the offers' renewal, which the market reads again
  for (const char* text : {"FoodTruck_GetMarket", "ConnectionError"}) anna.Expect(text);
  anna.Do("fail FoodTruck_GetMarket 1");
  anna.Do("open FoodMarketPanel");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("FoodMarketPanel/Reload/Card/Buttons/Retry"));
  EXPECT_FALSE(anna.CanTap("Slot_0/BuySlot")) << "a slot of the last visit offered";
  anna.Shot("/tmp/tresk/build/market_reload.png");
  anna.Tap("FoodMarketPanel/Reload/Card/Buttons/Retry");
  anna.WaitUntilGone("FoodMarketPanel/Reload");
  anna.Step(2);
  const int64_t tokens = Tokens(anna);
  anna.Tap("Slot_0/BuySlot");
  EXPECT_TRUE(anna.SeesWithin("Slot_0/Sold", 10));
  EXPECT_FALSE(anna.CanTap("Slot_0/BuySlot")) << "the sold slot offered again";
  EXPECT_LT(Tokens(anna), tokens);
  EXPECT_EQ(anna.LogLinesWith({"That slot is sold"}), 0) << "bought again";
}

// The market's last slot, sold in the store, is bought, and the market read after it fails: the
// purchase stands, with no connection's toast, and the panel shows its reload screen, where the
// slot bought would still be offered for a purchase that the store could only refuse.
TEST(FoodTruck, AStoreSlotBoughtWhoseMarketIsNotReadAgainShowsTheReloadScreen) {
  ServerProcess server;
  server.Kill();
  server.WriteConfig("new_player.json", NewPlayerWith(R"("tokens": 130)"));
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Do("offer-popups off");
  for (int slot = 3; slot <= 4; ++slot) anna.Do("call FoodTruck_BuySlot {}");
  anna.Do("open FoodMarketPanel");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(2);
  const int64_t tokens = Tokens(anna);
  for (const char* text : {"FoodTruck_GetMarket", "ConnectionError"}) anna.Expect(text);
  anna.Do("fail FoodTruck_GetMarket 1");
  anna.Tap("Slot_5/OpenSlot");
  EXPECT_TRUE(anna.SeesWithin("FoodMarketPanel/Reload/Card/Buttons/Retry", 20));
  EXPECT_EQ(anna.Text("Toast"), "PURCHASE COMPLETE") << "the purchase reported as failed";
  EXPECT_FALSE(anna.CanTap("Slot_5/OpenSlot")) << "the slot bought offered again";
  anna.Shot("/tmp/tresk/build/market_store_slot_reload.png");
  anna.Tap("FoodMarketPanel/Reload/Card/Buttons/Retry");
  anna.WaitUntilGone("FoodMarketPanel/Reload");
  anna.Step(2);
  EXPECT_EQ(Tokens(anna), tokens - 25) << "bought once";
  EXPECT_TRUE(anna.CanTap("Slot_5/BuySlot")) << "the slot opened";
}

// The answer to the market's early renewal is lost, though the server has renewed it and taken its
// 5 tokens: the market shows the new offers, where the old ones would have sold what it no longer
// shows.
TEST(FoodTruck, AMarketRenewalWhoseAnswerIsLostShowsTheNewOffers) {
  Player anna;
  OpenTheMarket(anna);
  anna.Tap("Slot_0/BuySlot");
  anna.WaitFor("Slot_0/Sold");
  const int64_t tokens = Tokens(anna);
  TapWithTheAnswerLost(anna, "RefreshMarket", "FoodTruck_RefreshMarket");
  EXPECT_TRUE(anna.SeesWithin("Slot_0/BuySlot", 10)) << "renewed offers";
  EXPECT_FALSE(anna.Sees("Slot_0/Sold"));
  EXPECT_EQ(Tokens(anna), tokens - 5) << "renewed once";
}

// The answer to a locked slot's open is lost, though the server has opened it and taken its 10
// tokens: the market shows it open, where its Open tapped again would open the next slot, which the
// server chooses, at that slot's price.
TEST(FoodTruck, ALockedSlotWhoseOpenAnswerIsLostShowsOpenAndTheNextStillLocked) {
  ServerProcess server;
  server.Kill();
  server.WriteConfig("new_player.json", NewPlayerWith(R"("tokens": 130)"));
  server.Start();
  Player anna({.server = server.Address()});
  OpenTheMarket(anna);
  const int64_t tokens = Tokens(anna);
  TapWithTheAnswerLost(anna, "Slot_3/OpenSlot", "FoodTruck_BuySlot");
  EXPECT_TRUE(anna.SeesWithin("Slot_3/BuySlot", 10)) << "the slot opened";
  EXPECT_FALSE(anna.CanTap("Slot_3/OpenSlot")) << "offered again";
  EXPECT_TRUE(anna.CanTap("Slot_4/OpenSlot"));
  anna.Shot("/tmp/tresk/build/market_slot_open_answer_lost.png");
  EXPECT_EQ(Tokens(anna), tokens - 10) << "opened once";
}

// A renewal of the market tapped as the market comes in, its call held on its way: once the market
// is in, the renewal's cover still stands, and the taps that follow renew nothing again, where each
// renewal would be paid.
TEST(FoodTruck, AMarketRenewedAsItComesInIsRenewedAndPaidOnce) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  const int64_t tokens = Tokens(anna);
  anna.Do("stall FoodTruck_RefreshMarket");
  anna.Do("open FoodMarketPanel");
  ASSERT_TRUE(TapAsItComesInAndOn(anna, "RefreshMarket", "FoodMarketPanel"));
  anna.Do("heal");
  anna.Step(3);
  EXPECT_EQ(Tokens(anna), tokens - 5) << "renewed once";
}

// The answer to an assistant's offer is lost, though the server has sold it and taken its tokens:
// the offer shows sold once the call has failed, and is not offered again.
TEST(FoodTruck, AnAssistantsOfferWhoseAnswerIsLostShowsSold) {
  Player anna;
  OpenTheMarket(anna);
  ChooseTheAssistantsTomato(anna);
  anna.Tap("ConfirmSelection");
  anna.WaitFor("MarketAssistantOffersPopup");
  anna.Step(3);
  const int64_t tokens = Tokens(anna);
  for (const char* text : {"MarketAssistant_PurchaseOffer", "Request timeout"}) anna.Expect(text);
  anna.Do("lose MarketAssistant_PurchaseOffer 1");
  anna.Tap("Offer_0/BuySlot");
  EXPECT_TRUE(anna.SeesWithin("Offer_0/Sold", 40));
  EXPECT_FALSE(anna.CanTap("Offer_0/BuySlot")) << "offered again";
  EXPECT_EQ(Tokens(anna), tokens - 3) << "bought once";
}

// On a tall screen, with a commission running, the label that introduces its timer stands beside
// the timer, not apart from it under the commission's words.
TEST(FoodTruck, TheAssistantsCommissionTimerStandsBesideItsLabel) {
  Player anna({.language = "it", .size = "1080x2400"});
  OpenTheMarket(anna);
  ChooseTheAssistantsTomato(anna);
  anna.Tap("ConfirmSelection");
  anna.WaitFor("Offer_0/BuySlot");
  anna.Step(2);
  anna.Tap("Offer_0/BuySlot");
  anna.WaitFor("Offer_0/Sold");
  anna.Back();
  anna.WaitFor("SeeOffers");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/food_truck_assistant_commission.png");
  ASSERT_EQ(anna.Text("TimerLabel"), "Scadranno tra:");
  const Json label = anna.Where("TimerLabel");
  const Json timer = anna.Where("MainTimer");
  const double middle = label[1].AsDouble() + label[3].AsDouble() / 2;
  EXPECT_TRUE(middle > timer[1].AsDouble() && middle < timer[1].AsDouble() + timer[3].AsDouble())
      << label.ToString() << " beside " << timer.ToString();
  EXPECT_LT(label[0].AsDouble() + label[2].AsDouble(), timer[0].AsDouble()) << "and before it";
}

// The answer to the assistant's order is lost, though the server has placed it: its offers open
// once the call has failed, where a second order could only be refused.
TEST(FoodTruck, AnAssistantsOrderWhoseAnswerIsLostOpensItsOffers) {
  Player anna;
  OpenTheMarket(anna);
  ChooseTheAssistantsTomato(anna);
  for (const char* text : {"MarketAssistant_CreateOffer", "Request timeout"}) anna.Expect(text);
  anna.Do("lose MarketAssistant_CreateOffer 1");
  anna.Tap("ConfirmSelection");
  EXPECT_TRUE(anna.SeesWithin("Offer_0/BuySlot", 40)) << "the order's offers";
  EXPECT_FALSE(anna.Sees("MarketAssistantSelectIngredientPopup"));
}

// The device's clock goes around the renewal of the market whose first offer Anna bought, the game
// started again at each stop: an hour before it, a week on, a day back, an hour after it, a day
// back and a week on. The market renews once, a week on, and each offer is sold once.
TEST(FoodTruck, AClockThatGoesAWeekOnAndADayBackRenewsTheMarketOnce) {
  Player anna;
  anna.StartAtHome();
  const auto buyTheFirst = [&] {
    EXPECT_TRUE(ComeHome(anna));
    anna.Do("offer-popups off");
    anna.Do("open FoodMarketPanel");
    anna.WaitFor("FoodMarketPanel");
    anna.Step(2);
    if (!anna.CanTap("Slot_0/BuySlot")) return false;
    anna.Tap("Slot_0/BuySlot");
    anna.WaitUntilGone("Slot_0/BuySlot");
    return true;
  };
  ASSERT_TRUE(buyTheFirst());
  const Json market = Json::Parse(anna.Do("call FoodTruck_GetMarket {}")["answer"].AsString());
  const DateTime renewal =
      DateTime::Parse(market["market"]["lastRefresh"].AsString()).ToUniversalTime() +
      TimeSpan::FromHours(6);
  EXPECT_EQ(AroundTheRoundsEnd(anna, renewal, buyTheFirst), " at 167h;");
}

TEST(FoodTruck, TheMarketSellsASlotOnceOpensOneForTokensAndTheAssistantsTrialComesOnce) {
  Player anna;
  LogWarnings(anna);
  OpenTheMarket(anna);
  anna.Tap("Slot_0/BuySlot");
  anna.WaitUntilGone("Slot_0/BuySlot");
  EXPECT_TRUE(anna.Sees("Slot_0/Sold")) << "sold once";
  anna.Step(4);
  EXPECT_EQ(IngredientsFlownOutOfSight(anna), 0) << "the market has no counter of them";
  anna.Tap("Slot_3/OpenSlot");
  anna.WaitFor("Slot_3/BuySlot");
  anna.Shot("/tmp/food_truck_market.png");
  const int64_t tokens = Tokens(anna);
  anna.Tap("RefreshMarket");
  anna.WaitFor("Slot_0/BuySlot");
  EXPECT_FALSE(anna.Sees("Slot_0/Sold")) << "renewed offers";
  EXPECT_EQ(Tokens(anna), tokens - 5) << "renewed early for its price";
  anna.Tap("HireAssistant");
  anna.WaitFor("MarketAssistantInfoPopup");
  anna.Tap("StartTrial");
  anna.WaitFor("PlaceOrder");
  anna.Tap("PlaceOrder");
  anna.WaitFor("MarketAssistantSelectIngredientPopup");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("anchovies/LockedBalloon"));
  anna.Tap("anchovies");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_assistant_locked.png");
  EXPECT_EQ(anna.Text("anchovies/LockedBalloon"), "You win it at the tables from the fifth")
      << "a locked ingredient tells where it is won";
  anna.Tap("tomato");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("anchovies/LockedBalloon")) << "and says no more once another is chosen";
  anna.Shot("/tmp/food_truck_assistant_choice.png");
  anna.Tap("ConfirmSelection");
  anna.WaitFor("MarketAssistantOffersPopup");
  anna.Step(3);
  anna.Shot("/tmp/food_truck_offers.png");
  for (const char* offer : {"Offer_0", "Offer_1", "Offer_2"}) {
    anna.Tap(std::string(offer) + "/BuySlot");
    anna.WaitUntilGone(std::string(offer) + "/BuySlot");
  }
  const Json again =
      anna.Do("call MarketAssistant_PurchaseOffer {\"offerId\": \"FREE_ASSISTANT\"}");
  EXPECT_EQ(Json::Parse(again["answer"].AsString())["errorCode"], 101) << "a second trial";
  anna.Do("open MarketAssistantIAPPopup");
  anna.WaitFor("Package_0/Price");
  EXPECT_EQ(anna.Text("Package_0/Price"), "0.99 €") << "a package shows the store's price";
}

// Anna starts the assistant's trial and taps Start again in every frame while its popup goes: the
// trial is asked for once, and no "already used" follows.
TEST(FoodTruck, TapsOnTheTrialWhileItsPopupGoesStartItOnce) {
  Player anna;
  const LoggedCalls logged{{&anna}};
  OpenTheMarket(anna);
  anna.Tap("HireAssistant");
  anna.WaitFor("MarketAssistantInfoPopup");
  anna.Tap("StartTrial");
  anna.TapWhileItGoes("MarketAssistantInfoPopup", "StartTrial");
  EXPECT_FALSE(anna.SeesWithin("Toast", 2)) << anna.Text("Toast");
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:MarketAssistant_PurchaseOffer", "FREE_ASSISTANT"}), 1);
  EXPECT_TRUE(anna.Sees("PlaceOrder"));
}

// Anna hires the assistant for money and taps Hire again in every frame while its popup goes: she
// is asked to pay once.
TEST(FoodTruck, TapsOnAHireWhileItsPopupGoesBuyItOnce) {
  Player anna;
  const LoggedCalls logged{{&anna}};
  OpenTheMarket(anna);
  anna.Do("open MarketAssistantIAPPopup");
  anna.WaitFor("Package_0/Price");
  anna.Tap("Package_0/Hire");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  bool asked = false;
  for (int frame = 0; frame < 300 && anna.Sees("MarketAssistantIAPPopup"); ++frame) {
    anna.Try("tap-now MarketAssistantIAPPopup/Package_0/Hire");
    anna.Step(0.02);
    asked = asked || anna.Sees("SystemDialog");
  }
  anna.Step(2);
  EXPECT_FALSE(asked || anna.Sees("SystemDialog")) << "a second payment asked for";
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:Purchasing_StartPurchase"}), 1);
  EXPECT_TRUE(anna.Sees("PlaceOrder"));
}

// Anna orders the assistant's tomatoes and taps Confirm again in every frame while the choice
// goes: one order is placed.
TEST(FoodTruck, TapsOnTheOrderWhileItsChoiceGoesOrderOnce) {
  Player anna;
  const LoggedCalls logged{{&anna}};
  OpenTheMarket(anna);
  ChooseTheAssistantsTomato(anna);
  anna.Tap("ConfirmSelection");
  anna.TapWhileItGoes("MarketAssistantSelectIngredientPopup", "ConfirmSelection");
  EXPECT_FALSE(anna.SeesWithin("Toast", 2)) << anna.Text("Toast");
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:MarketAssistant_CreateOffer"}), 1);
  EXPECT_TRUE(anna.Sees("MarketAssistantOffersPopup"));
}

// The sheet of a win at a table for four, with ingredients and a consonant, keeps itself whole
// between the table's bar and the advertising banner, which that table's felt keeps.
TEST(FoodTruck, TheSheetOfAWinWithIngredientsKeepsClearOfTheBanner) {
  ServerProcess server;
  server.Kill();
  MeetWeakBots(server);
  server.WriteConfig("Table_1.json", R"({"type": "table", "name": "Table_1", "tags": ["startup"],
      "content": {"_id": "Table_1", "material": "Table_0", "playMode": "Multiplayer", "players": 4,
      "treskone": true, "visible": true, "sortOrder": 1, "cost": 100, "points": 1,
      "foodTruckIngredients": {"min": 3, "max": 3, "ingredients": ["cheese", "tomato", "milk"]}}})");
  server.Start();
  Player anna({.size = "768x1024", .server = server.Address()});
  anna.StartAtHome();
  anna.Do("offer-popups off");
  WinAtTheFirstTable(anna);
  anna.WaitFor("FoodTruckEndStrip");
  anna.Step(3);
  anna.Shot("/tmp/tresk/build/food_truck_sheet_768x1024.png");
  ASSERT_TRUE(anna.Sees("AdBanner/Banner"));
  const double bannerTop = anna.Where("AdBanner/Banner")[1].AsDouble();
  const Json leave = anna.Where("Choices/Leave");
  EXPECT_LE(leave[1].AsDouble() + leave[3].AsDouble(), bannerTop) << leave.ToString();
  const Json bar = anna.Where("Strip/Menu");
  EXPECT_GE(anna.Where("EndGameSheet/Outcome")[1].AsDouble(),
            bar[1].AsDouble() + bar[3].AsDouble());
  // Rows with nothing to show (a clubless player's division and chest points) take no room.
  const Json above = anna.Where("OtherCurrencies");
  const Json strip = anna.Where("FoodTruckEndStrip");
  const double gap = strip[1].AsDouble() - above[1].AsDouble() - above[3].AsDouble();
  const double choices = anna.Where("Choices")[1].AsDouble();
  EXPECT_LE(choices - strip[1].AsDouble() - strip[3].AsDouble(), gap + 1) << "the band above Leave";
}

// A win pays the table's ingredients below the truck's level too. The sheet shows their strip once
// the truck is open, and it has no counter of ingredients: none of them flies, out of sight, with
// the warnings of a flight that has no target.
TEST(FoodTruck, TheSheetFliesNoIngredientsOutOfSight) {
  for (const int truckLevel : {7, 1}) {
    SCOPED_TRACE(Format("the truck opens at level {0}", truckLevel));
    ServerProcess server;
    QuickTableOfIngredients(server);
    server.Kill();
    server.UnlockAt("foodTruck", truckLevel);
    server.Start();
    Player anna({.server = server.Address()});
    LogWarnings(anna);
    anna.StartAtHome();
    anna.Do("offer-popups off");
    WinAtTheFirstTable(anna);
    anna.WaitFor("EndGameSheet");
    anna.Step(8);
    EXPECT_EQ(anna.Sees("FoodTruckEndStrip"), truckLevel == 1);
    EXPECT_EQ(IngredientsFlownOutOfSight(anna), 0);
    int64_t won = 0;
    for (const auto& [id, held] : Storage(anna)) won += held;
    EXPECT_GT(won, 0) << "paid all the same";
  }
}

TEST(FoodTruck, ATablesIngredientsAreShownThenWonIntoTheStorageAndDroppedOnce) {
  ServerProcess server;
  QuickTableOfIngredients(server);
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Do("offer-popups off");
  const auto before = Storage(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Do("centre Table_1");
  anna.Step(1);
  anna.WaitFor("UnderTable/FoodTruckStrip");
  anna.Shot("/tmp/food_truck_chooser_strip.png");
  // Under the card, clear of its frame, and above the arrows.
  const Json strip = anna.Where("UnderTable/FoodTruckStrip");
  EXPECT_FALSE(Overlap(strip, anna.Where("Table_1/Card")));
  EXPECT_LE(strip[1].AsDouble() + strip[3].AsDouble(), anna.Where("Arrows")[1].AsDouble());
  anna.Tap("UnderTable/FoodTruckIngredientsInfo");
  anna.WaitFor("FoodTruckIngredientsPopup");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_ingredients_popup.png");
  anna.Back();
  anna.WaitUntilGone("FoodTruckIngredientsPopup");

  WinAtTheFirstTable(anna);
  anna.WaitFor("FoodTruckEndStrip");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_end_strip.png");
  std::map<std::string, int64_t> gained;
  int64_t total = 0;
  for (const auto& [id, held] : before) {
    if (!anna.Sees("FoodTruckEndStrip/" + id)) continue;
    gained[id] = anna.Balance("FoodTruckEndStrip/" + id);
    total += gained[id];
  }
  EXPECT_GE(total, 1) << "a win gives ingredients";
  EXPECT_LE(total, 3);
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
  const auto after = Storage(anna);
  for (const auto& [id, held] : before) EXPECT_EQ(after.at(id), held + gained[id]) << id;

  std::string dropped;
  for (const auto& [id, held] : after) {
    if (held >= 2) dropped = id;
  }
  if (dropped.empty()) {
    // One unit of each at most: the first truck's opening brings its recipe's ingredients.
    anna.Do(R"(call FoodTruck_OpenTruck {"truckId": "pizzeria"})");
    anna.Step(2);
    dropped = "flour";
  }
  const int64_t held = anna.Balance("FoodStoragePanel/" + dropped + "/Value");
  ASSERT_GE(held, 2);
  anna.Tap(dropped + "/Drop");
  anna.WaitFor("FoodStorageDeletePopup");
  anna.Tap("More");
  anna.Tap("More");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_drop.png");
  anna.Tap("DropButton");
  anna.WaitUntilGone("FoodStorageDeletePopup");
  anna.Step(2);
  EXPECT_EQ(anna.Balance("FoodStoragePanel/" + dropped + "/Value"), held - 2);
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(Storage(anna).at(dropped), held - 2) << "dropped once";
}

/// A newcomer who holds ten of every ingredient and 200 tokens.
void StockedNewcomers(ServerProcess& server) {
  std::string stock = R"("tokens": 200)";
  for (const char* id : {"flour", "tomato", "mozzarella", "milk", "sugar", "eggs", "strawberry",
                         "potato", "pistachio", "chocolate", "ricotta", "anchovies"})
    stock += Format(R"(, "ingredients.{0}": 10)", id);
  server.Kill();
  server.WriteConfig("new_player.json", NewPlayerWith(stock));
  server.Start();
}

/// Starts the recipe on the card and opens its speed-up: the speed-up's price.
int64_t StartAndOpenTheSpeedUp(Player& player) {
  player.Tap("StartRecipe");
  player.WaitFor("SpeedUp");
  player.Step(1);
  player.Tap("SpeedUp");
  player.WaitFor("SpeedUpPanel");
  player.Step(1);
  return player.Balance("SpeedUpPanel/SpeedUp/Price");
}

/// A stocked newcomer (as above) on a server of her own, not yet started.
struct StockedNewcomer {
  StockedNewcomer() : anna({.server = Stocked(server).Address()}) {}
  static ServerProcess& Stocked(ServerProcess& server) {
    StockedNewcomers(server);
    return server;
  }
  ServerProcess server;
  Player anna;
};

/// Opens the pizzeria and cooks its tutorial recipe, and stays on the next recipe's card.
void CookTheTutorialRecipe(Player& player) {
  player.Do("offer-popups off");
  CookTheFirstRecipe(player);
  player.Tap("RedeemRecipe");
  player.WaitFor("ChangeRecipe");
  player.Step(2);
}

/// Starts the player at home, then cooks the tutorial recipe as above.
void StartAndCookTheTutorialRecipe(Player& player) {
  player.StartAtHome();
  CookTheTutorialRecipe(player);
}

TEST(FoodTruck, ARecipeIsChangedByVideoThenForTokensAndItsCookingPaidOff) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  StartAndCookTheTutorialRecipe(anna);
  const std::string first = anna.Text("RecipeName");
  const int64_t tokens = Tokens(anna);

  anna.Tap("ChangeRecipe");
  anna.WaitFor("ChangeRecipePopup");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_change_video.png");
  EXPECT_FALSE(anna.Sees("ChangeRecipePopup/Currency")) << "the first change is by video";
  anna.Tap("ChangeRecipePopup/Video");
  anna.WaitFor("AdScreen");
  anna.WaitUntilGone("AdScreen");
  anna.WaitUntilGone("ChangeRecipePopup");
  anna.Step(2);
  const std::string second = anna.Text("RecipeName");
  EXPECT_NE(second, first);
  EXPECT_EQ(Tokens(anna), tokens) << "the video pays the first change";

  anna.Tap("ChangeRecipe");
  anna.WaitFor("ChangeRecipePopup/Currency");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_change_tokens.png");
  EXPECT_FALSE(anna.Sees("ChangeRecipePopup/Video"));
  anna.Tap("ChangeRecipePopup/Currency");
  anna.WaitUntilGone("ChangeRecipePopup");
  anna.Step(2);
  EXPECT_NE(anna.Text("RecipeName"), second);
  EXPECT_EQ(Tokens(anna), tokens - 10);

  const int64_t price = StartAndOpenTheSpeedUp(anna);
  EXPECT_GT(price, 0);
  anna.Tap("SpeedUpPanel/SpeedUp");
  anna.WaitUntilGone("SpeedUpPanel");
  anna.WaitFor("RedeemRecipe");
  anna.Step(2);
  EXPECT_EQ(Tokens(anna), tokens - 10 - price);
}

// The answer to a recipe's change, or to its speed-up, is lost, though the server has carried it
// out: the card shows the recipe as the server has it, the new one or cooked, where the old card
// would have had the player start a recipe that she cannot see, or pay a speed-up again.
TEST(FoodTruck, AChangeOrASpeedUpWhoseAnswerIsLostShowsTheRecipeAsTheServerHasIt) {
  for (const bool speedUp : {false, true}) {
    SCOPED_TRACE(speedUp ? "speed-up" : "change");
    StockedNewcomer newcomer;
    Player& anna = newcomer.anna;
    StartAndCookTheTutorialRecipe(anna);
    const std::string first = anna.Text("RecipeName");
    const int64_t tokens = Tokens(anna);
    const std::string call = speedUp ? "FoodTruck_SpeedUpRecipe" : "FoodTruck_ChangeRecipe";
    for (const std::string& text : {call, std::string("Request timeout")}) anna.Expect(text);
    int64_t price = 0;
    if (speedUp) {
      price = StartAndOpenTheSpeedUp(anna);
      anna.Do("lose " + call + " 1");
      anna.Tap("SpeedUpPanel/SpeedUp");
    } else {
      anna.Tap("ChangeRecipe");
      anna.WaitFor("ChangeRecipePopup/Video");
      anna.Do("lose " + call + " 1");
      anna.Tap("ChangeRecipePopup/Video");
      anna.WaitFor("AdScreen");
      anna.WaitUntilGone("AdScreen");
    }
    anna.WaitFor("Toast");
    if (speedUp) {
      anna.WaitUntilGone("SpeedUpPanel");
      EXPECT_TRUE(anna.SeesWithin("RedeemRecipe", 10)) << "cooked";
      EXPECT_FALSE(anna.CanTap("SpeedUp")) << "offered again";
    } else {
      anna.WaitUntilGone("ChangeRecipePopup");
      anna.Step(3);
      EXPECT_NE(anna.Text("RecipeName"), first) << "the server's new recipe";
    }
    anna.Step(2);
    EXPECT_EQ(Tokens(anna), tokens - price) << "paid once";
  }
}

// A Start whose answer is lost cooks the dish all the same, and the trucks read again after it
// may fail too: the card still offers Start, and its refusal shows the dish cooking, as the
// server has it, where each tap was refused without a word; a reading after the refusal that
// fails as well is told, as a connection error.
TEST(FoodTruck, AStartRefusedAfterOneWhoseAnswerWasLostShowsTheDishCooking) {
  for (const bool readingFailsAgain : {false, true}) {
    SCOPED_TRACE(readingFailsAgain ? "the reading fails again" : "the reading comes");
    StockedNewcomer newcomer;
    Player& anna = newcomer.anna;
    StartAndCookTheTutorialRecipe(anna);
    anna.WaitFor("StartRecipe");
    anna.Step(1);
    TapAgainAfterItsAnswerAndTheTrucksReadingFailed(anna, "StartRecipe", "FoodTruck_StartRecipe",
                                                    readingFailsAgain);
    if (readingFailsAgain) {
      EXPECT_EQ(anna.ToastsWithin(10), "CONNECTION ERROR;");
      continue;
    }
    EXPECT_TRUE(anna.SeesWithin("SpeedUp", 10)) << "cooking";
    EXPECT_FALSE(anna.CanTap("StartRecipe"));
    EXPECT_FALSE(anna.Sees("Toast"));
  }
}

// A Start and a Serve on their way show their wait on their button, the card's dish and prize in
// sight, and take no second tap.
TEST(FoodTruck, AStartAndAServeOnTheirWayShowTheirWaitOnTheirButton) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  const auto tapWithItsAnswerHeld = [&anna](const std::string& button, const std::string& call,
                                            std::initializer_list<std::string> inSight) {
    anna.Do("stall " + call);
    anna.Tap(button);
    EXPECT_EQ(anna.AmissWithItsWaitOn(button, inSight), "") << button;
    EXPECT_EQ(anna.TakenDuringItsWaitOn(button), "") << button;
    anna.Shot("/tmp/tresk/build/truck_" + button + "_wait.png");
    anna.Do("heal");
  };
  StartAndCookTheTutorialRecipe(anna);
  anna.WaitFor("StartRecipe");
  anna.Step(1);
  tapWithItsAnswerHeld("StartRecipe", "FoodTruck_StartRecipe", {"RecipeName", "Prizes"});
  EXPECT_TRUE(anna.SeesWithin("SpeedUp", 10)) << "cooking";
  anna.Skip(TimeSpan::FromHours(2));
  anna.WaitFor("RedeemRecipe");
  anna.Step(2);
  tapWithItsAnswerHeld("RedeemRecipe", "FoodTruck_RedeemRecipe", {"CompactTitle", "CompactPrizes"});
  EXPECT_TRUE(anna.SeesWithin("ChangeRecipe", 10)) << "the next dish";
}

/// The speed-ups that the server refused, as asked for a dish that was no longer cooking.
int SpeedUpsRefused(const Player& player) {
  return player.LogLinesWith({"The recipe is not cooking"});
}

/// Has the game read its clock from the server's date again, part of a second after a whole one:
/// the date counts whole seconds, so the game's clock then lags the server's by that part.
void LagTheServersClock(Player& player) {
  player.Skip(TimeSpan::FromMilliseconds(600));
  player.Do("pause");
  player.Do("resume");
  player.Step(1);
}

/// Taps the popup's speed-up as soon as it can be tapped, while the popup still comes in.
void TapTheSpeedUpAsThePopupComesIn(Player& player) {
  player.Tap("SpeedUp");
  bool tapped = false;
  for (int frame = 0; frame < 60 && !tapped; ++frame) {
    tapped = player.Try("tap-now SpeedUpPanel/SpeedUp")["ok"].AsBool();
    if (!tapped) player.Do("frame");
  }
  EXPECT_TRUE(tapped);
}

// A speed-up is offered, and sent, only while its dish cooks. Whether the dish ends on the clock
// while the speed-up's popup is open, or the popup's own speed-up cooks it as the popup still comes
// in, or on a game's clock that lags the server's: the popup closes, the card shows the dish ready
// at once, and no tap asks the server to speed up a dish that it has cooked.
TEST(FoodTruck, ASpeedUpIsOfferedOnlyWhileItsDishCooks) {
  for (const std::string way :
       {"ended on the clock", "paid as the popup came in", "paid on a clock behind"}) {
    SCOPED_TRACE(way);
    StockedNewcomer newcomer;
    Player& anna = newcomer.anna;
    LogWarnings(anna);
    StartAndCookTheTutorialRecipe(anna);
    const int64_t tokens = Tokens(anna);
    if (way == "ended on the clock") {
      StartAndOpenTheSpeedUp(anna);
      anna.Skip(TimeSpan::FromHours(2));
    } else {
      if (way == "paid on a clock behind") LagTheServersClock(anna);
      anna.Tap("StartRecipe");
      anna.WaitFor("SpeedUp");
      anna.Step(1);
      if (way == "paid as the popup came in") {
        TapTheSpeedUpAsThePopupComesIn(anna);
      } else {
        anna.Tap("SpeedUp");
        anna.WaitFor("SpeedUpPanel");
        anna.Step(1);
        anna.Tap("SpeedUpPanel/SpeedUp");
      }
    }
    // The player taps on, until the popup has gone and then on the card.
    for (int tap = 0; tap < 40 && anna.Sees("SpeedUpPanel"); ++tap) {
      anna.Try("tap-now SpeedUpPanel/SpeedUp");
      anna.Do("frame");
    }
    EXPECT_FALSE(anna.Sees("SpeedUpPanel")) << "closed";
    EXPECT_TRUE(anna.Sees("RedeemRecipe")) << "ready";
    EXPECT_FALSE(anna.CanTap("SpeedUp"));
    anna.Try("tap-now SpeedUp");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("SpeedUpPanel")) << "offered again";
    EXPECT_EQ(SpeedUpsRefused(anna), 0);
    if (way == "ended on the clock") EXPECT_EQ(Tokens(anna), tokens) << "nothing paid";
    if (way != "ended on the clock") EXPECT_LT(Tokens(anna), tokens) << "paid";
  }
}

TEST(FoodTruck, HomeHintsARecipeToCookThenShowsTheClockWhileItCooks) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  anna.StartAtHome();
  EXPECT_FALSE(anna.Sees("FoodTruckButton/Button/Hint/Bubble")) << "nothing to cook yet";
  CookTheTutorialRecipe(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("FoodTruckButton/Button/Hint/Bubble") ||
               anna.Sees("FoodTruckButton/Button/Hint/Marker"))
      << "the gift shop's first look comes before";
  anna.Tap("StoreButton");
  anna.WaitFor("gift_friend_coins/Gift");
  anna.Step(1);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("FoodTruckButton/Button/Hint/Bubble") ||
              anna.Sees("FoodTruckButton/Button/Hint/Marker"));
  anna.Shot("/tmp/food_truck_home_hint.png");
  if (anna.Sees("FoodTruckButton/Button/Hint/Bubble")) {
    EXPECT_EQ(anna.Text("FoodTruckButton/Button/Hint/Bubble/Text"),
              "A recipe is ready to be cooked!");
    // Between the buttons of its column, it leaves the labels beside it clear.
    const Json bubble = anna.Where("FoodTruckButton/Button/Hint/Bubble");
    for (const char* label : {"Play/Label", "TeamButton/NoTeam/Label"}) {
      const Json other = anna.Where(label);
      const bool apart = bubble[1].AsInt() >= other[1].AsInt() + other[3].AsInt() ||
                         other[1].AsInt() >= bubble[1].AsInt() + bubble[3].AsInt();
      EXPECT_TRUE(apart) << label << " " << other.ToString() << " under " << bubble.ToString();
    }
  }
  EXPECT_FALSE(anna.Sees("FoodTruckButton/Timer"));

  OpenTheTruck(anna);
  anna.Tap("StartRecipe");
  anna.WaitFor("SpeedUp");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("FoodTruckButton/Button/Hint/Bubble")) << "only a recipe cooking";
  EXPECT_TRUE(anna.Sees("FoodTruckButton/Timer"));
}

// The tutorial's words on the recipe card run to two lines in Italian on a small screen: the card
// has room for them.
// The tutorial comes back to its recipe on a later visit, when a flour has gone since the truck
// opened: the card offers the market, and the tutorial's balloon, which says the ingredients are
// there, does not show.
TEST(FoodTruck, TheTutorialsBalloonSaysTheIngredientsAreThereOnlyWhenTheyAre) {
  ServerProcess server;
  Player anna({.language = "it", .server = server.Address()});
  anna.StartAtHome();
  const std::string id = UserId(anna);
  anna.Kill();
  server.Kill();
  server.WriteDevelopers({id});
  server.Start();
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  anna.Tap("OpenTruck");
  anna.WaitFor("RecipeBalloon/Words");
  anna.Do(R"(call Developer_AddCurrency {"id":"ingredients.flour","amount":-1})");
  anna.Kill();
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  ASSERT_TRUE(anna.SeesWithin("OpenMarket", 15));
  int balloons = 0;
  for (int frame = 0; frame < 60; ++frame, anna.Step(0.1))
    balloons += anna.Sees("RecipeBalloon/Words");
  EXPECT_TRUE(anna.Sees("OpenMarket"));
  EXPECT_EQ(balloons, 0);
}

TEST(FoodTruck, TheTutorialsWordsOnTheRecipeCardAreWholeOnASmallScreen) {
  ServerProcess server;
  StockedNewcomers(server);
  Player anna({.language = "it", .size = "450x800", .server = server.Address()});
  ToTheTutorialsRecipeBalloon(anna);
  anna.Step(1);
  anna.Shot("/tmp/food_truck_recipe_balloon_it.png");
  const Json screen = anna.Screen();
  for (const Json& text : screen["texts"].Items()) {
    if (Contains(text["path"].AsString(), "RecipeBalloon/Words"))
      EXPECT_FALSE(text["overflows"].AsBool()) << text.ToString();
  }
}

/// Leaves the street for home and opens more screens than the navigator keeps built, so that the
/// street's own is built again at its next opening.
void ThroughEnoughScreensToBuildTheStreetAgain(Player& player) {
  player.Back();
  player.WaitFor("New Home");
  for (const char* panel :
       {"Store", "SettingsPanel", "FriendsPanel", "NotificationPanel", "FoodStoragePanel",
        "FoodMarketPanel", "TrainingPanel", "LeaguesMultiPanel", "SeasonPassPanel",
        "TournamentPanel", "MetagamesPanel"}) {
    player.Try(std::string("open ") + panel);
    player.Step(2);
    player.Back();
    player.Step(2);
  }
  player.WaitFor("New Home");
}

// The street is built again while the tutorial's cooking step runs: its card wears the step as
// the first did, the cooking's words over a speed-up that waits for the dish's own time, and the
// dish done is served through the tutorial's serving step.
TEST(FoodTruck, AStreetBuiltAgainDuringTheTutorialsCookingKeepsTheStepOnItsCard) {
  Player anna;
  ToTheTutorialsCookingStep(anna);
  ThroughEnoughScreensToBuildTheStreetAgain(anna);
  OpenTheTruck(anna);
  anna.WaitFor("SpeedUp");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/food_truck_built_again_cooking.png");
  EXPECT_TRUE(anna.Sees("TimerBalloon"));
  ThroughTheTutorialsCookingToItsServing(anna);
  ServeAtTheTutorialsServingStep(anna);
}

// The player looks at the profile while the tutorial's dish cooks: the truck's tutorial, which
// the profile has no step of, is where it was at the street's next visit.
TEST(FoodTruck, AVisitToTheProfileLeavesTheTutorialsCookingStepAsItWas) {
  Player anna;
  ToTheTutorialsCookingStep(anna);
  VisitTheProfile(anna);
  OpenTheTruck(anna);
  anna.WaitFor("SpeedUp");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("TimerBalloon"));
  EXPECT_FALSE(anna.Sees("RedeemBalloon")) << "the serving's words over a dish that cooks";
  ThroughTheTutorialsCookingToItsServing(anna);
}

// The tutorial's dish is served by another road while its cooking step runs (asked of the server
// here), and the game starts again in place, its tutorial still running: the street read afresh
// ends the tutorial, and the next dish wears none of its words, neither the cooking's nor the
// serving's.
TEST(FoodTruck, ATutorialWhoseDishWasServedElsewhereEndsAndLeavesTheNextDishAlone) {
  ServerProcess server;
  StockedNewcomers(server);
  Player anna({.server = server.Address()});
  ToTheTutorialsCookingStep(anna);
  anna.Do(R"(call FoodTruck_SpeedUpRecipe {"type": "", "subjectId": "pizzeria"})");
  anna.Do(R"(call FoodTruck_RedeemRecipe {"truckId": "pizzeria"})");
  ToTheStreetAfresh(anna);
  anna.Step(1);
  anna.Tap("StartRecipe");
  anna.WaitFor("SpeedUp");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("TimerBalloon")) << "the tutorial's cooking words over the next dish";
  EXPECT_TRUE(anna.CanTap("SpeedUp")) << "held for a tutorial whose dish is gone";
  anna.Skip(TimeSpan::FromMinutes(31));
  anna.WaitFor("RedeemRecipe");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/food_truck_next_dish_done.png");
  EXPECT_FALSE(anna.Sees("RedeemBalloon")) << "the tutorial's serving words over the next dish";
}

// While the tutorial's balloon says the ingredients are there, the recipe it points at stays: a
// change, which the card's own fill would allow, could bring one that lacks some.
TEST(FoodTruck, TheTutorialsRecipeCannotBeChangedWhileItsBalloonPointsAtIt) {
  ServerProcess server;
  StockedNewcomers(server);
  Player anna({.server = server.Address()});
  ToTheTutorialsRecipeBalloon(anna);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("StartRecipe"));
  EXPECT_FALSE(anna.CanTap("ChangeRecipe"));
  anna.Tap("StartRecipe");
  anna.WaitFor("SpeedUp");
  EXPECT_FALSE(anna.Sees("RecipeBalloon/Words"));
}

TEST(FoodTruck, ACookingTimerTakesUpTheServersTimeAfterARestart) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  StartAndCookTheTutorialRecipe(anna);
  anna.Tap("StartRecipe");
  anna.WaitFor("SpeedUp");
  anna.Kill();
  anna.Skip(TimeSpan::FromMinutes(10));
  anna.StartAtHome();
  anna.Do("offer-popups off");
  anna.Tap("FoodTruckButton/Button");
  anna.WaitFor("Timer");
  anna.Step(1);
  const Json recipe =
      Json::Parse(anna.Do("call FoodTruck_GetStatus {}")["answer"].AsString())["recipes"]
          .Items()[0];
  const DateTime now = anna.Now();
  const TimeSpan left =
      DateTime::Parse(recipe["completionTime"].AsString()).ToUniversalTime() - now;
  const std::string shown = anna.Text("Timer");
  ASSERT_EQ(shown.size(), 5u) << shown;
  const double seconds = ParseInt(shown.substr(0, 2)) * 60 + ParseInt(shown.substr(3, 2));
  EXPECT_NEAR(seconds, left.TotalSeconds(), 2) << shown << ": what the server's completion leaves";
  EXPECT_LT(seconds, 6 * 60) << "the ten minutes away count";
}

TEST(FoodTruck, AVideoThatFailsToLoadLeavesTheRecipeAsItWas) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  StartAndCookTheTutorialRecipe(anna);
  const std::string recipe = anna.Text("RecipeName");
  anna.Do("sdk ads fail");
  anna.Tap("ChangeRecipe");
  anna.WaitFor("ChangeRecipePopup/Video");
  anna.Tap("ChangeRecipePopup/Video");
  anna.WaitFor("Toast");
  anna.Step(2);
  anna.Shot("/tmp/food_truck_video_failed.png");
  EXPECT_FALSE(anna.Sees("AdScreen"));
  // The popup closes however its payment ends, also when it was still coming in.
  anna.WaitUntilGone("ChangeRecipePopup");
  EXPECT_EQ(anna.Text("RecipeName"), recipe);
  EXPECT_TRUE(anna.CanTap("StartRecipe"));
}

TEST(FoodTruck, ARedeemThatFailsIsToldAndPaysOnceWhenTriedAgain) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  const int64_t coins = anna.Balance();
  CookTheFirstRecipe(anna);
  anna.Expect("FoodTruck_RedeemRecipe");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail FoodTruck_RedeemRecipe 1");
  anna.Tap("RedeemRecipe");
  anna.WaitFor("Toast");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_redeem_failed.png");
  EXPECT_TRUE(anna.CanTap("RedeemRecipe")) << "still redeemable";
  RedeemItsCoinsOnce(anna, coins);
}

// The tutorial's welcome comes once, closed with the back key as well as with its Next: the street
// seen again, from the market or from home, goes on with the tutorial's first step, the Open that
// its balloon points at, where each visit opened the welcome again.
TEST(FoodTruck, TheTutorialsWelcomeComesOnceAndTheVisitsAfterGoOnWithItsFirstStep) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  anna.WaitFor("FoodTruckTutorialPopup");
  anna.Back();
  anna.WaitUntilGone("FoodTruckTutorialPopup");
  EXPECT_TRUE(anna.Sees("OpenBalloon"));
  anna.Tap("Market");
  anna.WaitFor("FoodMarketPanel");
  anna.Step(2);
  anna.Back();
  anna.WaitFor("OpenTruck");
  EXPECT_FALSE(anna.SeesWithin("FoodTruckTutorialPopup", 2)) << "back from the market";
  EXPECT_TRUE(anna.Sees("OpenBalloon")) << "back from the market";
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  OpenTheTruck(anna);
  EXPECT_FALSE(anna.SeesWithin("FoodTruckTutorialPopup", 2)) << "back from home";
  EXPECT_TRUE(anna.Sees("OpenBalloon")) << "back from home";
  anna.Tap("OpenTruck");
  EXPECT_TRUE(anna.SeesWithin("RecipeBalloon/Words", 10)) << "the tutorial goes on";
}

// The answer to the truck's opening is lost, though the server has opened it: the truck shows
// itself open, with its recipe, and no longer an Open that the server could only refuse.
TEST(FoodTruck, AnOpeningWhoseAnswerIsLostShowsTheTruckOpen) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  anna.Expect("FoodTruck_OpenTruck");
  anna.Expect("Request timeout");
  anna.Do("lose FoodTruck_OpenTruck 1");
  anna.Tap("OpenTruck");
  anna.WaitFor("Toast");
  anna.Do("heal");
  anna.WaitFor("StartRecipe");
  EXPECT_FALSE(anna.Sees("OpenTruck"));
}

// An Open whose answer is lost opens the truck all the same, and the trucks read again after it
// may fail too: the card still offers Open, and the server's refusal of the next tap shows the
// truck open, where it was logged as a fault and told as a connection error.
TEST(FoodTruck, AnOpenRefusedAfterOneWhoseAnswerWasLostShowsTheTruckOpen) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  TapAgainAfterItsAnswerAndTheTrucksReadingFailed(anna, "OpenTruck", "FoodTruck_OpenTruck");
  EXPECT_TRUE(anna.SeesWithin("StartRecipe", 10)) << "open";
  EXPECT_FALSE(anna.Sees("Toast")) << "no connection error over a truck that opened";
}

// A Redeem whose answer is lost serves the dish all the same, and the trucks read again after it
// may fail too: the card still offers Redeem, and the server's refusal of the next tap shows the
// truck's next recipe, where it was told as a connection error. The dish is paid once.
TEST(FoodTruck, ARedeemRefusedAfterOneWhoseAnswerWasLostShowsTheNextRecipe) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  const int64_t coins = anna.Balance();
  CookTheFirstRecipe(anna);
  TapAgainAfterItsAnswerAndTheTrucksReadingFailed(anna, "RedeemRecipe", "FoodTruck_RedeemRecipe");
  EXPECT_TRUE(anna.SeesWithin("ChangeRecipe", 10)) << "the next recipe";
  EXPECT_FALSE(anna.Sees("Toast")) << "no connection error over a dish that was served";
  EXPECT_FALSE(anna.CanTap("RedeemRecipe"));
  anna.Shot("/tmp/food_truck_redeem_refused.png");
  HomeWithTheDishPaidOnce(anna, coins);
}

/// The ids of the food truck's dish reminders that the device holds since they were last cleared.
List<std::string> DishReminders(Player& player) {
  List<std::string> held;
  const Json answer = player.Do("sdk-calls reminders");
  for (const Json& call : answer["calls"].Items()) {
    const std::string text = call.AsString();
    if (text == "ClearAll") held.Clear();
    if (!text.starts_with("Schedule ")) continue;
    const std::string id = Json::Parse(text.substr(9))["notificationId"].AsString();
    if (id.starts_with("food_truck_recipe_")) held.Add(id);
  }
  return held;
}

// A dish sped up is served before its reminder falls due. Served by a Redeem whose answer is
// lost, whether the trucks read again then show the next recipe or the server refuses the next
// tap, the dish takes its reminder with it: the device, as the game leaves, holds none that would
// call the player to serve a dish already served.
TEST(FoodTruck, ADishServedWhoseAnswerWasLostLeavesNoReminderThatItIsReady) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the next tap refused" : "the trucks read again");
    StockedNewcomer newcomer;
    Player& anna = newcomer.anna;
    StartAndCookTheTutorialRecipe(anna);
    StartAndOpenTheSpeedUp(anna);
    anna.Tap("SpeedUpPanel/SpeedUp");
    anna.WaitUntilGone("SpeedUpPanel");
    anna.WaitFor("RedeemRecipe");
    anna.Step(1);
    anna.Do("pause");
    ASSERT_EQ(DishReminders(anna).Count(), 1) << "cooked, not yet served";
    anna.Do("resume");
    anna.Step(1);
    if (refused) {
      TapAgainAfterItsAnswerAndTheTrucksReadingFailed(anna, "RedeemRecipe",
                                                      "FoodTruck_RedeemRecipe");
    } else {
      TapWithTheAnswerLost(anna, "RedeemRecipe", "FoodTruck_RedeemRecipe");
    }
    ASSERT_TRUE(anna.SeesWithin("ChangeRecipe", 10)) << "the next recipe";
    anna.Do("pause");
    EXPECT_TRUE(DishReminders(anna).IsEmpty()) << "served";
    anna.Do("resume");
  }
}

// On the first visit the first truck's Open, tapped as the street comes in, is still on its way
// as the tutorial begins: the tutorial goes on with the opening to its recipe's balloon, where it
// waited for a tap on an Open that the answer took away, and held the street still meanwhile.
TEST(FoodTruck, AnOpenTappedAsTheFirstVisitComesInGoesOnToTheTutorialsRecipe) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  anna.Do("stall FoodTruck_OpenTruck");
  anna.Tap("FoodTruckButton/Button");
  ASSERT_TRUE(TapAsItComesInAndOn(anna, "OpenTruck", "FoodTruckPanel"));
  anna.Do("heal");
  anna.Step(2);
  if (anna.Sees("FoodTruckTutorialPopup")) PastTheWelcome(anna);
  anna.WaitFor("RecipeBalloon/Words");
  EXPECT_FALSE(anna.Sees("OpenTruck"));
}

// The answer to the tutorial recipe's cooking, or to its redeem, is lost, though the server has
// carried it out: the truck shows the recipe as the server has it, cooking or redeemed, and no
// longer a button that the server could only refuse. The dish is paid once.
TEST(FoodTruck, ACookingOrARedeemWhoseAnswerIsLostShowsTheRecipeAsTheServerHasIt) {
  for (const bool redeem : {false, true}) {
    SCOPED_TRACE(redeem ? "redeem" : "cooking");
    Player anna;
    anna.StartAtHome();
    anna.Do("offer-popups off");
    const int64_t coins = anna.Balance();
    const std::string call = redeem ? "FoodTruck_RedeemRecipe" : "FoodTruck_StartRecipe";
    const std::string button = redeem ? "RedeemRecipe" : "StartRecipe";
    for (const std::string& text : {call, std::string("Request timeout")}) anna.Expect(text);
    if (redeem) {
      CookTheFirstRecipe(anna);
    } else {
      OpenTheTruck(anna);
      PastTheWelcome(anna);
      anna.Tap("OpenTruck");
      anna.WaitFor("StartRecipe");
      anna.Step(1);
    }
    anna.Do("lose " + call + " 1");
    anna.Tap(button);
    anna.WaitFor("Toast");
    EXPECT_TRUE(anna.SeesWithin(redeem ? "ChangeRecipe" : "SpeedUp", 10));
    EXPECT_FALSE(anna.CanTap(button)) << "offered again";
    if (!redeem) continue;
    HomeWithTheDishPaidOnce(anna, coins);
  }
}

// A cooked dish served by a tap as the truck's screen comes in, its call held on its way: once the
// screen is in, the serve's cover still stands, and the taps that follow serve nothing again, where
// the server could only refuse them.
TEST(FoodTruck, ADishServedAsTheScreenComesInIsServedOnce) {
  Player anna;
  LogWarnings(anna);
  anna.StartAtHome();
  anna.Do("offer-popups off");
  CookTheFirstRecipe(anna);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  anna.Do("stall FoodTruck_RedeemRecipe");
  anna.Tap("FoodTruckButton/Button");
  ASSERT_TRUE(TapAsItComesInAndOn(anna, "RedeemRecipe", "FoodTruckPanel"));
  anna.Do("heal");
  anna.WaitFor("ChangeRecipe");
  anna.Step(2);
  EXPECT_EQ(anna.LogLinesWith({"The recipe is not ready"}), 0) << "served again";
}

// The first truck's open, its answer held on its way: its cover keeps the back key, which leaves
// the street where it is, and stays over a screen that opens meanwhile, as a link's would, so that
// no tap reaches that screen, or the street behind it; the answer opens the truck.
TEST(FoodTruck, AnOpenOnItsWayKeepsItsCoverAndTheBackKeyThroughAScreenOpenedMeanwhile) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  anna.Do("stall FoodTruck_OpenTruck");
  anna.Tap("OpenTruck");
  anna.Step(1);
  anna.Back();
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("OpenTruck")) << "the back key left the street under the open's cover";
  anna.Do("open FoodStoragePanel");
  anna.WaitFor("FoodStoragePanel");
  anna.Step(2);
  EXPECT_FALSE(anna.CanTap("Back")) << "the storage's entrance lifted the open's cover";
  anna.Do("heal");
  anna.Tap("Back");
  anna.WaitFor("RecipeBalloon/Words");
  EXPECT_FALSE(anna.Sees("OpenTruck"));
}

// The game started again in place (after a long pause, or for a new account) reads the street
// afresh: a truck opened meanwhile where this screen could not see it shows open.
TEST(FoodTruck, AStartAgainInPlaceReadsTheStreetAfresh) {
  Player anna;
  anna.StartAtHome();
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  EXPECT_TRUE(anna.Sees("OpenTruck"));
  anna.Do(R"(call FoodTruck_OpenTruck {"truckId": "pizzeria"})");
  ToTheStreetAfresh(anna);
  EXPECT_FALSE(anna.Sees("OpenTruck"));
}

/// The newcomer at home with her ten tomatoes in store taps the drop of one.
void TapATomatosDrop(Player& anna) {
  anna.StartAtHome();
  anna.Do("offer-popups off");
  EXPECT_EQ(Storage(anna).at("tomato"), 10);
  anna.Tap("tomato/Drop");
}

TEST(FoodTruck, ADropWhosePushIsLostEndsWithItsAnswerAndTheStockIsRightAfterTheReconnect) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  TapATomatosDrop(anna);
  anna.WaitFor("FoodStorageDeletePopup");
  for (int unit = 0; unit < 3; ++unit) anna.Tap("More");
  // The socket goes as the drop is sent, and cannot come back: its answer comes, the inventory's
  // push never does, and the answer names the stock.
  anna.Do("expect Arranged failure");
  anna.Do("fail Connect always");
  anna.Do("cut");
  anna.Tap("DropButton");
  for (int second = 0; second < 3 && anna.Sees("FoodStorageDeletePopup"); ++second) anna.Step(1);
  EXPECT_FALSE(anna.Sees("FoodStorageDeletePopup")) << "the answer ends the wait";
  EXPECT_TRUE(anna.CanTap("tomato/Drop")) << "nothing covers the storage";
  EXPECT_EQ(anna.Balance("FoodStoragePanel/tomato/Value"), 7) << "as the answer says";
  anna.Do("heal");
  anna.Step(10);
  EXPECT_EQ(anna.Balance("FoodStoragePanel/tomato/Value"), 7) << "the reconnect brings the same";
  anna.Back();
  EXPECT_EQ(Storage(anna).at("tomato"), 7) << "dropped once";
}

// A drop tapped as its popup still comes in: its answer, which comes before the popup is in, closes
// the popup all the same, once it is in, and closes nothing more.
TEST(FoodTruck, ADropTappedAsItsPopupComesInClosesThePopupOnceItIsIn) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  TapATomatosDrop(anna);
  bool more = false, tapped = false;
  for (int frame = 0; frame < 60 && !tapped; ++frame) {
    more = more || anna.Try("tap-now FoodStorageDeletePopup/More")["ok"].AsBool();
    if (more) tapped = anna.Try("tap-now FoodStorageDeletePopup/DropButton")["ok"].AsBool();
    if (!tapped) anna.Do("frame");
  }
  ASSERT_TRUE(tapped);
  EXPECT_TRUE(anna.Sees("FoodStorageDeletePopup")) << "tapped once it was in";
  EXPECT_TRUE(anna.Try("gone FoodStorageDeletePopup")["ok"].AsBool()) << "left open";
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("FoodStoragePanel"));
  EXPECT_EQ(anna.Balance("FoodStoragePanel/tomato/Value"), 9);
}

// Anna drops a tomato and taps Drop again in every frame while the popup closes: one is dropped.
TEST(FoodTruck, TapsOnTheDropWhileItsPopupClosesDropOnce) {
  StockedNewcomer newcomer;
  Player& anna = newcomer.anna;
  TapATomatosDrop(anna);
  anna.WaitFor("FoodStorageDeletePopup");
  anna.Tap("More");
  anna.Tap("DropButton");
  anna.TapWhileItGoes("FoodStorageDeletePopup", "DropButton");
  anna.Step(2);
  EXPECT_EQ(anna.Balance("FoodStoragePanel/tomato/Value"), 9);
  anna.Back();
  EXPECT_EQ(Storage(anna).at("tomato"), 9) << "dropped once";
}

/// Anna and Bruno in one club, each with ten tomatoes.
class FoodTruckClub : public club_journeys::OneClub {
 protected:
  explicit FoodTruckClub(int players = 2) : OneClub(players, 230) {
    online.server.Kill();
    online.server.WriteConfig("new_player.json",
                              NewPlayerWith(R"("tokens": 230, "ingredients.tomato": 10)"));
    online.server.Start();
  }

  static void OpenChat(Player& player) { club_journeys::OpenClubChat(player); }
  static void AskForTomatoes(Player& player) {
    player.Tap("AskTheClub");
    player.WaitFor("RequestResourcePopup/tomato");
    player.Step(1);
    player.Tap("RequestResourcePopup/tomato");
    player.Step(1);
    player.Tap("RequestResourcePopup/RequestResource");
  }
  /// The player opens the truck past its welcome and asks the club for tomatoes.
  static void AsksForTomatoesAtTheTruck(Player& player) {
    player.Do("offer-popups off");
    OpenTheTruck(player);
    PastTheWelcome(player);
    AskForTomatoes(player);
    player.WaitUntilGone("RequestResourcePopup");
  }
  /// The asker, back home from the truck, and a mate each open the chat on the asker's request.
  static void BothChatsOnTheRequest(Player& asker, Player& mate) {
    asker.Back();
    asker.WaitFor("New Home");
    OpenChat(asker);
    asker.WaitFor("Request/Progress");

    mate.Do("offer-popups off");
    OpenChat(mate);
    mate.WaitFor("Request/DonateIngredient");
    mate.Step(1);
  }
  /// The mate's card, once his gift is in, counts it once from his ten and offers his second.
  static void OneGiftCounted(Player& mate) {
    for (int wait = 0; wait < 20 && mate.Text("Request/Progress") != "1/5"; ++wait) mate.Step(0.5);
    mate.Step(2);
    EXPECT_EQ(mate.Text("Request/Progress"), "1/5") << "one gift";
    EXPECT_EQ(mate.Text("Request/Stock/Quantity"), "9");
    EXPECT_TRUE(mate.CanTap("Request/DonateIngredient")) << "his second gift, once the first is in";
  }
};

TEST_F(FoodTruckClub, AnIngredientAskedOfTheClubIsGivenTwiceByAMemberAndAskedAgainAfterItsWait) {
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  AskForTomatoes(anna);
  anna.Shot("/tmp/food_truck_request.png");
  anna.WaitUntilGone("RequestResourcePopup");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_request_wait.png");
  // The button counts down the open request and says what it has collected, every word whole.
  EXPECT_TRUE(anna.Sees("AskTheClub/Cooldown"));
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Asked 0/5");
  const Json screen = anna.Screen();
  for (const Json& text : screen["texts"].Items()) {
    if (Contains(text["path"].AsString(), "FoodTruckPanel/Screen/Body/Tools/"))
      EXPECT_FALSE(text["overflows"].AsBool()) << text.ToString();
  }
  // Her chat stays open while the club gives.
  BothChatsOnTheRequest(anna, bruno);
  EXPECT_EQ(bruno.Text("Request/Progress"), "0/5");
  // Anna's badge has a pointer that touches it, level with it, and no sign like a "<".
  {
    const Json badge = bruno.Where("Request/Other");
    const Json pointer = bruno.Where("Request/ArrowOther");
    ASSERT_TRUE(badge.IsArray() && pointer.IsArray());
    EXPECT_NEAR(pointer[0].AsInt(), badge[0].AsInt() + badge[2].AsInt(), 1);
    EXPECT_NEAR(pointer[1].AsInt() + pointer[3].AsInt() / 2,
                badge[1].AsInt() + badge[3].AsInt() / 2, 1);
    EXPECT_FALSE(bruno.Sees("Request/ArrowMe"));
    bruno.Shot("/tmp/food_truck_request_card.png");
  }
  EXPECT_THAT(bruno.Text("Request/UserName"), testing::Not(testing::HasSubstr("$GUEST$")))
      << "the asker's name as the chat shows it";
  for (int gift = 1; gift <= 2; ++gift) {
    ASSERT_TRUE(bruno.CanTap("Request/DonateIngredient")) << gift;
    bruno.Tap("Request/DonateIngredient");
    for (int wait = 0; wait < 20 && bruno.Text("Request/Progress") != Format("{0}/5", gift); ++wait)
      bruno.Step(0.5);
    EXPECT_EQ(bruno.Text("Request/Progress"), Format("{0}/5", gift));
  }
  bruno.Step(1);
  bruno.Shot("/tmp/food_truck_request_card.png");
  // Two gifts at most from each: the button goes, and the card says why.
  EXPECT_FALSE(bruno.Sees("Request/DonateIngredient")) << "two gifts at most from each";
  EXPECT_EQ(bruno.Text("Request/GaveMost"), "You gave 2/2");
  const Json card = bruno.Screen();
  for (const Json& text : card["texts"].Items()) {
    if (Contains(text["path"].AsString(), "/Request/"))
      EXPECT_FALSE(text["overflows"].AsBool()) << text.ToString();
  }
  // The giver's stock stands labelled beside the button.
  EXPECT_TRUE(bruno.Sees("Request/Stock/Label"));
  EXPECT_THAT(bruno.Text("Request/Stock/Quantity"), testing::MatchesRegex("[0-9]+"));
  bruno.Kill();
  bruno.StartAtHome();
  EXPECT_EQ(Storage(bruno).at("tomato"), 8) << "two tomatoes given, once";

  // Each gift reached the card that her open chat showed.
  for (int wait = 0; wait < 20 && anna.Text("Request/Progress") != "2/5"; ++wait) anna.Step(0.5);
  EXPECT_EQ(anna.Text("Request/Progress"), "2/5");
  EXPECT_FALSE(anna.Sees("Request/DonateIngredient")) << "no gift to one's own request";
  EXPECT_FALSE(anna.Sees("Request/Stock")) << "nor her stock, which she cannot give";
  anna.Shot("/tmp/food_truck_own_request_card.png");
  anna.Back();
  anna.WaitFor("New Home");
  OpenTheTruck(anna);
  for (int wait = 0; wait < 10 && anna.Text("AskTheClub/Label") != "Asked 2/5"; ++wait)
    anna.Step(0.5);
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Asked 2/5") << "the truck has Bruno's gifts too";
  anna.Tap("AskTheClub");
  anna.WaitFor("Toast");
  EXPECT_FALSE(anna.Sees("RequestResourcePopup")) << "the club was asked already";
  // At its end the truck tells her what it came to, and she may ask again.
  anna.Skip(TimeSpan::FromHours(4));
  EXPECT_THAT(anna.ToastsWithin(5), testing::HasSubstr("YOUR ASK FOR TOMATO HAS ENDED: 2/5;"));
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Ask the club");
}

/// The same, with requests of two units.
class FoodTruckClubOfSmallRequests : public FoodTruckClub {
 protected:
  FoodTruckClubOfSmallRequests() {
    online.server.Kill();
    Json generic = Json::Parse(ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/food_truck/generic.json")));
    generic.Edit("content").Edit("ingredientRequest").Set("quantity", 2);
    online.server.WriteConfig("generic.json", generic.ToString());
    online.server.Start();
  }
};

TEST_F(FoodTruckClubOfSmallRequests, ARequestFilledBeforeItsEndIsToldAtTheAskersNextVisit) {
  AsksForTomatoesAtTheTruck(anna);
  anna.Back();
  anna.WaitFor("New Home");
  const Json pending = club_journeys::Call(anna, "Donations_GetRequestPending");
  ASSERT_EQ(pending["donations"].Count(), 1) << pending.ToString();
  const Json give = Json::Object(
      {{"donationType", "ingredientsDonation"}, {"donationId", pending["donations"][0]["id"]}});
  for (int gift = 0; gift < 2; ++gift)
    EXPECT_EQ(club_journeys::Call(bruno, "Donations_Donate", give)["operationCompleted"], true);
  OpenTheTruck(anna);
  EXPECT_THAT(anna.ToastsWithin(5), testing::HasSubstr("YOUR ASK FOR TOMATO IS FILLED: 2/2;"));
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Completed");
  EXPECT_TRUE(anna.Sees("AskTheClub/Cooldown")) << "the wait for the next";
  anna.Shot("/tmp/food_truck_request_filled.png");
}

/// Anna, Bruno and Carla in one club, each with ten tomatoes.
class FoodTruckClubOfThree : public FoodTruckClub {
 protected:
  FoodTruckClubOfThree() : FoodTruckClub(3) {}
  void SetUp() override {
    FoodTruckClub::SetUp();
    const Json joined =
        club_journeys::Call(carla, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
    EXPECT_EQ(joined["operationCompleted"], true) << joined.ToString();
  }

  /// Taps the card's donate button and waits until the card reads that progress.
  static void Give(Player& player, const std::string& progress) {
    ASSERT_TRUE(player.CanTap("Request/DonateIngredient"));
    player.Tap("Request/DonateIngredient");
    for (int wait = 0; wait < 20 && player.Text("Request/Progress") != progress; ++wait)
      player.Step(0.5);
    EXPECT_EQ(player.Text("Request/Progress"), progress);
  }

  /// Anna asks the club for tomatoes, both chats show the request, and Bruno gives the first.
  void AnnaAsksAndBrunoGivesTheFirst() {
    AsksForTomatoesAtTheTruck(anna);
    BothChatsOnTheRequest(anna, bruno);
    Give(bruno, "1/5");
  }

  /// Carla opens the club's chat on the request's card.
  void CarlaOnTheRequest() {
    carla.Do("offer-popups off");
    OpenChat(carla);
    carla.WaitFor("Request/DonateIngredient");
    carla.Step(1);
  }

  Player& carla = online[2];
};

// A chat left open past the reading of its history again still shows each gift on its card.
TEST_F(FoodTruckClubOfThree, AChatOpenOverAMinuteShowsEachMatesGiftOnTheCard) {
  ASSERT_NO_FATAL_FAILURE(AnnaAsksAndBrunoGivesTheFirst());
  // His chat stays open on the donations over a minute, which the chat's history outlives: it is
  // read again, and the list keeps his filter.
  bruno.Tap("Filters/Donations");
  bruno.Step(65);
  const Json screen = bruno.Screen();
  for (const Json& text : screen["texts"].Items())
    EXPECT_FALSE(Contains(text["text"].AsString(), "joined the club")) << text.ToString();

  CarlaOnTheRequest();
  EXPECT_EQ(carla.Text("Request/Progress"), "1/5");
  Give(carla, "2/5");
  carla.Step(1);
  Give(carla, "3/5");

  // No chat line comes: each open card takes the server's figure from the gifts' news alone.
  for (Player* player : {&bruno, &anna}) {
    for (int wait = 0; wait < 20 && player->Text("Request/Progress") != "3/5"; ++wait)
      player->Step(0.5);
  }
  EXPECT_EQ(bruno.Text("Request/Progress"), "3/5") << "Bruno's card after Carla's gifts";
  EXPECT_EQ(anna.Text("Request/Progress"), "3/5") << "Anna's card";
  // Bruno may still give his second.
  Give(bruno, "4/5");
  for (int wait = 0; wait < 20 && carla.Text("Request/Progress") != "4/5"; ++wait) carla.Step(0.5);
  EXPECT_EQ(carla.Text("Request/Progress"), "4/5") << "Carla's card after Bruno's second gift";
}

// Carla's gift is told to Bruno while his open chat reads its history again, after its requests
// were read and while Anna's open challenge is looked up: his card still comes to her figure.
TEST_F(FoodTruckClubOfThree, AGiftToldWhileTheOpenChatReadsItsHistoryAgainReachesTheCard) {
  ASSERT_NO_FATAL_FAILURE(AnnaAsksAndBrunoGivesTheFirst());
  const Json created = club_journeys::Call(
      anna, "ClubMatch_CreateMatch",
      Json::Object({{"playersRequest", 2}, {"playersId", Json::Array({ids[0]})}}));
  ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  const auto challenge =
      Json::Object({{"systemMessageType", "MATCH_REQUEST"},
                    {"toUserId", ids[0]},
                    {"toUsername", names[0]},
                    {"challenge", Json::Object({{"creationDate", created["creationDate"]},
                                                {"table_id", "Table_1"},
                                                {"acceptedPlayers", Json::Array({ids[0]})}})}});
  const Json posted = club_journeys::Call(anna, "Chat_SendMessage",
                                          Json::Object({{"channelId", clubId},
                                                        {"channelType", 3},
                                                        {"messageType", "MATCH_REQUEST"},
                                                        {"messageContent", challenge.ToString()}}));
  ASSERT_EQ(posted["success"], true) << posted.ToString();
  bruno.WaitFor("Messages/Content/MATCH_REQUEST");
  CarlaOnTheRequest();
  // A minute on, the history is read again: its page and requests come, and the challenge's news
  // only after Carla's gift.
  bruno.Do("late ClubMatch_GetMatchInfo 1");
  bruno.Step(61);
  Give(carla, "2/5");
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Request/Progress"), "1/5") << "the old reading, until the new one is in";
  bruno.Do("heal ClubMatch_GetMatchInfo");
  for (int wait = 0; wait < 20 && bruno.Text("Request/Progress") != "2/5"; ++wait) bruno.Step(0.5);
  EXPECT_EQ(bruno.Text("Request/Progress"), "2/5") << "Bruno's card after Carla's gift";
}

// Carla gives twice a moment apart, and Bruno's reading of her first gift is answered after that
// of her second: his card shows the later figure.
TEST_F(FoodTruckClubOfThree, AGiftsNewsAnsweredAfterThatOfALaterGiftLeavesTheLaterFigure) {
  ASSERT_NO_FATAL_FAILURE(AnnaAsksAndBrunoGivesTheFirst());
  CarlaOnTheRequest();
  // The news of her first gift is answered last.
  bruno.Do("late Donations_GetDonationInfo 1");
  Give(carla, "2/5");
  bruno.Step(1);
  carla.Step(1);
  Give(carla, "3/5");
  for (int wait = 0; wait < 20 && bruno.Text("Request/Progress") != "3/5"; ++wait) bruno.Step(0.5);
  EXPECT_EQ(bruno.Text("Request/Progress"), "3/5") << "the news of her second gift";
  bruno.Do("heal Donations_GetDonationInfo");
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Request/Progress"), "3/5") << "Bruno's card after both news";
}

// Carla gives twice while Bruno's socket is down, so their news never reach him: once it is back,
// his open chat's card reads the request again.
TEST_F(FoodTruckClubOfThree, AnOpenChatsCardReadsItsRequestAgainOnceTheSocketIsBack) {
  AsksForTomatoesAtTheTruck(anna);
  const Json pending = club_journeys::Call(anna, "Donations_GetRequestPending");
  ASSERT_EQ(pending["donations"].Count(), 1) << pending.ToString();
  const Json give = Json::Object(
      {{"donationType", "ingredientsDonation"}, {"donationId", pending["donations"][0]["id"]}});
  bruno.Do("offer-popups off");
  OpenChat(bruno);
  bruno.WaitFor("Request/DonateIngredient");
  bruno.Step(1);
  bruno.Do("expect Arranged failure");
  bruno.Do("fail Connect always");
  bruno.Do("cut");
  bruno.Step(1);
  for (int gift = 0; gift < 2; ++gift)
    EXPECT_EQ(club_journeys::Call(carla, "Donations_Donate", give)["operationCompleted"], true);
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Request/Progress"), "0/5") << "no news while the socket is down";
  bruno.Do("heal");
  for (int wait = 0; wait < 10 && bruno.Text("Request/Progress") != "2/5"; ++wait) bruno.Step(1);
  EXPECT_EQ(bruno.Text("Request/Progress"), "2/5") << "within ten seconds of the socket's return";
}

// Anna founds her club on her other game while this device is off the network, so that it has not
// heard of the club when she asks for tomatoes: no chat of its could show the request, so nothing
// is asked, and she is told to join a club.
TEST(FoodTruckRequest, AnAskWithNoClubThatTheDeviceKnowsAsksNothing) {
  Online online(1);
  online.server.WriteConfig("new_player.json",
                            NewPlayerWith(R"("tokens": 230, "ingredients.tomato": 10)"));
  online.server.Start();
  online.StartAtHome();
  Player& anna = online[0];
  anna.Do("offer-popups off");
  for (const char* text : {"ConnectionError:", "Cannot connect", "The connection was cut"}) {
    anna.Expect(text);
  }
  anna.Do("offline");
  anna.Step(2);
  {
    Player other({.server = online.server.Address(), .seed = 2, .with = &anna});
    other.TakeTheDeviceOf(anna);
    other.StartAtHome();
    const Json created = club_journeys::Call(
        other, "Club_Create",
        Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  }
  anna.Do("online");
  anna.Step(5);
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  anna.Tap("AskTheClub");
  anna.WaitFor("RequestResourcePopup/tomato");
  anna.Step(1);
  anna.Tap("RequestResourcePopup/tomato");
  anna.Step(1);
  anna.Tap("RequestResourcePopup/RequestResource");
  anna.WaitFor("Toast");
  EXPECT_EQ(anna.Text("Toast/Plate/Message"), "JOIN A CLUB TO ASK IT FOR INGREDIENTS");
  anna.Step(1);
  anna.Shot("/tmp/food_truck_request_no_club.png");
  EXPECT_TRUE(anna.Sees("RequestResourcePopup"));
  anna.Back();
  anna.WaitUntilGone("RequestResourcePopup");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("AskTheClub/Cooldown")) << "no request, so no wait for the next";
}

// Bruno taps "Give" and taps again at once: the button went off at his first tap, until the gift's
// answer, and one tomato is given.
// The request's card in the chat keeps its big count clear of its bar, at every size.
TEST_F(FoodTruckClub, TheRequestsCardKeepsItsCountClearOfItsBarAtEverySize) {
  AsksForTomatoesAtTheTruck(anna);
  BothChatsOnTheRequest(anna, bruno);
  bruno.Tap("Request/DonateIngredient");
  OneGiftCounted(bruno);
  for (const auto& [size, language] :
       {std::pair{"450x800", "it"}, {"768x1024", "en"}, {"1080x2400", "en"}}) {
    bruno.Kill();
    bruno.SetWindow(size, language);
    bruno.StartAtHome();
    bruno.Do("offer-popups off");
    OpenChat(bruno);
    bruno.WaitFor("Request/DonateIngredient");
    bruno.Step(2);
    bruno.Shot(Format("/tmp/tresk/build/request_card_{0}_{1}.png", size, language));
    const Json bar = bruno.Where("Request/Body/Info/Given/Bar");
    int counts = 0;
    const Json screen = bruno.Screen();
    for (const Json& text : screen["texts"].Items()) {
      if (!text["path"].AsString().ends_with("/Request/Body/Info/Given/Progress")) continue;
      ++counts;
      const Json& count = text["rect"];
      EXPECT_FALSE(text["overflows"].AsBool()) << size << ": " << text.ToString();
      // Its letters' outline, a tenth of their size, reaches past the label's box.
      const double outline = text["fontPixels"].AsDouble() / 10;
      EXPECT_LE(count[0].AsDouble() + count[2].AsDouble() + outline, bar[0].AsDouble())
          << size << ": the count " << text.ToString() << " beside the bar " << bar.ToString();
    }
    EXPECT_EQ(counts, 1) << size;
  }
}

TEST_F(FoodTruckClub, ASecondTapWhileAGiftIsUnderWayGivesNothingMore) {
  AsksForTomatoesAtTheTruck(anna);
  BothChatsOnTheRequest(anna, bruno);
  bruno.Tap("Request/DonateIngredient");
  bruno.Step(0.1);
  EXPECT_FALSE(bruno.CanTap("Request/DonateIngredient")) << "off while the gift is under way";
  const Json button = bruno.Where("Request/DonateIngredient");
  ASSERT_TRUE(button.IsArray());
  bruno.Do(Format("tap-at {0} {1}", button[0].AsInt() + button[2].AsInt() / 2,
                  button[1].AsInt() + button[3].AsInt() / 2));
  OneGiftCounted(bruno);
}

// Anna stays on the truck after asking: the button counts each of Bruno's gifts as it comes.
TEST_F(FoodTruckClub, TheTruckCountsEachGiftWhileTheAskerStaysOnIt) {
  AsksForTomatoesAtTheTruck(anna);
  anna.Step(1);
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Asked 0/5");
  const Json pending = club_journeys::Call(anna, "Donations_GetRequestPending");
  ASSERT_EQ(pending["donations"].Count(), 1) << pending.ToString();
  const Json give = Json::Object(
      {{"donationType", "ingredientsDonation"}, {"donationId", pending["donations"][0]["id"]}});
  for (int gift = 1; gift <= 2; ++gift) {
    EXPECT_EQ(club_journeys::Call(bruno, "Donations_Donate", give)["operationCompleted"], true);
    const std::string asked = Format("Asked {0}/5", gift);
    for (int wait = 0; wait < 10 && anna.Text("AskTheClub/Label") != asked; ++wait) anna.Step(0.5);
    EXPECT_EQ(anna.Text("AskTheClub/Label"), asked);
  }
  EXPECT_TRUE(anna.Sees("FoodTruckPanel")) << "she never left the truck";
}

// Bruno's gift is answered only after its news has reached his open chat: the card counts it once,
// and he may give his second.
TEST_F(FoodTruckClub, AGiftAnsweredAfterItsNewsIsCountedOnce) {
  AsksForTomatoesAtTheTruck(anna);
  BothChatsOnTheRequest(anna, bruno);
  bruno.Do("late Donations_Donate 1");
  bruno.Tap("Request/DonateIngredient");
  for (int wait = 0; wait < 20 && bruno.Text("Request/Progress") != "1/5"; ++wait) bruno.Step(0.5);
  EXPECT_EQ(bruno.Text("Request/Progress"), "1/5") << "the news, before the answer";
  EXPECT_FALSE(bruno.CanTap("Request/DonateIngredient")) << "the gift is still under way";
  bruno.Do("heal Donations_Donate");
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Request/Progress"), "1/5") << "one gift";
  EXPECT_EQ(bruno.Text("Request/Stock/Quantity"), "9");
  EXPECT_FALSE(bruno.Sees("Request/GaveMost")) << bruno.Text("Request/GaveMost");
  EXPECT_TRUE(bruno.CanTap("Request/DonateIngredient")) << "his second gift";
}

// Anna writes to the club just as Bruno taps "Give": his chat's list reloads for her line, putting
// his card away and binding it again, before his gift has gone. The gift he tapped is given, once.
TEST_F(FoodTruckClub, AGiftTappedAsANewLineReloadsTheChatIsGiven) {
  AsksForTomatoesAtTheTruck(anna);
  BothChatsOnTheRequest(anna, bruno);
  bruno.Tap("Request/DonateIngredient");
  Says(anna, "Ciao");
  OneGiftCounted(bruno);
}

// Bruno's chat shows his own request, about to end, above Anna's. He gives to hers; its news comes,
// his own request ends, and Anna's line reloads the list, which binds her request to the card that
// showed his: once his gift's answer comes, that card offers his second gift.
TEST_F(FoodTruckClub, ACardThatTookAGiftsRequestWhileItWasUnderWayOffersTheNextAtItsAnswer) {
  AsksForTomatoesAtTheTruck(bruno);
  bruno.Back();
  bruno.WaitFor("New Home");
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  anna.Skip(TimeSpan::FromHours(4) - TimeSpan::FromSeconds(40));
  AskForTomatoes(anna);
  anna.WaitUntilGone("RequestResourcePopup");
  OpenChat(bruno);
  bruno.WaitFor("Request/DonateIngredient");
  bruno.Step(1);
  bruno.Do("late Donations_Donate 1");
  bruno.Tap("Request/DonateIngredient");
  bruno.Step(2);
  bruno.Skip(TimeSpan::FromSeconds(45));
  bruno.Step(1);
  ASSERT_EQ(bruno.Text("Request/State"), "Expired\nOpen") << "Bruno's request, above Anna's, ended";
  Says(anna, "Ciao");
  bruno.Step(2);
  EXPECT_EQ(bruno.Text("Request/State"), "Open") << "his own request has left the list";
  EXPECT_EQ(bruno.Text("Request/Progress"), "1/5") << "the gift's news, before its answer";
  EXPECT_FALSE(bruno.CanTap("Request/DonateIngredient")) << "the gift is still under way";
  bruno.Do("heal Donations_Donate");
  OneGiftCounted(bruno);
}

// The answer to Bruno's gift is lost, though the server took the tomato: he is told, the card
// counts the gift from its news, and his button comes back for his second.
TEST_F(FoodTruckClub, AGiftWhoseAnswerIsLostIsToldAndLeavesTheButtonForTheNext) {
  AsksForTomatoesAtTheTruck(anna);
  BothChatsOnTheRequest(anna, bruno);
  for (const char* text : {"while calling Api", "Request timeout"}) bruno.Expect(text);
  bruno.Do("lose Donations_Donate 1");
  bruno.Tap("Request/DonateIngredient");
  EXPECT_THAT(bruno.ToastsWithin(20), testing::HasSubstr("CONNECTION ERROR"));
  EXPECT_EQ(bruno.Text("Request/Progress"), "1/5") << "the gift's news";
  EXPECT_EQ(bruno.Text("Request/Stock/Quantity"), "9");
  ASSERT_TRUE(bruno.CanTap("Request/DonateIngredient")) << "his second gift";
  bruno.Tap("Request/DonateIngredient");
  for (int wait = 0; wait < 20 && bruno.Text("Request/Progress") != "2/5"; ++wait) bruno.Step(0.5);
  EXPECT_EQ(bruno.Text("Request/Progress"), "2/5");
  EXPECT_EQ(bruno.Text("Request/GaveMost"), "You gave 2/2");
}

TEST_F(FoodTruckClub, ARequestThatExpiresTurnsExpiredOnTheOpenChatAndLeavesTheNextOne) {
  AsksForTomatoesAtTheTruck(anna);
  bruno.Do("offer-popups off");
  OpenChat(bruno);
  bruno.WaitFor("Request/DonateIngredient");
  EXPECT_TRUE(bruno.Sees("Request/Timer"));

  // The request lasts as long as the wait for the next, four hours: the card on the open chat and
  // the asker's truck count them down together, then both say that it is over, and she is told
  // that nobody gave.
  anna.Skip(TimeSpan::FromHours(4) - TimeSpan::FromSeconds(30));
  bruno.Step(2);
  anna.Step(2);
  EXPECT_EQ(bruno.Text("Request/State"), "Open");
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Asked 0/5");
  // Each countdown ticks from its own start, so they may stand a second apart.
  const int truckShows = SecondsShown(anna.Text("AskTheClub/Cooldown"));
  EXPECT_GT(truckShows, 20) << anna.Text("AskTheClub/Cooldown");
  EXPECT_NEAR(truckShows, SecondsShown(bruno.Text("Request/Timer")), 1) << "one clock";
  ASSERT_TRUE(anna.SeesWithin("Toast/Plate/Message", 40));
  anna.Shot("/tmp/food_truck_request_ended.png");
  EXPECT_EQ(anna.Text("Toast/Plate/Message"), "YOUR ASK FOR TOMATO HAS ENDED: NOBODY GAVE ANY");
  EXPECT_FALSE(anna.Sees("AskTheClub/Cooldown"));
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Ask the club");
  // His card turns as its own countdown ends, before the chat's next reading leaves it out.
  for (int wait = 0;
       wait < 80 && bruno.Sees("Request/State") && bruno.Text("Request/State") != "Expired"; ++wait)
    bruno.Step(0.5);
  EXPECT_EQ(bruno.Text("Request/State"), "Expired");
  EXPECT_FALSE(bruno.Sees("Request/Timer"));
  EXPECT_FALSE(bruno.Sees("Request/DonateIngredient")) << "nothing is left to give to it";
  bruno.Shot("/tmp/food_truck_request_expired.png");
  // Told once: a visit after that says nothing more of it.
  anna.WaitUntilGone("Toast");
  anna.Back();
  anna.WaitFor("New Home");
  OpenTheTruck(anna);
  EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << anna.Text("Toast");

  // A chat loaded after that lists it no more, from the first frame.
  bruno.Kill();
  bruno.StartAtHome();
  bruno.Do("offer-popups off");
  OpenChat(bruno);
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_FALSE(bruno.Sees("Request")) << frame;
    bruno.Step(0.3);
  }

  // Nor does that chat when it reads its history again with her next request open, the requests
  // answered after the page.
  AskForTomatoes(anna);
  anna.WaitUntilGone("RequestResourcePopup");
  bruno.WaitFor("Request/DonateIngredient");
  bruno.Do("late Donations_GetDonationInfo 4");
  bruno.Step(61);
  bruno.Do("heal Donations_GetDonationInfo");
  bruno.Step(3);
  int cards = 0;
  const Json chat = bruno.Screen();
  for (const Json& text : chat["texts"].Items()) {
    if (!text["path"].AsString().ends_with("/Request/Body/Info/State")) continue;
    ++cards;
    EXPECT_EQ(text["text"].AsString(), "Open") << text.ToString();
  }
  EXPECT_EQ(cards, 1) << "the open request's card alone";
}

/// The same, each game logging its calls to the server.
class FoodTruckClubLogged : public FoodTruckClub {
 protected:
  const LoggedCalls logged{online.All()};
};

// A request that has ended is asked of the server once more at most, not at each return home: the
// chat that each home reads keeps its card, but the answer can no longer change.
TEST_F(FoodTruckClubLogged, ARequestThatHasEndedIsNotAskedOfTheServerAtEachReturnHome) {
  AsksForTomatoesAtTheTruck(anna);
  const Json pending = club_journeys::Call(anna, "Donations_GetRequestPending");
  ASSERT_EQ(pending["donations"].Count(), 1) << pending.ToString();
  const std::string id = pending["donations"][0]["id"].AsString();
  anna.Back();
  anna.WaitFor("New Home");
  bruno.Do("offer-popups off");
  anna.Skip(TimeSpan::FromHours(5));
  anna.Step(3);
  bruno.Step(3);
  for (Player* player : {&anna, &bruno}) {
    const auto asked = [&] {
      return player->LogLinesWith({"SEND: id:Donations_GetDonationInfo", id});
    };
    const int before = asked();
    for (int visit = 0; visit < 3; ++visit) {
      OpenChat(*player);
      player->Back();
      player->WaitFor("New Home");
      player->Step(3);
    }
    EXPECT_LE(asked() - before, 1) << "three returns home";
  }
}

// Anna stays on the truck while her request ends and asks again at once: the button counts the new
// one down, and a tap on it opens no second ask that the server would refuse.
TEST_F(FoodTruckClub, ARequestAskedOnTheVisitWhereTheLastEndedCountsDownOnTheButton) {
  AsksForTomatoesAtTheTruck(anna);
  for (int wait = 0; wait < 20 && anna.Text("AskTheClub/Label") != "Asked 0/5"; ++wait)
    anna.Step(0.5);
  ASSERT_EQ(anna.Text("AskTheClub/Label"), "Asked 0/5");
  anna.Skip(TimeSpan::FromHours(4) + TimeSpan::FromSeconds(5));
  for (int wait = 0; wait < 20 && anna.Text("AskTheClub/Label") != "Ask the club"; ++wait)
    anna.Step(0.5);
  ASSERT_EQ(anna.Text("AskTheClub/Label"), "Ask the club");
  AskForTomatoes(anna);
  anna.WaitUntilGone("RequestResourcePopup");
  for (int wait = 0; wait < 20 && anna.Text("AskTheClub/Label") != "Asked 0/5"; ++wait)
    anna.Step(0.5);
  EXPECT_EQ(anna.Text("AskTheClub/Label"), "Asked 0/5");
  EXPECT_TRUE(anna.Sees("AskTheClub/Cooldown"));
  anna.Tap("AskTheClub");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("RequestResourcePopup"));
}

// The ice-cream truck, opened by the first truck's first dish, costs 30 tokens to build at once; a
// player with 10 is told what is lacking, and neither a connection error nor a logged one follows.
TEST(FoodTruck, AnInstantBuildThatThePlayerCannotAffordSaysSoAndNothingElse) {
  ServerProcess server;
  UnlockTheIceCreamVanAtTheFirstDish(server, R"("tokens": 10)");
  Player anna({.server = server.Address()});
  CookTheFirstDishAndFindTheVans(anna, "BuildNow");
  anna.Tap("BuildNow");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << anna.Text("Toast");
  EXPECT_EQ(Tokens(anna), 10) << "nothing paid";
  anna.Tap("NotEnoughPopup/Close");
  anna.WaitUntilGone("NotEnoughPopup");
  EXPECT_TRUE(anna.CanTap("BuildNow")) << "the van is still to be built";
}

// The answer to the ice-cream van's build is lost, though the server has started it and taken its
// 2,000 coins: the van shows itself being built, and no longer a Build that the server could only
// refuse.
TEST(FoodTruck, ABuildWhoseAnswerIsLostShowsTheTruckBeingBuiltAndIsPaidOnce) {
  ServerProcess server;
  UnlockTheIceCreamVanAtTheFirstDish(server, R"("coins": 5000)");
  Player anna({.server = server.Address()});
  CookTheFirstDishAndFindTheVans(anna, "Build");
  const auto serverCoins = [&anna] {
    return Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"]["coins"].AsInt64();
  };
  const int64_t coins = serverCoins();
  TapWithTheAnswerLost(anna, "Build", "FoodTruck_BuildTruck");
  EXPECT_TRUE(anna.SeesWithin("BuildingTimer", 10)) << "the build's countdown";
  EXPECT_FALSE(anna.CanTap("Build")) << "offered again";
  EXPECT_EQ(serverCoins(), coins - 2000) << "built once";
  anna.Back();
  anna.WaitFor("New Home");
  EXPECT_TRUE(anna.WaitForBalance(coins - 2000)) << anna.Balance();
}

// The answer to the van's instant build is lost, though the server has built it and taken its 30
// tokens: the card shows the van ready to open, and no longer a Build now that could only be
// refused.
TEST(FoodTruck, AnInstantBuildWhoseAnswerIsLostShowsTheTruckReady) {
  ServerProcess server;
  UnlockTheIceCreamVanAtTheFirstDish(server, R"("tokens": 200)");
  Player anna({.server = server.Address()});
  CookTheFirstDishAndFindTheVans(anna, "BuildNow");
  const int64_t tokens = Tokens(anna);
  TapWithTheAnswerLost(anna, "BuildNow", "Purchasing_CompletePurchase");
  EXPECT_TRUE(anna.SeesWithin("OpenTruck", 10)) << "ready to open";
  EXPECT_FALSE(anna.CanTap("BuildNow")) << "offered again";
  EXPECT_EQ(Tokens(anna), tokens - 30) << "built once";
}

// Anna's ask goes through and she taps its button again in every frame while the popup closes: the
// club is asked once, and no "come back later" follows.
TEST_F(FoodTruckClubLogged, TapsOnTheAskWhileItsPopupClosesAskTheClubOnce) {
  anna.Do("offer-popups off");
  OpenTheTruck(anna);
  PastTheWelcome(anna);
  AskForTomatoes(anna);
  anna.TapWhileItGoes("RequestResourcePopup", "RequestResource");
  EXPECT_FALSE(anna.SeesWithin("Toast", 2)) << anna.Text("Toast");
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:Donations_Create"}), 1);
  EXPECT_TRUE(anna.Sees("AskTheClub/Cooldown"));
}

}  // namespace
}  // namespace tresk
