/*
 * Checks the food truck feature at two levels: plain records and prizes built in memory and asked
 * directly, and the running controllers, played as a signed-in player against a test server. A
 * fixture or the test itself picks the installers and starts the game, and only after that are
 * services taken from ServiceLocator. Tests then change the player on the server with Arrange,
 * call a controller or a view, and step the game until a promise, a balance or a node reaches the
 * wanted state. Where nothing should happen, they step on for a while before looking, so that a
 * late request, flight or strip would still be caught.
 */
#include <gmock/gmock.h>

#include "app/bundles/asset_bundle_manager.h"
#include "competitions/tournament/tournament_prizes.h"
#include "data/services/i_asset_bundle_manager.h"
#include "food_truck/food_truck_controller.h"
#include "food_truck/food_truck_operations.h"
#include "food_truck/food_truck_records.h"
#include "food_truck/install.h"
#include "food_truck/market/market_controller.h"
#include "food_truck/market/market_records.h"
#include "food_truck/strips/ingredient_prizes.h"
#include "food_truck/strips/ingredient_strips.h"
#include "food_truck/trucks/truck_views.h"
#include "navigation/install.h"
#include "navigation/slots.h"
#include "platform/base/clock.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/scenes.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/install.h"
#include "store/prizes/prizes_install.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"

namespace tresk::food_truck {
namespace {

TEST(FoodTruckRecords, StatesRulesAndPricesReadAsTheConfigurationMeansThem) {
  FoodTruckData truck;
  const struct {
    const char* text;
    TruckStatus status;
  } statuses[] = {{"ready", TruckStatus::Ready},
                  {"LOCKED", TruckStatus::Locked},
                  {"Unlocked", TruckStatus::Unlocked},
                  {"nonsense", TruckStatus::Unknown},
                  {"", TruckStatus::Unknown}};
  // Case does not matter in a status, so "LOCKED" reads as Locked, while an unfamiliar or empty
  // text gives Unknown instead of failing.
  for (const auto& each : statuses) {
    truck.status = each.text;
    EXPECT_EQ(truck.Status(), each.status) << each.text;
  }
  truck.status = "Building";
  truck.unlockStart = truck.unlockTime = "2030-01-01T10:00:00Z";
  EXPECT_EQ(truck.Status(), TruckStatus::ReadyToOpen) << "equal times are a finished build";

  ChangeRecipeConfig change;
  // The second and third rules differ only in the case of their method, so comparing the raw text
  // tells which one was picked. With 7 changes made and three rules, the index stops at the last,
  // "Currency".
  change.rules = {{.method = "Video"}, {.method = "currency"}, {.method = "Currency"}};
  RecipeData recipe;
  recipe.changed = 7;
  EXPECT_EQ(change.GetRule(recipe).method, "Currency");
  EXPECT_EQ(change.GetRule(recipe).Method(), FoodTruckPayMode::Currency);
  // A negative count still picks a rule, the first one, but never permits a change.
  recipe.changed = -1;
  EXPECT_EQ(change.GetRule(recipe).method, "Video");
  EXPECT_FALSE(change.CanChange(recipe));
  recipe.changed = 3;
  change.maxChanges = 0;
  EXPECT_FALSE(change.CanChange(recipe));
  // A negative maximum means no limit: with 3 changes made, 0 refuses another and -1 allows it.
  change.maxChanges = -1;
  EXPECT_TRUE(change.CanChange(recipe));

  FoodTruckConfig config;
  config.fulfillRecipeCost = {{.type = "Tokens", .value = 10}};
  config.fulfillRecipeMinCost = 5;
  const auto price = config.GetFulfillRecipeCost(TimeSpan::FromMinutes(25.5));
  EXPECT_EQ(price.value, 8);
  EXPECT_EQ(price.type, data::CurrencyType::Tokens);
  // A default TimeSpan is zero, and the price then is fulfillRecipeMinCost, so finishing early is
  // never free here.
  EXPECT_EQ(config.GetFulfillRecipeCost(TimeSpan()).value, 5) << "a done recipe costs the least";

  // Ids come in a long and a short form. Set() cuts the "currency.ingredients." prefix where it is
  // present and leaves an already short id such as "chocolate" as it is.
  IngredientSet set{.nameKey = "rare", .set = {"currency.ingredients.pistachio", "chocolate"}};
  EXPECT_THAT(set.Set(), testing::ElementsAre("pistachio", "chocolate"));
  EXPECT_EQ(ShortIngredientId("currency.ingredients.tomato"), "tomato");
  // The input here already carries "ingredients.", so only "currency." is put before it.
  EXPECT_EQ(IngredientCurrencyId("ingredients.tomato"), "currency.ingredients.tomato");
}

TEST(FoodTruckRecords, ARecipeIsCompleteAtItsTimeOrWhenItsTimesMakeNoLength) {
  RecipeData recipe;
  EXPECT_EQ(recipe.GetCompletionPercent(DateTime::UtcNow()), 0) << "not started";
  recipe.startTime = recipe.completionTime = "2020-01-01T10:00:00Z";
  // The moment asked about is a year before the start, so comparing it with the completion time
  // would say no; the zero length alone makes the recipe complete.
  EXPECT_TRUE(recipe.IsCompleted(DateTime::Parse("2019-01-01T00:00:00Z")));
  // A start with an empty completion time has no length either and counts as complete, where a
  // recipe without a start is at 0.
  recipe.completionTime = "";
  EXPECT_TRUE(recipe.IsCompleted(DateTime::Parse("2019-01-01T00:00:00Z")));
  recipe.completionTime = "2020-01-01T10:20:00Z";
  const DateTime half = DateTime::Parse("2020-01-01T10:10:00Z");
  // Ten of the twenty minutes have passed, which gives 10 / 20 = 0.5 and leaves ten minutes.
  EXPECT_DOUBLE_EQ(recipe.GetCompletionPercent(half), 0.5);
  EXPECT_EQ(recipe.GetRemainingTime(half), TimeSpan::FromMinutes(10));
}

TEST(FoodTruckRecords, ABackgroundIsTheFirstOfItsNameElseTheDefault) {
  FoodTrucksBundle bundle;
  bundle.defaultBackground = {"#5d6d7e"};
  // "winter" is there twice on purpose: the single lookup must return the first, "#ffffff", and
  // the full lookup must keep both in their order.
  bundle.backgrounds = {{"winter", {"#ffffff"}}, {"night", {"#000000"}}, {"winter", {"#dddddd"}}};
  EXPECT_EQ(bundle.GetBackground("winter").colour, "#ffffff");
  EXPECT_EQ(bundle.GetBackground("summer").colour, "#5d6d7e");
  EXPECT_EQ(bundle.GetAllBackgrounds("winter").Count(), 2);
  EXPECT_EQ(bundle.GetAllBackgrounds("winter")[1].background.colour, "#dddddd");
  // Only the single lookup falls back to the default; the list for an absent name stays empty, so
  // callers can tell that there was no match.
  EXPECT_TRUE(bundle.GetAllBackgrounds("summer").IsEmpty());
  EXPECT_TRUE(bundle.BackgroundExists("night"));
  EXPECT_FALSE(bundle.BackgroundExists("summer"));
}

TEST(FoodTruckPrizes, IngredientsAggregateByIdAndRandomOnesAreDescribedBySet) {
  FoodTruckIngredientPrize tomato, basil, again;
  tomato.ingredientId = again.ingredientId = "tomato";
  basil.ingredientId = "basil";
  FoodTruckRaceIngredientPrize race;
  race.ingredientId = "tomato";
  EXPECT_TRUE(tomato.CanAggregate(again));
  EXPECT_FALSE(tomato.CanAggregate(basil));
  // The same ingredient id is not enough to merge: a race prize for tomatoes is another kind of
  // prize and stays apart.
  EXPECT_FALSE(tomato.CanAggregate(race));
  // The part of the set's name from "|" on is left out of the text, and a count of 1 takes the
  // singular. The extra parentheses keep the macro from splitting its arguments at the comma
  // inside the braces.
  EXPECT_EQ((RandomIngredientPrizeConfig{"rare|x", 1}.Describe()), "1 rare ingredient");
  EXPECT_EQ((RandomIngredientPrizeConfig{"common", 2}.Describe()), "2 common ingredients");
}

// Binds the bundle manager to its interface. Each list of installers below names this one ahead of
// the store's and the food truck's own.
void InstallBundles(AppBuilder& app) {
  app.AddService<app::AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
}

class FoodTruckPlay : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({InstallBundles, store::InstallPrizes, Install});
  }
  FoodTruckController& Controller() { return *ServiceLocator::FoodTruckController(); }
  // Fetches the controller's context and casts it to the concrete type. The result can be null, so
  // a test that reads it asserts it first.
  Ref<FoodTruckContext> Context() {
    return Await(Controller().GetContext()).As<FoodTruckContext>();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(FoodTruckPlay);

TEST_P(FoodTruckPlay, TheFirstTruckOpensCooksAndPaysItsRecipeOnce) {
  const auto context = Context();
  ASSERT_TRUE(context);
  EXPECT_EQ(Controller().GetTutorialStatus(), "stepA");
  // The element is fetched once and read again after each call below, so the controller has to
  // update this very element and not put a new one in its place.
  auto pizzeria = context->status->ElementOf("pizzeria");
  ASSERT_TRUE(pizzeria && pizzeria->truckData && pizzeria->truckRecipe);
  EXPECT_EQ(pizzeria->truckData->Status(), TruckStatus::ReadyToOpen);

  Await(Controller().OpenTruck("pizzeria"));
  EXPECT_EQ(pizzeria->truckData->Status(), TruckStatus::Ready);
  EXPECT_EQ(Controller().GetTutorialStatus(), "stepC");
  // The tutorial's ingredients come with the opening.
  ASSERT_TRUE(StepUntil([&] { return Controller().GetIngredientQuantity("tomato") == 2; }));
  EXPECT_EQ(Controller().GetIngredientsTotalNum(), 7);
  EXPECT_EQ(Controller().GetNotificationType(), FoodTruckNotificationTypes::recipeToDo);
  Await(Controller().StartRecipe(*pizzeria->truckData, *pizzeria->truckRecipe));
  EXPECT_TRUE(pizzeria->truckRecipe->InProgress());
  EXPECT_EQ(Controller().GetTutorialStatus(), "complete");
  EXPECT_EQ(Controller().GetNotificationType(), FoodTruckNotificationTypes::recipeInProgress);
  // Starting the recipe uses up all 7 ingredients. The inventory is polled because it may change
  // after the awaited call has ended.
  ASSERT_TRUE(StepUntil([&] { return Controller().GetIngredientsTotalNum() == 0; }));

  // Read before the early redeem, so that a payment made by that call would count against the 400
  // expected at the end.
  const int64_t coins = Me()->Coins();
  Await(Controller().RedeemRecipe(*pizzeria->truckData, *pizzeria->truckRecipe));
  EXPECT_TRUE(pizzeria->truckRecipe->InProgress()) << "not cooked yet: nothing is sent";
  // Moves the clock past the cooking time, so the recipe turns ready without a wait in real time.
  Clock::Jump(TimeSpan::FromMinutes(21));
  EXPECT_EQ(Controller().GetNotificationType(), FoodTruckNotificationTypes::recipeReady);
  Await(Controller().RedeemRecipe(*pizzeria->truckData, *pizzeria->truckRecipe));
  EXPECT_FALSE(pizzeria->truckRecipe->InProgress()) << "the next recipe";
  ASSERT_TRUE(StepUntil([&] { return Me()->Coins() == coins + 400; }));
  // The redeemed recipe also counts towards the next truck, whose unlockCount stands at 1 after
  // it.
  EXPECT_EQ(context->status->ElementOf("gelateria")->truckData->unlockCount, 1);
}

TEST_P(FoodTruckPlay, TheChoosersStripShowsWhatATableGivesAndNothingAtATableThatGivesNone) {
  Arrange([](server::Player& player) { player.AddExperience(100000); });
  const Node card = Scenes::World().AddChild("UnderTable");
  BuildChooserStrip(card);
  const auto parts = card.Get<navigation::TableCardParts>();
  ASSERT_TRUE(parts);
  const Node strip = card.FindDescendant("FoodTruckStrip");
  const Node info = card.FindDescendant("FoodTruckIngredientsInfo");

  parts->Show("Table_1");
  ASSERT_TRUE(StepUntil([&] { return strip.ActiveSelf(); }));
  EXPECT_TRUE(info.ActiveSelf());
  // Nothing is stepped between this call and the check, so an empty table name must hide the strip
  // at once, while showing it may take some frames.
  parts->Show("");
  EXPECT_FALSE(strip.ActiveSelf()) << "hidden while the tables move";
  parts->Show("Table_1");
  ASSERT_TRUE(StepUntil([&] { return strip.ActiveSelf(); }));
  // The week's event table is dressed as another table and gives no ingredients.
  parts->Show("Table_SE");
  // The strip appears with a delay, so checking straight away would pass even if it were about to
  // show. These steps give it the time to do so.
  Step(10);
  EXPECT_FALSE(strip.ActiveSelf()) << "no strip of empty slots";
  EXPECT_FALSE(info.ActiveSelf());
  // The card was added to the world by this test, so the test removes it too.
  card.DestroyNow();
}

// Has no SetUp of its own: each test starts the game in its body with the installers it needs.
class IngredientFlights : public SignedInTest {};
TRESK_OVER_BOTH_TRANSPORTS(IngredientFlights);

// Won ingredients fly only to a counter of them, as they set out: without one, as on a match's
// sheet, a war's ladder or the tickets popup, a flight would play out of sight.
TEST_P(IngredientFlights, WonIngredientsFlyOnlyWhereACounterOfThemStands) {
  StartSignedIn({navigation::Install, ui::Install, InstallBundles, store::Install, Install});
  auto& gains = *ServiceLocator::CurrencyGainedAnimationsController();
  int flights = 0;
  gains.AnimationStartedEvent.Subscribe(this, [&] { ++flights; });
  // Queues one gain of two tomatoes and steps long enough for its flight to start, so the same
  // attempt can be made without a counter and then with one.
  const auto fly = [&] {
    gains.EnqueueUniqueFoodTruckIngredientAnimation(List<std::string>{"tomato"}, 2);
    Step(60);
  };
  fly();
  EXPECT_EQ(flights, 0);
  // The gain must be dropped, not left waiting in the queue, and dropped quietly, without a
  // warning about a missing target.
  EXPECT_FALSE(gains.IsPending(data::CurrencyType::FoodTruckIngredient));
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Not(testing::Contains(testing::HasSubstr("Target is null"))));
  auto counter = MakeRef<ui::CurrencyGainedAnimationTarget>();
  counter->animationTarget = Scenes::World().AddChild("Counter");
  gains.AddTarget(data::CurrencyType::FoodTruckIngredient, counter);
  fly();
  // The total is 1 and not 2: adding the counter does not bring back the gain dropped earlier.
  EXPECT_EQ(flights, 1);
}

// A tournament's prize with ingredients flies them as one gain from its element, counted from 0
// to 1 and carrying every ingredient's id.
TEST_P(IngredientFlights, ATournamentsPrizeFliesItsIngredientsAsOneGain) {
  StartSignedIn({navigation::Install, ui::Install, InstallBundles, store::Install, Install});
  auto& gains = *ServiceLocator::CurrencyGainedAnimationsController();
  List<ui::CurrencyGainedAnimationParams> flights;
  gains.AnimationStartedEvent.Subscribe(
      this, [&](const auto& started) { flights.Add(started.parameters); });
  auto counter = MakeRef<ui::CurrencyGainedAnimationTarget>();
  counter->animationTarget = Scenes::World().AddChild("Counter");
  gains.AddTarget(data::CurrencyType::FoodTruckIngredient, counter);
  competitions::TournamentPrizes prizes;
  for (const auto& [id, quantity] : {std::pair{"tomato", 3}, std::pair{"flour", 2}}) {
    auto prize = MakeRef<FoodTruckIngredientPrize>();
    prize->type = FoodTruckIngredientPrize::kKey;
    prize->ingredientId = id;
    prize->value = quantity;
    prizes.Add(prize);
  }
  Scenes::World()
      .AddChild("Prize")
      .Add<competitions::TournamentIntermediatePrizeFiller>()
      .RedeemPrizeUI(prizes);
  Step(60);
  // Asserted, not just expected, because the next lines index the first flight.
  ASSERT_EQ(flights.Count(), 1);
  // The quantities, 3 and 2, do not enter the count: the prize is a single gain from 0 to 1, and
  // its ids keep the order in which the prizes were added.
  EXPECT_EQ(flights[0].newValue - flights[0].oldValue, 1);
  EXPECT_EQ(flights[0].resourceIds.ValueOrDefault(), (List<std::string>{"tomato", "flour"}));
}

// Two opens of the first truck, the second while the first is on its way, as two taps that reach
// the card: the second sends nothing, where the server could only refuse it and the game tell a
// connection error over a truck that opened.
TEST_P(FoodTruckPlay, ASecondOpenWhileTheFirstIsOnItsWaySendsNothing) {
  const auto context = Context();
  ASSERT_TRUE(context);
  // Neither promise is awaited here, since awaiting the first would let it finish before the
  // second call is made.
  const Promise<> first = Controller().OpenTruck("pizzeria");
  const Promise<> second = Controller().OpenTruck("pizzeria");
  // Waits for both to settle in whatever way; what matters is the truck and the tutorial
  // afterwards.
  ASSERT_TRUE(StepUntil([&] {
    return first.State() != PromiseState::Pending && second.State() != PromiseState::Pending;
  }));
  EXPECT_EQ(context->status->ElementOf("pizzeria")->truckData->Status(), TruckStatus::Ready);
  EXPECT_EQ(Controller().GetTutorialStatus(), "stepC");
}

TEST_P(FoodTruckPlay, ADropEndsWhenTheInventoryHasTheIngredientsFewer) {
  Context();
  // The server's inventory uses the "ingredients." prefix, while the controller is asked by the
  // short id.
  Arrange([](server::Player& player) { player.Add("ingredients.tomato", 5); });
  EXPECT_THROW(Await(Controller().DropResource("tomato", 0)), ArgumentError);
  // The quantity is read right after the await, with no further stepping, so the promise may
  // settle only once the inventory has gone from 5 to 3. The flag checked last must be cleared by
  // then as well.
  Await(Controller().DropResource("tomato", 2));
  EXPECT_EQ(Controller().GetIngredientQuantity("tomato"), 3);
  EXPECT_FALSE(Controller().waitingForUpdate);
}

// The ice-cream van ready to build for 2,000 coins, on a server that counts its builds and, as the
// real one, builds it once and refuses it after that.
class FoodTruckBuild : public FoodTruckPlay {
 public:
  void SetUp() override {
    // Set before the base SetUp runs, because that one starts the signed-in game which is to meet
    // the replaced call.
    server.install = [this](server::ServerBuilder& builder) {
      builder.ReplaceRpc("FoodTruck_BuildTruck", [this](server::Call& call, const Json& request) {
        // Counted before the refusal, so a second request shows up in the count even when the
        // server turns it down.
        ++builds;
        if (request["subjectId"].StringOr("") != "gelateria" || built)
          throw server::Conflict("The truck cannot be built now");
        built = true;
        server::Player player(call);
        // The coins are taken before the transaction is read for the answer, so the answer carries
        // the payment along with the truck.
        player.Add("coins", -2000);
        const auto truck = Json::Object({{"_id", "gelateria"},
                                         {"status", "Building"},
                                         {"unlockCount", 5},
                                         {"unlockStart", "2025-01-28T05:54:51.0000000Z"},
                                         {"unlockTime", "2025-01-28T07:54:51.0000000Z"}});
        return Json::Object({{"truck", truck}, {"userTransaction", player.Transaction()}});
      });
    };
    FoodTruckPlay::SetUp();
  }
  // Requests received, refused ones included, whereas the flag below records that one has
  // succeeded. The test resets both for each round.
  int builds = 0;
  bool built = false;
};
// GoogleTest instantiates parameters per suite, so this fixture does not inherit the instantiation
// of FoodTruckPlay.
TRESK_OVER_BOTH_TRANSPORTS(FoodTruckBuild);

// Two clicks of one frame, on the card's Build or through two calls of the controller: the first
// build is on its way when the second comes, which sends nothing, and the van is paid once.
TEST_P(FoodTruckBuild, TwoClicksOfOneFrameSendOneBuildAndPayItOnce) {
  for (const bool byTheCard : {true, false}) {
    SCOPED_TRACE(byTheCard ? "the card's button" : "the controller");
    builds = 0;
    built = false;
    // Adds the difference to reach exactly 5000: a second round that begins with 3000 gets 2000,
    // so both rounds end at the same 3000.
    Arrange([](server::Player& player) { player.Add("coins", 5000 - player.Balance("coins")); });
    FoodTruckConfig van;
    van.id = "gelateria";
    if (byTheCard) {
      const Node card = Scenes::World().AddChild("Card");
      auto& cell = card.Add<FoodTruckEnhancedScrollElement>();
      cell.currentContext = MakeRef<FoodTruckElementContext>();
      cell.currentContext->truckConfig = van;
      auto& button = card.AddChild("Build").Add<Button>();
      // The cell is put together by hand, so the click is wired to PrepareTruck here, as the
      // card's button would call it.
      button.onClick.Subscribe(&cell, &FoodTruckEnhancedScrollElement::PrepareTruck);
      cell.buildButton = button;
      PointerEvent click;
      button.OnPointerClick(click);
      button.OnPointerClick(click);
    } else {
      // The promises are let go without an await, which keeps both calls in the same frame.
      Controller().BuildTruck(van).Forget();
      Controller().BuildTruck(van).Forget();
    }
    ASSERT_TRUE(StepUntil([&] { return !Controller().BuildOnItsWay("gelateria"); }));
    EXPECT_TRUE(StepUntil([&] { return Me()->Coins() == 3000; })) << Me()->Coins();
    // A second request could still arrive after the first is settled, so a further second passes
    // before requests and coins are checked.
    StepSeconds(1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Me()->Coins(), 3000) << "paid once";
  }
  // Covers both rounds: the text is part of the refusal the replaced call throws, so its absence
  // shows that the player's game never met that refusal.
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Not(testing::Contains(testing::HasSubstr("cannot be built"))));
}

// The slot sold through the store, for tokens the player does not have: the store says what is
// lacking, and that is no fault of the game.
class FoodTruckMarket : public SignedInTest {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, InstallBundles, store::Install, Install});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(FoodTruckMarket);

TEST_P(FoodTruckMarket, ASlotThePlayerCannotAffordIsAWarningNotAnError) {
  // Adding the negative of the balance brings it to exactly zero, whatever the player started
  // with.
  Arrange([](server::Player& player) { player.Add("tokens", -player.Balance("tokens")); });
  const auto market = ServiceLocator::FoodTruckMarketController();
  const auto context = Await(market->GetContext()).As<FoodTruckMarketContext>();
  ASSERT_TRUE(context);
  const auto slots = context->marketData.Slots();
  const auto paid = slots.Find([](const MarketSlotData& slot) { return slot.id == "slot_5"; });
  ASSERT_TRUE(paid);
  // Held and polled, not awaited, because the promise is expected to be rejected and awaiting it
  // would throw.
  const Promise<> bought = market->BuySlot(paid);
  ASSERT_TRUE(StepUntil([&] { return bought.State() != PromiseState::Pending; }));
  EXPECT_EQ(bought.State(), PromiseState::Rejected);
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Contains(testing::HasSubstr("Not enough currency to buy")));
}

// The market here shows a slot still locked that the server has opened since, as after a lost
// answer: opening it is refused, and the market is read again with no error of the game's.
TEST_P(FoodTruckMarket, ASlotOpenedBehindTheMarketIsReadAgainNotAnError) {
  // Enough tokens for the purchase, so that the refusal comes from the slot's state and not from
  // the price.
  Arrange([](server::Player& player) { player.Add("tokens", 1000); });
  const auto market = ServiceLocator::FoodTruckMarketController();
  const auto context = Await(market->GetContext()).As<FoodTruckMarketContext>();
  ASSERT_TRUE(context);
  const auto locked = context->marketData.Slots().Find(
      [](const MarketSlotData& slot) { return slot.status == MarketSlotData::Status::Inactive; });
  ASSERT_TRUE(locked);
  // Makes sure that the first inactive slot is the one looked up again by its id at the end.
  ASSERT_EQ(locked->id, "slot_3");
  // Both slots for tokens opened by calls whose answers never reached the market.
  Await(FoodTruckMarketBuySlot());
  Await(FoodTruckMarketBuySlot());
  const Promise<> bought = market->BuySlot(locked);
  ASSERT_TRUE(StepUntil([&] { return bought.State() != PromiseState::Pending; }));
  EXPECT_EQ(bought.State(), PromiseState::Rejected);
  // The context is asked for again, since the one held from before the calls may still show the
  // old market. The slot must be active now even though buying it was rejected.
  const auto now = Await(market->GetContext()).As<FoodTruckMarketContext>();
  const auto slot3 =
      now->marketData.Slots().Find([](const MarketSlotData& slot) { return slot.id == "slot_3"; });
  ASSERT_TRUE(slot3);
  EXPECT_EQ(slot3->status, MarketSlotData::Status::Active) << "the server's market";
}

}  // namespace
}  // namespace tresk::food_truck
