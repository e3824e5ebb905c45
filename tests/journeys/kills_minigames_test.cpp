#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>

#include "journeys/club_journeys.h"
#include "journeys/friend_journeys.h"
#include "journeys/kills.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"

// The game and its server are killed at random instants around the food truck's cooking, speed-up,
// serving and building, around the market's offers, slots and renewals, around the word game's
// letters and answers, around the dig's breaks and chests, around the scratch tickets, and around a
// gift bought in the store for a friend, as kills_test.cpp does around the other calls.
// TRESK_KILLS_SEED and TRESK_KILLS_ROUNDS work as there:
//
//     TRESK_KILLS_SEED=7 TRESK_KILLS_ROUNDS=40 ctest --preset test -R KilledTruck
namespace tresk {
namespace {

using namespace kills;
using club_journeys::Call;

/// A truck of the street as the server keeps it: "status", "recipesDone" and its "recipe".
Json TruckOnTheServer(const std::string& database, const std::string& userId,
                      const std::string& truckId) {
  Json truck;
  Query(database,
        "SELECT status, recipes_done, recipe FROM food_truck_trucks WHERE user_id = ? AND "
        "truck_id = ?",
        {userId, truckId}, [&](sqlite3_stmt* row) {
          const auto* recipe = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
          truck =
              Json::Object({{"status", reinterpret_cast<const char*>(sqlite3_column_text(row, 0))},
                            {"recipesDone", sqlite3_column_int64(row, 1)},
                            {"recipe", recipe && *recipe ? Json::Parse(recipe) : Json()}});
        });
  return truck;
}

/// The food truck's newcomers: ingredients enough for a dish every round asked for (a dish takes
/// up to 4 of one, and one is cooked every third round or so), coins and tokens enough for every
/// build and speed-up, and each truck built once a single dish of the one before is served.
class KilledTruck : public testing::Test {
 protected:
  static constexpr const char* kIngredients[] = {
      "flour",      "tomato", "mozzarella", "milk",      "sugar",   "eggs",
      "strawberry", "potato", "pistachio",  "chocolate", "ricotta", "anchovies"};

  KilledTruck() : online(2) {
    std::string stock = R"("coins": 200000, "tokens": 20000)";
    for (const char* id : kIngredients)
      stock += Format(R"(, "ingredients.{0}": {1})", id, 100 + 2 * Rounds());
    online.server.WriteConfig("new_player.json", NewPlayerWith(stock));
    Json generic = Json::Parse(ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/food_truck/generic.json")));
    Json content = generic["content"];
    Json trucks = content["foodTrucks"];
    for (int index = 1; index < trucks.Count(); ++index)
      trucks.EditItems()[index].Set("unlockCount", 1);
    generic.Set("content", content.Set("foodTrucks", trucks));
    online.server.WriteConfig("generic.json", generic.ToString());
    online.server.Start();
  }

  void SetUp() override {
    for (Player* player : online.All()) Ready(*player);
    online.StartAtHome();
    for (Player* player : online.All()) player->Do("offer-popups off");
    online[1].Kill();
    database = online.server.DatabaseFile();
  }

  static void Ready(Player& player) {
    ExpectTheNetworkToFail(player);
    for (const char* call :
         {"FoodTruck_StartRecipe", "FoodTruck_SpeedUpRecipe", "FoodTruck_RedeemRecipe",
          "FoodTruck_BuildTruck", "Purchasing_CompletePurchase"})
      player.Expect(call);
  }

  static std::string IdOf(Player& player) {
    return Call(player, "OpenApp")["user"]["id"].AsString();
  }
  int64_t Held(const std::string& id, const std::string& currency) {
    return Balance(database, id, currency);
  }
  int64_t Ingredients(const std::string& id) {
    int64_t held = 0;
    for (const char* ingredient : kIngredients)
      held += Held(id, Format("ingredients.{0}", ingredient));
    return held;
  }

  /// The truck's screen from wherever the game stands, past the tutorial's welcome if it comes.
  static void ToTheStreet(Player& player) {
    if (!player.Sees("FoodTruckPanel")) {
      for (int tries = 0; tries < 20 && !player.CanTap("FoodTruckButton/Button"); ++tries) {
        if (player.Sees("New Home")) {
          player.Step(1);
          continue;
        }
        player.Back();
        player.Step(1);
      }
      OpenTheTruck(player);
    }
    for (int tries = 0; tries < 6 && player.Sees("SpeedUpPanel"); ++tries) {
      player.Back();
      player.Step(1);
    }
    player.Step(2);
    if (player.Sees("FoodTruckTutorialPopup")) {
      player.Tap("FoodTruckTutorialPopup/Go");
      player.WaitUntilGone("FoodTruckTutorialPopup");
      player.Step(1);
    }
  }

  /// Cooks and serves the pizzeria's tutorial dish, from home.
  static void TheTutorialsDish(Player& player) {
    OpenTheTruck(player);
    player.WaitFor("FoodTruckTutorialPopup");
    player.Tap("FoodTruckTutorialPopup/Go");
    player.WaitUntilGone("FoodTruckTutorialPopup");
    player.Tap("OpenTruck");
    player.WaitFor("StartRecipe");
    player.Step(1);
    player.Tap("StartRecipe");
    player.WaitFor("SpeedUp");
    player.Skip(TimeSpan::FromMinutes(21));
    player.Step(2);
    player.Tap("RedeemRecipe");
    player.WaitFor("ChangeRecipe");
    player.Step(3);
  }

  /// Scrolls the street up until `button` can be tapped.
  static bool FindOnTheStreet(Player& player, const std::string& button) {
    for (int drag = 0; drag < 12 && !player.CanTap(button); ++drag) {
      player.Drag("Street", 0, -150);
      player.Step(1);
    }
    return player.CanTap(button);
  }
  static bool FindAtTheStreetsFoot(Player& player, const std::string& button) {
    for (int drag = 0; drag < 12 && !player.CanTap(button); ++drag) {
      player.Drag("Street", 0, 300);
      player.Step(1);
    }
    return player.CanTap(button);
  }

  Online online;
  Player& anna = online[0];
  std::string database;
};

TEST_F(KilledTruck, NoDishIsLostCookedOrServedTwiceOrSpedUpForTwice) {
  std::mt19937 random(Seed());
  TheTutorialsDish(anna);
  const std::string id = IdOf(anna);
  int64_t coins = Held(id, "coins"), tokens = Held(id, "tokens");
  int64_t ingredients = Ingredients(id);
  // The server's refusals of a dish served again, which only the test asks for.
  anna.Expect("The recipe is not ready");
  int refusals = 0;
  for (int round = 0; round < std::max(Rounds(), 9); ++round) {
    const Json before = TruckOnTheServer(database, id, "pizzeria");
    const Json& recipe = before["recipe"];
    ASSERT_FALSE(recipe.IsNull()) << before.ToString();
    const DateTime now = anna.Now();
    const bool started = !recipe["startTime"].StringOr("").empty();
    const bool cooked =
        started && DateTime::Parse(recipe["completionTime"].AsString()).ToUniversalTime() <= now;
    // Cook what is to be cooked, and serve what is cooked; a dish cooking is sped up, or waited
    // for now and then.
    if (started && !cooked && random() % 4 == 0) {
      anna.Skip(DateTime::Parse(recipe["completionTime"].AsString()).ToUniversalTime() - now +
                TimeSpan::FromSeconds(2));
      continue;
    }
    const int action = !started ? 0 : !cooked ? 1 : 2;
    // Each with the game killed while its call waits for the answer, then with the server killed
    // once it has made the call, then both; then anything.
    const bool turn = round < 9;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round % 3 : static_cast<int>(random() % 3);
    static constexpr const char* kActions[] = {"cook", "speed-up", "serve"};
    static constexpr const char* kCalls[] = {"FoodTruck_StartRecipe", "FoodTruck_SpeedUpRecipe",
                                             "FoodTruck_RedeemRecipe"};
    const std::string what = Told(round, kActions[action], instant, victim);
    SCOPED_TRACE(what);
    int64_t needed = 0;
    for (const Json& ingredient : recipe["ingredients"].Items())
      needed += ingredient["quantity"].AsInt64();
    int64_t paid = 0, given = 0;
    for (const Json& prize : recipe["prizes"].Items()) {
      const std::string type = ToLower(prize["type"].AsString());
      if (type == "coins") paid += prize["value"].AsInt64();
      if (type == "foodtruckingredient") given += prize["value"].AsInt64();
    }
    // What the tap does, from the street's foot; the speed-up through its popup, which tells its
    // price.
    int64_t price = 0;
    const auto tap = [&](bool killed) {
      ToTheStreet(anna);
      if (action == 0) {
        ASSERT_TRUE(FindAtTheStreetsFoot(anna, "StartRecipe"));
        if (killed) Arrange(anna, instant, kCalls[action]);
        anna.Tap("StartRecipe");
      }
      if (action == 1) {
        ASSERT_TRUE(FindAtTheStreetsFoot(anna, "SpeedUp"));
        anna.Tap("SpeedUp");
        anna.WaitFor("SpeedUpPanel");
        anna.Step(1);
        price = anna.Balance("SpeedUpPanel/SpeedUp/Price");
        if (killed) Arrange(anna, instant, kCalls[action]);
        anna.Tap("SpeedUpPanel/SpeedUp");
      }
      if (action == 2) {
        ASSERT_TRUE(FindAtTheStreetsFoot(anna, "RedeemRecipe"));
        if (killed) Arrange(anna, instant, kCalls[action]);
        anna.Tap("RedeemRecipe");
      }
    };
    tap(true);
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    // A game that lives on waits out the call whose answer was lost.
    anna.Step(victim == 1 ? 35 : 3);

    const auto done = [&] {
      const Json after = TruckOnTheServer(database, id, "pizzeria");
      if (action == 0) return !after["recipe"]["startTime"].StringOr("").empty();
      if (action == 1) {
        const DateTime at = anna.Now();
        return DateTime::Parse(after["recipe"]["completionTime"].AsString()).ToUniversalTime() <=
               at;
      }
      return after["recipesDone"].AsInt64() > before["recipesDone"].AsInt64();
    };
    if (instant == Instant::Unanswered) EXPECT_TRUE(done()) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_FALSE(done()) << "made without its call";
    // Not yet done: the tap made again does it. A speed-up's price is read from the popup that
    // was tapped, the one the server took.
    if (!done()) {
      tap(false);
      anna.Step(3);
    }
    ASSERT_TRUE(done()) << TruckOnTheServer(database, id, "pizzeria").ToString();
    // Once: the screen offers it no more, and the same call again does nothing.
    ToTheStreet(anna);
    anna.Step(1);
    if (action == 0) EXPECT_FALSE(anna.CanTap("StartRecipe")) << "offered again";
    if (action == 2) {
      EXPECT_EQ(anna.LogLinesWith({"The recipe is not ready"}), refusals) << "served again";
      anna.Do("send FoodTruck_RedeemRecipe {\"truckId\": \"pizzeria\"}");
      anna.Step(2);
      EXPECT_EQ(anna.LogLinesWith({"The recipe is not ready"}), ++refusals);
    }
    const Json after = TruckOnTheServer(database, id, "pizzeria");
    if (action == 0) ingredients -= needed;
    if (action == 1) tokens -= price;
    if (action == 2) {
      coins += paid;
      ingredients += given;
      EXPECT_EQ(after["recipesDone"].AsInt64(), before["recipesDone"].AsInt64() + 1);
    }
    EXPECT_EQ(Ingredients(id), ingredients);
    EXPECT_EQ(Held(id, "coins"), coins);
    if (action == 1) EXPECT_GT(price, 0);
    EXPECT_EQ(Held(id, "tokens"), tokens);
  }
}

// A newcomer each round serves the pizzeria's tutorial dish, which opens the ice-cream van, and
// builds the van for coins or at once for tokens, with the game, the server or both killed around
// the build: it is built once, and paid once.
TEST_F(KilledTruck, ATruckBuiltAroundAKillIsBuiltOnceAndPaidOnce) {
  std::mt19937 random(Seed());
  anna.Kill();
  for (int round = 0; round < std::max(Rounds() / 5, 4); ++round) {
    const bool now = round % 2 == 1;
    const bool turn = round < 4;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round / 2 % 3 : static_cast<int>(random() % 3);
    const std::string what = Told(round, now ? "instant build" : "build", instant, victim);
    SCOPED_TRACE(what);
    Player& builder = online.Renew(1);
    Ready(builder);
    builder.Do("offer-popups off");
    const std::string id = IdOf(builder);
    TheTutorialsDish(builder);
    const int64_t coins = Held(id, "coins"), tokens = Held(id, "tokens");
    const std::string button = now ? "BuildNow" : "Build";
    const auto tap = [&](bool killed) {
      ToTheStreet(builder);
      ASSERT_TRUE(FindOnTheStreet(builder, button));
      if (killed)
        Arrange(builder, instant, now ? "Purchasing_CompletePurchase" : "FoodTruck_BuildTruck");
      builder.Tap(button);
    };
    tap(true);
    WaitToKill(builder, instant, random);
    KillAndStart(online, builder, victim);
    builder.Step(victim == 1 ? 35 : 3);
    // A purchase that the server did not confirm is handed back at the next start.
    if (now && victim == 1) {
      builder.Kill();
      builder.StartAtHome();
      builder.Step(25);
    }
    const auto built = [&] {
      const std::string status = TruckOnTheServer(database, id, "gelateria")["status"].StringOr("");
      return status == "Building" || status == "Ready";
    };
    if (instant == Instant::Unanswered) EXPECT_TRUE(built()) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1 && !now) EXPECT_FALSE(built()) << "built unasked";
    if (!built()) {
      tap(false);
      builder.Step(3);
    }
    ASSERT_TRUE(built()) << TruckOnTheServer(database, id, "gelateria").ToString();
    // The server refuses a build asked again, which only the test asks for.
    const char* refused = "The truck cannot be built now";
    EXPECT_EQ(builder.LogLinesWith({refused}), 0) << "asked again by the game";
    builder.Expect(refused);
    builder.Do("send FoodTruck_BuildTruck {\"subjectId\": \"gelateria\"}");
    builder.Step(2);
    EXPECT_EQ(builder.LogLinesWith({refused}), 1);
    ToTheStreet(builder);
    EXPECT_FALSE(FindOnTheStreet(builder, button)) << "offered again";
    EXPECT_EQ(Held(id, "coins"), coins - (now ? 0 : 2000));
    EXPECT_EQ(Held(id, "tokens"), tokens - (now ? 30 : 0));
    builder.Kill();
  }
}

// A newcomer's first truck opened from the tutorial's welcome, the game, the server or both
// killed around the open: the truck is opened once, or not and then by the Open tapped again, the
// game asks for no open that the server refuses, and the tutorial goes on to the first dish.
TEST_F(KilledTruck, ATruckOpenedAroundAKillIsOpenedOnceAndItsTutorialGoesOn) {
  std::mt19937 random(Seed());
  anna.Kill();
  for (int round = 0; round < std::max(Rounds() / 5, 4); ++round) {
    const bool turn = round < 3;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round : static_cast<int>(random() % 3);
    const std::string what = Told(round, "open", instant, victim);
    SCOPED_TRACE(what);
    Player& opener = online.Renew(1);
    Ready(opener);
    opener.Expect("FoodTruck_OpenTruck");
    opener.Do("offer-popups off");
    const std::string id = IdOf(opener);
    const int64_t ingredients = Ingredients(id);
    // From wherever the game stands to the street, and a tap of Open if offered.
    const auto open = [&](bool killed) {
      ToTheStreet(opener);
      if (!killed && !opener.CanTap("OpenTruck")) return;
      if (killed) Arrange(opener, instant, "FoodTruck_OpenTruck");
      opener.Tap("OpenTruck");
    };
    open(true);
    WaitToKill(opener, instant, random);
    KillAndStart(online, opener, victim);
    opener.Step(victim == 1 ? 35 : 3);
    const auto opened = [&] {
      return TruckOnTheServer(database, id, "pizzeria")["status"].StringOr("") == "Ready";
    };
    if (instant == Instant::Unanswered) EXPECT_TRUE(opened()) << "what the server did was lost";
    if (!opened()) {
      open(false);
      opener.Step(3);
    }
    ASSERT_TRUE(opened()) << TruckOnTheServer(database, id, "pizzeria").ToString();
    ToTheStreet(opener);
    EXPECT_TRUE(opener.SeesWithin("StartRecipe", 10)) << "the tutorial's first dish";
    EXPECT_FALSE(opener.CanTap("OpenTruck")) << "offered again";
    EXPECT_EQ(Ingredients(id), ingredients) << "the dish's ingredients were held already";
    opener.Kill();
  }
}

/// The food market of newcomers with coins and tokens enough for every slot, offer and renewal,
/// the game, the server or both killed around a slot's offer bought, a locked slot opened for
/// tokens or in the store, and the offers renewed.
class KilledMarket : public testing::Test {
 protected:
  KilledMarket() : online(2) {
    online.server.WriteConfig("new_player.json",
                              NewPlayerWith(R"("coins": 200000, "tokens": 20000)"));
    online.server.Start();
  }

  void SetUp() override {
    for (Player* player : online.All()) Ready(*player);
    online.StartAtHome();
    for (Player* player : online.All()) player->Do("offer-popups off");
    online[0].Kill();
    database = online.server.DatabaseFile();
  }

  static void Ready(Player& player) {
    ExpectTheNetworkToFail(player);
    for (const char* call :
         {"FoodTruck_BuySlotContent", "FoodTruck_BuySlot", "FoodTruck_RefreshMarket",
          "FoodTruck_GetMarket", "Purchasing_CompletePurchase", "Purchasing_StartPurchase"})
      player.Expect(call);
  }

  /// The market as the server keeps it: "lastRefresh" and its "slots".
  Json MarketOnTheServer(const std::string& userId) {
    Json market;
    Query(
        database, "SELECT last_refresh, slots FROM food_truck_market WHERE user_id = ?", {userId},
        [&](sqlite3_stmt* row) {
          market = Json::Object(
              {{"lastRefresh", reinterpret_cast<const char*>(sqlite3_column_text(row, 0))},
               {"slots", Json::Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)))}});
        });
    return market;
  }

  /// Everything the player holds, each currency on its own.
  std::map<std::string, int64_t> Held(const std::string& userId) {
    std::map<std::string, int64_t> held;
    Query(database, "SELECT currency, amount FROM balances WHERE user_id = ? AND amount != 0",
          {userId}, [&](sqlite3_stmt* row) {
            held[reinterpret_cast<const char*>(sqlite3_column_text(row, 0))] =
                sqlite3_column_int64(row, 1);
          });
    return held;
  }

  /// The market's screen from wherever the game stands, with its offers read.
  static void ToTheMarket(Player& player) {
    if (!player.Sees("FoodMarketPanel")) {
      for (int tries = 0; tries < 20 && !player.Sees("New Home/Screen"); ++tries) {
        player.Back();
        player.Step(1);
      }
      player.Do("open FoodMarketPanel");
      player.WaitFor("FoodMarketPanel");
    }
    player.Step(2);
    for (int tries = 0; tries < 3 && player.Sees("FoodMarketPanel/Reload"); ++tries) {
      player.Tap("FoodMarketPanel/Reload/Card/Buttons/Retry");
      player.Step(3);
    }
  }

  Online online;
  std::string database;
};

// Each round buys an offer of an open slot, opens the next locked slot (for tokens, or the last
// in the store) or renews the offers, with the game, the server or both killed around it: it is
// done once, or not and then by the same tap made again, it is paid once, and a slot's offer or a
// slot bought already and tapped again pays nothing more. A newcomer takes over now and then, so
// that the slots are opened again.
TEST_F(KilledMarket, NoSlotOfferOrRenewalOfTheMarketIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  Player* buyer = &online[1];
  std::string id = Call(*buyer, "OpenApp")["user"]["id"].AsString();
  ToTheMarket(*buyer);
  for (int round = 0; round < Rounds(); ++round) {
    Json before = MarketOnTheServer(id);
    ASSERT_FALSE(before.IsNull());
    int open = before["slots"].Count();
    if (open == 6 && random() % 5 == 0) {
      buyer->Kill();
      buyer = &online.Renew(1);
      Ready(*buyer);
      buyer->Do("offer-popups off");
      id = Call(*buyer, "OpenApp")["user"]["id"].AsString();
      ToTheMarket(*buyer);
      before = MarketOnTheServer(id);
      open = before["slots"].Count();
    }
    List<int> unsold;
    for (int slot = 0; slot < open; ++slot) {
      if (!before["slots"][slot]["purchased"].BoolOr(false)) unsold.Add(slot);
    }
    // 0 an offer, 1 a slot opened, 2 the offers renewed.
    int action = round < 3 ? 1 : std::array{0, 0, 1, 2}[random() % 4];
    if (action == 0 && unsold.IsEmpty()) action = open < 6 ? 1 : 2;
    if (action == 1 && open == 6) action = unsold.IsEmpty() ? 2 : 0;
    const int slot = action == 0 ? unsold[static_cast<int>(random() % unsold.Count())] : open;
    const bool inTheStore = action == 1 && slot == 5;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round,
                                  action == 0   ? Format("offer {0}", slot)
                                  : inTheStore  ? std::string("slot in the store")
                                  : action == 1 ? Format("slot {0}", slot)
                                                : std::string("renewal"),
                                  instant, victim);
    SCOPED_TRACE(what);
    const std::string button = action == 0   ? Format("Slot_{0}/BuySlot", slot)
                               : action == 1 ? Format("Slot_{0}/OpenSlot", slot)
                                             : std::string("RefreshMarket");
    const char* call = action == 0   ? "FoodTruck_BuySlotContent"
                       : inTheStore  ? "Purchasing_CompletePurchase"
                       : action == 1 ? "FoodTruck_BuySlot"
                                     : "FoodTruck_RefreshMarket";
    // What it pays and costs.
    std::map<std::string, int64_t> held = Held(id);
    if (action == 0) {
      const Json& offer = before["slots"][slot];
      held[offer["cost"]["id"].AsString().substr(9)] -= offer["cost"]["amount"].AsInt64();
      held["ingredients." + offer["ingredient"]["_id"].AsString()] +=
          offer["ingredient"]["quantity"].AsInt64();
    }
    if (action == 1) held["tokens"] -= std::array{0, 0, 0, 10, 20, 25}[slot];
    if (action == 2) held["tokens"] -= 5;
    const auto tap = [&](bool killed) {
      ToTheMarket(*buyer);
      ASSERT_TRUE(buyer->CanTap(button));
      if (killed) Arrange(*buyer, instant, call);
      buyer->Tap(button);
    };
    tap(true);
    WaitToKill(*buyer, instant, random);
    KillAndStart(online, *buyer, victim);
    buyer->Step(victim == 1 ? 35 : 3);
    // A store purchase that the server did not confirm is handed back at the next start.
    if (inTheStore && victim == 1) {
      buyer->Kill();
      buyer->StartAtHome();
      buyer->Step(25);
    }
    const auto done = [&] {
      const Json after = MarketOnTheServer(id);
      if (action == 0)
        return after["lastRefresh"] == before["lastRefresh"] &&
               after["slots"][slot]["purchased"].BoolOr(false);
      if (action == 1) return after["slots"].Count() > open;
      return after["lastRefresh"] != before["lastRefresh"];
    };
    if (instant == Instant::Unanswered) EXPECT_TRUE(done()) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1 && !inTheStore)
      EXPECT_FALSE(done()) << "made without its call";
    if (!done()) {
      tap(false);
      buyer->Step(3);
    }
    ASSERT_TRUE(done()) << MarketOnTheServer(id).ToString();
    // A slot's offer, or a slot, bought already and still offered is told so, and sold no more.
    ToTheMarket(*buyer);
    if (action != 2 && buyer->CanTap(button)) {
      buyer->Tap(button);
      buyer->Step(3);
      ToTheMarket(*buyer);
    }
    if (action == 0) EXPECT_TRUE(buyer->Sees(Format("Slot_{0}/Sold", slot))) << "not sold";
    if (action != 2) EXPECT_FALSE(buyer->CanTap(button)) << "offered again";
    if (action == 1) EXPECT_TRUE(buyer->Sees(Format("Slot_{0}/BuySlot", slot))) << "not open";
    std::map<std::string, int64_t> now = Held(id);
    std::erase_if(held, [](const auto& each) { return each.second == 0; });
    EXPECT_EQ(now, held);
  }
}

// Each round buys one of the three offers of the assistant's commission, which a newcomer hires
// on its trial and orders tomatoes of, with the game, the server or both killed around the
// purchase: bought once, or not and then by the tap made again, paid once, and an offer bought
// and still offered is sold no more.
TEST_F(KilledMarket, NoOfferOfTheAssistantIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  Player* buyer = &online[1];
  std::string id;
  int offer = 3;
  const auto assistant = [&] {
    Json state;
    Query(database, "SELECT offer FROM food_truck_assistant WHERE user_id = ?", {id},
          [&](sqlite3_stmt* row) {
            state = Json::Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
          });
    return state;
  };
  // The market's screen with the commission's offers over it.
  const auto toTheOffers = [&] {
    if (buyer->Sees("MarketAssistantOffersPopup")) return;
    ToTheMarket(*buyer);
    buyer->Tap("SeeOffers");
    buyer->WaitFor("MarketAssistantOffersPopup");
    buyer->Step(2);
  };
  for (int round = 0; round < std::max(Rounds() / 2, 3); ++round) {
    if (offer == 3) {
      if (round > 0) {
        buyer->Kill();
        buyer = &online.Renew(1);
        Ready(*buyer);
        buyer->Do("offer-popups off");
      }
      buyer->Expect("MarketAssistant_PurchaseOffer");
      id = Call(*buyer, "OpenApp")["user"]["id"].AsString();
      ToTheMarket(*buyer);
      buyer->Tap("HireAssistant");
      buyer->WaitFor("MarketAssistantInfoPopup");
      buyer->Tap("StartTrial");
      buyer->WaitFor("PlaceOrder");
      buyer->Tap("PlaceOrder");
      buyer->WaitFor("MarketAssistantSelectIngredientPopup");
      buyer->Step(1);
      buyer->Tap("tomato");
      buyer->Step(1);
      buyer->Tap("ConfirmSelection");
      buyer->WaitFor("MarketAssistantOffersPopup");
      buyer->Step(2);
      offer = 0;
    }
    const Json before = assistant()["offers"][offer];
    ASSERT_FALSE(before["purchased"].BoolOr(true)) << assistant().ToString();
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = Told(round, Format("assistant's offer {0}", offer), instant, victim);
    SCOPED_TRACE(what);
    std::map<std::string, int64_t> held = Held(id);
    held[before["cost"]["id"].AsString().substr(9)] -= before["cost"]["amount"].AsInt64();
    held["ingredients.tomato"] += before["quantity"].AsInt64();
    const std::string button = Format("Offer_{0}/BuySlot", offer);
    const auto tap = [&](bool killed) {
      toTheOffers();
      ASSERT_TRUE(buyer->CanTap(button));
      if (killed) Arrange(*buyer, instant, "MarketAssistant_PurchaseOffer");
      buyer->Tap(button);
    };
    tap(true);
    WaitToKill(*buyer, instant, random);
    KillAndStart(online, *buyer, victim);
    buyer->Step(victim == 1 ? 35 : 3);
    const auto done = [&] { return assistant()["offers"][offer]["purchased"].BoolOr(false); };
    if (instant == Instant::Unanswered) EXPECT_TRUE(done()) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_FALSE(done()) << "made without its call";
    if (!done()) {
      tap(false);
      buyer->Step(3);
    }
    ASSERT_TRUE(done()) << assistant().ToString();
    if (offer < 2) {
      toTheOffers();
      EXPECT_TRUE(buyer->Sees(Format("Offer_{0}/Sold", offer))) << "not sold";
      EXPECT_FALSE(buyer->CanTap(button)) << "offered again";
    } else {
      // The last one bought, the market tells that the commission has nothing more to sell.
      if (buyer->Sees("MarketAssistantOffersPopup")) {
        EXPECT_FALSE(buyer->CanTap(button)) << "offered again";
        buyer->Back();
        buyer->Step(1);
      }
      ToTheMarket(*buyer);
      EXPECT_TRUE(buyer->SeesWithin("OrderCompleted", 5)) << "offered again";
    }
    std::map<std::string, int64_t> now = Held(id);
    std::erase_if(held, [](const auto& each) { return each.second == 0; });
    EXPECT_EQ(now, held);
    ++offer;
  }
}

/// Anna and Bruno are friends; Anna buys Bruno gifts in the store's gift section, its pack of coins
/// paid or declined in the store's dialog, or its tokens for her coins, and her game, the server or
/// both are killed around the purchase.
class KilledGift : public testing::Test {
 protected:
  KilledGift() : online(2) {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("coins": 400000)"));
    online.server.Start();
  }

  void SetUp() override {
    StartAsFriends(online, ids, names, Home);
    database = online.server.DatabaseFile();
    online.PlayOnly({&anna});
  }

  static void Home(Player& player) {
    for (int tries = 0; tries < 20 && !player.Sees("New Home/Screen"); ++tries) {
      player.Back();
      player.Step(1);
    }
    player.WaitFor("New Home");
    player.Step(1);
  }

  /// The gifts that Bruno has been sent, of an offer.
  int64_t Gifts(const std::string& offer) {
    return Count(database,
                 "SELECT COUNT(*) FROM gift_shop_gifts WHERE receiver_id = ? AND shortcode = ?",
                 {ids[1], offer});
  }

  Online online;
  Player& anna = online[0];
  List<std::string> ids, names;
  std::string database;
};

TEST_F(KilledGift, AGiftBoughtAroundAKillIsSentOnceAndPaidOnceOrNotAtAll) {
  std::mt19937 random(Seed());
  int64_t coins = Balance(database, ids[0], "coins");
  int64_t sent[2] = {0, 0};
  // Each offer is sold so many times a week: the tokens' five, the coins' three.
  int64_t sentThisWeek[2] = {0, 0};
  for (int round = 0; round < Rounds(); ++round) {
    if (sentThisWeek[0] == 5 || sentThisWeek[1] == 3) {
      anna.Skip(TimeSpan::FromDays(8));
      sentThisWeek[0] = sentThisWeek[1] = 0;
    }
    const bool forCoins = random() % 2 == 0;
    const bool paid = forCoins || random() % 4 != 0;
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string offer = forCoins ? "gift_friend_tokens" : "gift_friend_coins";
    const std::string what = Told(round,
                                  forCoins ? "gift for coins"
                                  : paid   ? "gift paid"
                                           : "gift declined",
                                  instant, victim);
    SCOPED_TRACE(what);
    Home(anna);
    for (int tries = 0; tries < 10 && !anna.CanTap("StoreButton"); ++tries) {
      anna.Back();
      anna.Step(1);
    }
    friend_journeys::ChooseFriendFor(anna, offer, names[1]);
    Arrange(anna, instant, "Purchasing_CompletePurchase");
    anna.Tap("GiftShopPopup/Buy");
    if (!forCoins) {
      anna.WaitFor("SystemDialog");
      anna.Tap(paid ? "Accept" : "Decline");
    }
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    // A store purchase whose completion failed stays unconfirmed until the game's next start,
    // where the store hands it back a little after the start.
    if (victim == 1) {
      anna.Step(35);
      anna.Kill();
      anna.StartAtHome();
    }
    anna.Step(25);
    anna.Step(3);
    // What the store was paid for is owed: the gift is sent once, with the buyer's own coins.
    const int64_t now[2] = {Gifts("gift_friend_tokens"), Gifts("gift_friend_coins")};
    if (forCoins) {
      EXPECT_LE(now[0], sent[0] + 1) << "sent twice";
      if (now[0] > sent[0]) coins -= 5000;
    } else if (paid) {
      EXPECT_EQ(now[1], sent[1] + 1) << "the paid gift";
      coins += 2000;
    }
    sentThisWeek[0] += now[0] - sent[0];
    sentThisWeek[1] += !forCoins && paid;
    sent[0] = now[0], sent[1] = forCoins ? sent[1] : sent[1] + paid;
    EXPECT_EQ(now[1], sent[1]);
    ASSERT_EQ(Balance(database, ids[0], "coins"), coins);
  }
}

/// Anna digs a week of the dig with pickaxes enough for every step: she breaks the cells of each
/// step's grid and redeems its chest once its minerals are found; her game, the server or both are
/// killed around each break and each chest.
class KilledPickaxe : public testing::Test {
 protected:
  KilledPickaxe() : online(1) {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("pickaxe": 500)"));
    online.server.Start();
  }

  void SetUp() override {
    StartAtHomeOn(anna, "2025-03-17T10:00:00.0000000Z");  // a Monday on which a dig begins
    id = Call(anna, "OpenApp")["user"]["id"].AsString();
    database = online.server.DatabaseFile();
  }

  Json Status() { return Call(anna, "Pickaxe_GetStatus"); }
  int64_t Balances() { return AllHeld(database, id); }

  Online online;
  Player& anna = online[0];
  std::string id, database;
};

TEST_F(KilledPickaxe, NoBreakOrChestOfTheDigIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  const auto broken = [](const Json& step, int x, int y) {
    for (const Json& cell : step["brokenBlocks"].Items()) {
      if (cell["x"].AsInt() == x && cell["y"].AsInt() == y) return true;
    }
    return false;
  };
  int chests = 0;
  for (int round = 0; round < std::max(Rounds(), 6); ++round) {
    const Json status = Status();
    int index = -1;
    for (int step = 0; step < status["steps"].Count(); ++step) {
      if (!status["steps"][step]["chestRedeemed"].AsBool()) {
        index = step;
        break;
      }
    }
    if (index < 0) break;  // every step dug
    const Json step = status["steps"][index];
    const DateTime now = anna.Now();
    const DateTime opens = DateTime::Parse(step["startDate"].AsString()).ToUniversalTime();
    if (opens > now) anna.Skip(opens - now + TimeSpan::FromMinutes(1));
    bool found = true;
    for (const Json& mineral : step["mineralsPosition"].Items())
      found = found && mineral["state"].AsString() == "Found";
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    if (found) {
      const std::string what = Told(round, "dig chest", instant, victim);
      SCOPED_TRACE(what);
      int64_t chest = 0;
      for (const Json& prize : step["chestPrizes"].Items())
        chest += prize["value"].Int64Or(prize["amount"].Int64Or(0));
      const int64_t held = Balances();
      const Json redeem = Json::Object({{"reward", "Pickaxe"}});
      Send(anna, instant, "RedeemReward", redeem, random);
      KillAndStart(online, anna, victim);
      anna.Step(3);
      Call(anna, "RedeemReward", redeem);
      Call(anna, "RedeemReward", redeem);
      EXPECT_TRUE(Status()["steps"][index]["chestRedeemed"].AsBool());
      EXPECT_GT(chest, 0) << step.ToString();
      EXPECT_EQ(Balances(), held + chest);
      ++chests;
      continue;
    }
    // A cell under a mineral still hidden, or any cell not yet broken.
    const int width = step["gridDimension"]["x"].AsInt(),
              height = step["gridDimension"]["y"].AsInt();
    List<Json> cells;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        if (!broken(step, x, y)) cells.Add(Json::Object({{"x", x}, {"y", y}}));
      }
    }
    ASSERT_FALSE(cells.IsEmpty()) << step.ToString();
    const Json cell = cells[static_cast<int>(random() % cells.Count())];
    const std::string what =
        Told(round, Format("break {0},{1}", cell["x"].AsInt(), cell["y"].AsInt()), instant, victim);
    SCOPED_TRACE(what);
    const int64_t pickaxes = Balance(database, id, "pickaxe");
    Send(anna, instant, "Pickaxe_BreakBlock", cell, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    const auto done = [&] {
      return broken(Status()["steps"][index], cell["x"].AsInt(), cell["y"].AsInt());
    };
    if (instant == Instant::Unanswered) EXPECT_TRUE(done()) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_FALSE(done()) << "broken unasked";
    // Broken once, or not yet and then by the same break again; once more breaks nothing.
    if (!done()) Call(anna, "Pickaxe_BreakBlock", cell);
    Call(anna, "Pickaxe_BreakBlock", cell);
    EXPECT_TRUE(done());
    EXPECT_EQ(Balance(database, id, "pickaxe"), pickaxes - 1) << "one pickaxe a cell";
  }
  std::cout << Format("seed {0}: {1} chests", Seed(), chests) << std::endl;
}

/// Anna scratches the match tickets that she holds, one a round, and redeems the chest of the
/// tickets' word whenever its letters are all hers; her game, the server or both are killed around
/// each redeem.
class KilledTicket : public testing::Test {
 protected:
  KilledTicket() : online(1) {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("tickets.game": 300)"));
    online.server.Start();
  }

  void SetUp() override {
    ExpectTheNetworkToFail(anna);
    online.StartAtHome();
    id = Call(anna, "OpenApp")["user"]["id"].AsString();
    database = online.server.DatabaseFile();
  }

  int64_t Held(const std::string& currency) { return Balance(database, id, currency); }
  /// What the prizes of a redeem come to in coins and tokens.
  static std::pair<int64_t, int64_t> CoinsAndTokens(const Json& prizes) {
    int64_t coins = 0, tokens = 0;
    for (const Json& prize : prizes.Items()) {
      const std::string type = ToLower(prize["type"].StringOr(""));
      if (type == "coins") coins += prize["value"].AsInt64();
      if (type == "tokens") tokens += prize["value"].AsInt64();
    }
    return {coins, tokens};
  }

  Online online;
  Player& anna = online[0];
  std::string id, database;
};

TEST_F(KilledTicket, NoScratchedTicketOrWordsChestIsLostOrPaidTwice) {
  std::mt19937 random(Seed());
  const Json game = Json::Object({{"ticketType", "game"}});
  for (int round = 0; round < std::max(Rounds(), 6); ++round) {
    const Json query = Call(anna, "Ticket_Query");
    // The chest, once the word's letters are all held.
    const Json chest = Json::Object({{"ticketType", "game"}, {"prizeType", "chest"}});
    const Json scratch = Json::Object({{"ticketType", "game"}, {"prizeType", "scratch"}});
    const Instant instant = DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const int64_t tickets = Held("tickets.game"), coins = Held("coins"), tokens = Held("tokens");
    const Json dealt = Call(anna, "Ticket_GetPrizes", game)["prizes"];
    // The word's chest, once each of its letters is held.
    int letters = 0;
    for (const char* letter : {"T", "R", "E", "S", "K"})
      letters += Held(Format("letters.TRESK_{0}", letter)) > 0;
    if (letters == 5) {
      const std::string what = Told(round, "the word's chest", instant, victim);
      SCOPED_TRACE(what);
      Send(anna, instant, "Ticket_RedeemPrize", chest, random);
      KillAndStart(online, anna, victim);
      anna.Step(3);
      Call(anna, "Ticket_RedeemPrize", chest);
      EXPECT_FALSE(Call(anna, "Ticket_RedeemPrize", chest)["result"].AsBool()) << "paid once";
      // The chest's 2,500 coins and 10 tokens, once; the letters go back.
      EXPECT_EQ(Held("coins"), coins + 2500);
      EXPECT_EQ(Held("tokens"), tokens + 10);
      EXPECT_EQ(Held("letters.TRESK_T"), 0);
      continue;
    }
    const std::string what = Told(round, "scratch", instant, victim);
    SCOPED_TRACE(what);
    ASSERT_GT(dealt.Count(), 0) << query.ToString();
    const auto [won, wonTokens] = CoinsAndTokens(dealt);
    Send(anna, instant, "Ticket_RedeemPrize", scratch, random);
    KillAndStart(online, anna, victim);
    anna.Step(3);
    const bool done = Held("tickets.game") == tickets - 1;
    if (instant == Instant::Unanswered) EXPECT_TRUE(done) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_FALSE(done) << "scratched unasked";
    // Scratched once, or not yet and then by the redeem made again.
    if (!done) EXPECT_TRUE(Call(anna, "Ticket_RedeemPrize", scratch)["result"].AsBool());
    EXPECT_EQ(Held("tickets.game"), tickets - 1);
    EXPECT_EQ(Held("coins"), coins + won);
    EXPECT_EQ(Held("tokens"), tokens + wonTokens);
  }
}

/// Two sayings, so that every word is known; a newcomer with letters and new words enough for
/// every round.
constexpr char kPhrases[] = R"({"type": "guessTheWordPhrases", "serverOnly": true, "content": {
    "jackpot": 2000, "maxLettersPerLine": 12, "maxLines": 4,
    "it": [{"id": "it_1", "solution": "chi cerca trova", "display": "chi cerca trova",
            "definition": "Proverbio"}],
    "en": [{"id": "en_1", "solution": "a clean sweep", "display": "a clean sweep",
            "definition": "At the card table"},
           {"id": "en_2", "solution": "practice makes perfect",
            "display": "practice makes perfect", "definition": "At the card table"}]}})";

std::string Key(char letter, const std::string& keyboard) {
  const char upper = static_cast<char>(letter - 'a' + 'A');
  for (const char* row : {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}) {
    if (std::string_view(row).find(upper) != std::string_view::npos)
      return Format("{0}/Row{1}/Key{2}", keyboard, std::string(1, row[0]), std::string(1, upper));
  }
  return std::string(1, upper);
}

/// Anna plays the word game's letters and answers the whole saying, rightly or wrongly; her game,
/// the server or both are killed around each call.
class KilledWordGame : public testing::Test {
 protected:
  KilledWordGame() : online(1) {
    online.server.WriteConfig("guess_the_word_phrases.json", kPhrases);
    online.server.WriteConfig(
        "new_player.json",
        NewPlayerWith(R"("guessTheWord.vowel": 300, "guessTheWord.consonant": 300,
                         "guessTheWord.newWordToken": 300)"));
    online.server.Start();
  }

  void SetUp() override {
    ExpectTheNetworkToFail(anna);
    anna.Expect("GuessTheWord_SendChar");
    anna.Expect("GuessTheWord_SendSolution");
    online.StartAtHome();
    anna.Do("offer-popups off");
    id = Call(anna, "OpenApp")["user"]["id"].AsString();
    database = online.server.DatabaseFile();
  }

  int64_t Held(const std::string& currency) { return Balance(database, id, currency); }
  int64_t Letters() { return Held("guessTheWord.vowel") + Held("guessTheWord.consonant"); }
  Json Status() { return Call(anna, "GuessTheWord_GetStatus")["status"]; }

  /// The game's screen from wherever the game stands, with its keys in play.
  void ToTheGame() {
    anna.Step(1);
    if (!anna.Sees("WordGamePanel")) {
      if (!anna.Sees("MetagamesPanel")) {
        for (int tries = 0; tries < 10 && !anna.CanTap("MetaGamesButton"); ++tries) {
          if (!anna.Sees("New Home")) anna.Back();
          anna.Step(1);
        }
        OpenTheMinigamesHub(anna);
      }
      anna.Tap("guessTheWord/Column/Play");
      anna.WaitFor("WordGamePanel");
    }
    anna.Step(3);
    for (int tries = 0; tries < 10 && anna.Sees("WordGameAnsweringPopup"); ++tries) {
      anna.Back();
      anna.Step(1);
    }
  }

  Online online;
  Player& anna = online[0];
  std::string id, database;
};

TEST_F(KilledWordGame, NoLetterOrAnswerIsLostOrPlayedTwice) {
  std::mt19937 random(Seed());
  int64_t coins = Held("coins");
  int64_t letters = Letters();
  for (int round = 0; round < std::max(Rounds(), 6); ++round) {
    Json before = Status();
    if (before.IsNull() || before.Count() == 0 || before["complete"].AsBool()) {
      Call(anna, "GuessTheWord_NewWord");
      before = Status();
    }
    const std::string wordId = before["word"]["id"].AsString();
    const std::string solution = wordId == "en_1" ? "a clean sweep" : "practice makes perfect";
    const std::string current = before["current"].AsString();
    std::string played;
    for (const Json& letter : before["selected"].Items()) played += letter.AsString();
    // A letter of the saying still hidden, or any other not yet played; or the whole saying,
    // typed in its hidden places, right or wrong.
    std::string hidden, others;
    for (size_t i = 0; i < solution.size(); ++i) {
      if (current[i] == '?' && hidden.find(solution[i]) == std::string::npos) hidden += solution[i];
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      if (played.find(letter) == std::string::npos && hidden.find(letter) == std::string::npos)
        others += letter;
    }
    const bool turn = round < 6;
    const int action = turn ? round % 2 : static_cast<int>(random() % 3 == 0);
    const bool right = random() % 2 == 0;
    const Instant instant = turn ? Instant::Unanswered : DrawInstant(random);
    const int victim = turn ? round / 2 : static_cast<int>(random() % 3);
    const std::string& pool = hidden.empty() || (!others.empty() && random() % 2) ? others : hidden;
    const char letter = pool[random() % pool.size()];
    std::string typed;
    for (size_t i = 0; i < solution.size(); ++i) {
      if (current[i] == '?') typed += right ? solution[i] : 'z';
    }
    const std::string what = Told(round,
                                  action == 0 ? Format("letter {0}", std::string(1, letter))
                                  : right     ? "right answer"
                                              : "wrong answer",
                                  instant, victim);
    SCOPED_TRACE(what);
    const int attempts = before["availableAttempts"].AsInt();
    const auto tap = [&](bool killed) {
      ToTheGame();
      if (action == 0) {
        if (killed) Arrange(anna, instant, "GuessTheWord_SendChar");
        anna.Tap(Key(letter, "Body/Keyboard"));
        return;
      }
      anna.Tap("Buttons/Answer");
      anna.WaitFor("WordGameAnsweringPopup");
      anna.Step(1);
      for (const char typing : typed) anna.Tap(Key(typing, "AnswerKeyboard"));
      if (killed) Arrange(anna, instant, "GuessTheWord_SendSolution");
      anna.Tap("Buttons/Confirm");
    };
    tap(true);
    WaitToKill(anna, instant, random);
    KillAndStart(online, anna, victim);
    // A game that lives on waits out the call whose answer was lost.
    anna.Step(victim == 1 ? 35 : 3);
    const auto done = [&] {
      const Json after = Status();
      if (action == 0) {
        for (const Json& selected : after["selected"].Items()) {
          if (selected.AsString() == std::string(1, letter)) return true;
        }
        return false;
      }
      return after["solved"].AsBool() || after["availableAttempts"].AsInt() < attempts ||
             (after["complete"].AsBool() && !before["complete"].AsBool());
    };
    if (instant == Instant::Unanswered) EXPECT_TRUE(done()) << "what the server did was lost";
    if (instant == Instant::Held && victim != 1) EXPECT_FALSE(done()) << "played without its call";
    if (!done()) {
      tap(false);
      anna.Step(3);
    }
    ASSERT_TRUE(done()) << Status().ToString();
    const Json after = Status();
    if (action == 0) letters -= 1;
    if (action == 1 && !right) {
      EXPECT_EQ(after["availableAttempts"].AsInt(), attempts - 1) << "one attempt spent";
    }
    if (after["solved"].AsBool()) coins += after["currentPrize"]["value"].AsInt64();
    EXPECT_EQ(after["solved"].AsBool(), action == 1 ? right : after["solved"].AsBool());
    EXPECT_EQ(Letters(), letters);
    EXPECT_EQ(Held("coins"), coins);
    // A solved or lost word is over; the next round deals the next.
    if (after["complete"].AsBool()) {
      anna.Kill();
      anna.StartAtHome();
    }
  }
}

}  // namespace
}  // namespace tresk
