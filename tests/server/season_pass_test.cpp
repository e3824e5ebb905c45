#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1, kLost = 2;

/// The shipped seasons: 28 days each from 2024-01-01, the second of each pair "season_b"; thirty
/// tiers of 100 points, ten open at the start and five more every four days.
class Seasons : public ServerTest {
 public:
  Seasons() {
    // The season of the test plays its own two tables, as a season may.
    Json steps = Json::Array();
    for (int tier = 1; tier <= 30; ++tier) {
      steps.Add(Json::Object({{"unlockPoints", 100},
                              {"freePrizeId", Format("season_b_free_{0}", tier)},
                              {"paidPrizeId", Format("season_b_gold_{0}", tier)}}));
    }
    const Json season = Json::Object(
        {{"type", "seasonPass"},
         {"name", "season_b"},
         {"content", Json::Object({{"extraPassVG", "purchasedPaidPass"},
                                   {"progressionSteps", steps},
                                   {"tables", Json::Array({"Table_SP_1", "Table_SP_2"})}})}});
    server.WriteConfig("season_b.json", season.ToString());
  }

  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-02-24T10:00:00Z").Ticks());  // the start of a "season_b"
    ServerTest::SetUp();
    anna = SignIn("anna");
    Give(anna, "coins", 1'000'000);
  }

  void GivePass(const Ref<TestUser>& user) {
    server.Run(user->Id(), [](Call& call) { Player(call).AddItem("purchasedPaidPass"); });
  }
  int64_t Balance(std::string_view currency) { return ServerTest::Balance(anna, currency); }

  bool Start(const std::string& table, const std::string& matchId) {
    return Rpc(anna, "StartMatch", Request(table, matchId, -1))["Confirm"].AsBool();
  }
  bool Play(int result, const std::string& table = "Table_1") {
    const std::string matchId = Format("m{0}", ++matches_);
    if (!Start(table, matchId)) return false;
    Rpc(anna, "EndMatch", Request(table, matchId, result));
    return true;
  }
  Json Status(const Ref<TestUser>& user) { return Rpc(user, "SeasonPass_GetData"); }
  Json Redeem(const Ref<TestUser>& user, bool free, const Json& tier) {
    return Rpc(user, "SeasonPass_RedeemPrize",
               Json::Object({{"isFreePass", free}, {"prizeIndex", tier}}).ToString());
  }
  Json Hint() {
    const Json answer = Rpc(anna, "OpenApp", "{}");
    for (const Json& one : answer["notificationsHooks"].Items()) {
      if (one["type"].StringOr("") == "SeasonPass") {
        return Json::Parse(one["notification"]["data"].AsString());
      }
    }
    return {};
  }

  Ref<TestUser> anna;

 private:
  static std::string Request(const std::string& table, const std::string& matchId, int result) {
    Json matchResult = Json::Object({{"result", result}});
    if (result >= 0) {
      matchResult.Set("teamId", 0)
          .Set("matchScore", result == kWon ? Json::Array({11, 4}) : Json::Array({4, 11}));
    }
    return Json::Object(
               {{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", matchResult}})
        .ToString();
  }

  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Seasons);

TEST_P(Seasons, MatchesEarnPointsAndEachReachedLanePaysOnce) {
  Json status = Status(anna);
  EXPECT_EQ(status["currentTier"], Json(0));
  EXPECT_EQ(status["unlockedTiers"], Json(10));
  EXPECT_EQ(status["chests"].Count(), 60);
  EXPECT_EQ(status["nextUnlock"], Json("2025-02-28T00:00:00.0000000Z"));

  for (int match = 0; match < 4; ++match) ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Play(kLost));
  status = Status(anna);
  EXPECT_EQ(status["currentTier"], Json(1)) << "four wins and a loss make 105 points";
  EXPECT_EQ(status["objective"], Json(5));
  EXPECT_EQ(Hint()["notRedeemed"], Json(1));

  const int64_t coins = Balance("coins");
  const Json paid = Redeem(anna, true, 0);
  ASSERT_EQ(paid["prizes"].Count(), 1);
  EXPECT_EQ(paid["prizes"][0]["type"], Json("Coins"));
  EXPECT_EQ(Balance("coins"), coins + 200);
  EXPECT_EQ(Status(anna)["redeemed"]["standard"], Json::Array({0}));
  EXPECT_EQ(Hint()["notRedeemed"], Json(0));

  // What a hostile client may ask: a second time, a tier not reached, the golden lane without
  // the pass, a tier outside the season, and a number that is no tier.
  EXPECT_EQ(Redeem(anna, true, 0)["prizes"].Count(), 0);
  EXPECT_EQ(Redeem(anna, true, 1)["prizes"].Count(), 0);
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 0);
  EXPECT_EQ(Redeem(anna, true, 30)["prizes"].Count(), 0);
  EXPECT_ANY_THROW(Redeem(anna, true, 1.5));
  EXPECT_ANY_THROW(Redeem(anna, true, "0"));
  EXPECT_EQ(Balance("coins"), coins + 200);

  // Another player's progress is no one else's to take.
  const auto bruno = SignIn("bruno");
  EXPECT_EQ(Redeem(bruno, true, 0)["prizes"].Count(), 0);
  EXPECT_EQ(Status(bruno)["currentTier"], Json(0));

  GivePass(anna);
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 1) << "the golden lane, with the pass";
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 0);
  EXPECT_EQ(Status(anna)["redeemed"]["extra"], Json::Array({0}));
}

TEST_P(Seasons, TiersOpenOverTimeAndPointsBeyondThemWait) {
  for (int match = 0; match < 46; ++match) ASSERT_TRUE(Play(kWon, "Table_1"));
  Json status = Status(anna);
  EXPECT_EQ(status["currentTier"], Json(10)) << "1,150 points, ten tiers open";
  EXPECT_EQ(status["objective"], Json(100)) << "a full bar where the open tiers end";
  EXPECT_EQ(Redeem(anna, true, 10)["prizes"].Count(), 0);

  Clock::Jump(TimeSpan::FromDays(4));
  anna = SignIn("anna");
  status = Status(anna);
  EXPECT_EQ(status["unlockedTiers"], Json(15));
  EXPECT_EQ(status["currentTier"], Json(11));
  EXPECT_EQ(status["objective"], Json(50));
  EXPECT_EQ(Redeem(anna, true, 10)["prizes"].Count(), 1);
}

TEST_P(Seasons, TheSeasonTablesTakeTicketsUnlessThePassIsHeldAndThePassEndsWithTheSeason) {
  const int64_t coins = Balance("coins");
  EXPECT_FALSE(Start("Table_SP_1", "short")) << "no ticket";
  EXPECT_EQ(Balance("coins"), coins) << "refused before the charge";

  Give(anna, "seasonpass", 1);
  ASSERT_TRUE(Play(kWon, "Table_SP_1"));
  EXPECT_EQ(Balance("seasonpass"), 0);
  EXPECT_EQ(Status(anna)["objective"], Json(50)) << "points are doubled at the season's tables";

  GivePass(anna);
  ASSERT_TRUE(Play(kWon, "Table_SP_2"));
  EXPECT_EQ(Balance("seasonpass"), 0) << "free with the pass";
  EXPECT_TRUE(Hint()["hasPass"].AsBool());

  // The next season starts from nothing, and the pass of the last one has run out.
  ASSERT_EQ(Redeem(anna, true, 0)["prizes"].Count(), 1);
  Clock::Jump(TimeSpan::FromDays(28));
  anna = SignIn("anna");
  const Json status = Status(anna);
  EXPECT_EQ(status["currentTier"], Json(0));
  EXPECT_EQ(status["redeemed"]["standard"].Count(), 0);
  EXPECT_FALSE(Hint()["hasPass"].AsBool());
  EXPECT_FALSE(Start("Table_SP_1", "after")) << "no ticket and no pass";
}

TEST_P(Seasons, ThePassLastsThroughTheDayPastTheSeasonsMatchesWhileItsLanesArePaid) {
  for (int won = 0; won < 4; ++won) ASSERT_TRUE(Play(kWon));  // the first tier's 100 points
  GivePass(anna);
  Clock::Jump(TimeSpan::FromDays(27));  // the season's matches are over; it is shown a day more
  EXPECT_TRUE(Hint()["hasPass"].AsBool()) << "the pass lasts as long as its screen says";
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 1) << "a golden lane reached is paid";
  Clock::Jump(TimeSpan::FromDays(1));
  EXPECT_FALSE(Hint()["hasPass"].AsBool());

  // A day back into the season, and a week on: each lane is paid once at most.
  Clock::SetUtcTicks((DateTime::UtcNow() - TimeSpan::FromDays(2)).Ticks());
  anna = SignIn("anna");
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 0) << "the golden lane was paid";
  int free = Redeem(anna, true, 0)["prizes"].Count();
  Clock::Jump(TimeSpan::FromDays(7));
  anna = SignIn("anna");
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 0);
  free += Redeem(anna, true, 0)["prizes"].Count();
  EXPECT_LE(free, 1);
}

/// The seasons, with a store whose receipts the server can check.
class PassPurchases : public Seasons {
 public:
  static constexpr char kKey[] = "receipt-key-of-the-seasons";
  void SetUp() override {
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    Seasons::SetUp();
  }
  Json Buy(const std::string& transaction, const std::string& storeId) {
    return CompletePurchase(anna, transaction, "seasonPassBundle",
                            StoreReceipt(kKey, "seasonPassBundle", transaction, storeId), 999);
  }
};
TRESK_OVER_BOTH_TRANSPORTS(PassPurchases);

TEST_P(PassPurchases, APassBoughtAsTheSeasonEndsPaysThatSeasonsGoldenLaneNotTheNextSeasonsPass) {
  for (int won = 0; won < 4; ++won) ASSERT_TRUE(Play(kWon));  // the first tier's 100 points
  Clock::SetUtcTicks(Utc("2025-03-23T23:59:00Z").Ticks());    // the season's last minute
  const std::string transaction = StartPurchase(anna, "seasonPassBundle");
  ASSERT_FALSE(transaction.empty());
  Clock::SetUtcTicks(Utc("2025-03-24T00:01:00Z").Ticks());  // the next season's first
  const int64_t coins = Balance("coins");
  for (int repeat = 0; repeat < 2; ++repeat) {
    const Json result = Buy(transaction, "store-1")["transactionResult"];
    EXPECT_TRUE(result["success"].BoolOr(false));
    EXPECT_EQ(result["rewards"], Json::Parse(R"([{"id": "currency.coins", "amount": 600}])"))
        << "the answer tells what was paid: the lane, not the pass";
  }
  EXPECT_EQ(Balance("coins") - coins, 600) << "the golden lane of the tier reached, once";
  EXPECT_FALSE(Hint()["hasPass"].AsBool()) << "the new season's pass was not bought";
  EXPECT_EQ(Redeem(anna, false, 0)["prizes"].Count(), 0);

  // Bought and granted within one season, the pass is that season's.
  const std::string second = StartPurchase(anna, "seasonPassBundle");
  EXPECT_TRUE(Buy(second, "store-2")["transactionResult"]["success"].BoolOr(false));
  EXPECT_TRUE(Hint()["hasPass"].AsBool());
  EXPECT_EQ(Balance("coins") - coins, 600);
}

// A second pass bought in the season of the first would open nothing more: the server starts no
// such purchase, and the store is not paid twice.
TEST_P(PassPurchases, AHolderOfThePassIsSoldNoSecondOne) {
  const std::string first = StartPurchase(anna, "seasonPassBundle");
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(Buy(first, "store-1")["transactionResult"]["success"].BoolOr(false));
  ASSERT_TRUE(Hint()["hasPass"].AsBool());
  EXPECT_EQ(StartPurchase(anna, "seasonPassBundle"), "") << "a second pass of the same season";
}

// The same account's two games tap the pass's Buy before either purchase completes: the second is
// refused before the store's sheet, as the store would be paid twice for one pass. A purchase that
// the store may still be paying for stands in the way until it is completed, declined, refused at
// its completion or a few minutes old, the drop of pending purchases after another game's recovery
// leaving it; another player's, or another player's completion of it, changes nothing.
TEST_P(PassPurchases, ThePassIsNotSoldAgainWhileAPurchaseOfItMayStillBePaid) {
  auto bruno = SignIn("bruno");
  const auto startPass = [&](const Ref<TestUser>& user) {
    return StartPurchase(user, "seasonPassBundle");
  };
  std::string underWay = startPass(anna);
  ASSERT_FALSE(underWay.empty());
  EXPECT_EQ(startPass(anna), "") << "the other game's, while the first may be paid";
  EXPECT_FALSE(startPass(bruno).empty()) << "another player's";
  const Json forged = CompletePurchase(bruno, underWay, "seasonPassBundle",
                                       StoreReceipt(kKey, "seasonPassBundle", underWay, "bruno-1"));
  EXPECT_FALSE(forged["transactionResult"]["success"].BoolOr(false));
  EXPECT_EQ(startPass(anna), "") << "completed by another player, it still stands";
  Rpc(anna, "Purchasing_DeletePendingPurchases", "{}");
  EXPECT_EQ(startPass(anna), "") << "another game's recovery leaves it standing";

  const List<std::pair<const char*, std::function<void(const std::string&)>>> ends = {
      {"declined",
       [&](const std::string&) {
         Rpc(anna, "Purchasing_DeletePendingPurchase", R"({"productId": "seasonPassBundle"})");
       }},
      {"refused at its completion",
       [&](const std::string& transaction) {
         CompletePurchase(
             anna, transaction, "seasonPassBundle",
             StoreReceipt("a key no store signs with", "seasonPassBundle", transaction, "store-0"));
       }},
      {"left for longer than a purchase takes",
       [](const std::string&) { Clock::Jump(TimeSpan::FromMinutes(6)); }},
      {"opened a day ahead of a clock set back",
       [](const std::string&) {
         Clock::SetUtcTicks(Clock::UtcTicks() - TimeSpan::FromDays(1).Ticks());
       }},
  };
  for (const auto& [how, end] : ends) {
    end(underWay);
    underWay = startPass(anna);
    EXPECT_FALSE(underWay.empty()) << how;
    EXPECT_EQ(startPass(anna), "") << how << ": and the next stands in its turn";
  }
  // Back to the season's day, past all that was opened on it.
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromDays(1).Ticks() +
                     TimeSpan::FromMinutes(6).Ticks());
  const std::string last = startPass(anna);
  ASSERT_FALSE(last.empty());
  EXPECT_TRUE(Buy(last, "store-1")["transactionResult"]["success"].BoolOr(false));
  EXPECT_TRUE(Hint()["hasPass"].AsBool());
  EXPECT_EQ(startPass(anna), "") << "held";
  server.Run({}, [&](Call& call) {
    EXPECT_EQ(
        call.Db()
            .QueryValue("SELECT COUNT(*) FROM purchasing_receipts WHERE user_id = ?", anna->Id())
            .Int(),
        1)
        << "the store paid once";
  });
}

TEST_P(Seasons, TheTutorialStepIsKeptInTheUserData) {
  EXPECT_TRUE(Rpc(anna, "SeasonPass_SetTutorialStep", R"({"step": 3})")["success"].AsBool());
  EXPECT_EQ(Status(anna)["tutorialStep"], Json(3));
  EXPECT_ANY_THROW(Rpc(anna, "SeasonPass_SetTutorialStep", R"({"step": -1})"));
  EXPECT_ANY_THROW(Rpc(anna, "SeasonPass_SetTutorialStep", R"({"step": 1e9})"));
}

TEST_P(Seasons, TheSuperTableCountsWinsAndPaysEachCheckpointsChestOnce) {
  const auto run = [&] {
    std::string text;
    server.Run(anna->Id(), [&](Call& call) { text = Player(call).Data("superMission"); });
    return Json::Parse(text.empty() ? "{}" : text);
  };
  const auto redeem = [&] {
    return Rpc(anna, "RedeemReward", R"({"reward": "SuperTableMissionReward"})")["Redeemed"]
        .AsBool();
  };
  EXPECT_FALSE(redeem()) << "no stars, no chest";
  EXPECT_FALSE(Rpc(anna, "RedeemReward",
                   R"({"reward": "SuperTableMissionReward", "data": {"chestIdx": 3, "stars": 20}})")
                   ["Redeemed"]
                       .AsBool())
      << "the client names no chest";
  ASSERT_TRUE(Play(kLost, "Table_Vegas"));
  ASSERT_TRUE(Play(kWon, "Table_1"));
  EXPECT_EQ(run()["stars"].Int64Or(0), 0);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Play(kWon, "Table_Vegas"));
  EXPECT_EQ(run()["stars"], 3);
  EXPECT_EQ(run()["prizesV2"].Items().size(), 4u);
  const int64_t coins = Balance("coins");
  EXPECT_TRUE(redeem());
  EXPECT_FALSE(redeem()) << "paid once";
  EXPECT_EQ(Balance("coins"), coins + 1000);
  EXPECT_EQ(run()["prizesV2"].Items().size(), 3u);

  // Skipping is the client's: play on to the final chest, which starts the stars again.
  for (int i = 3; i < 25; ++i) ASSERT_TRUE(Play(kWon, "Table_Vegas"));
  EXPECT_EQ(run()["stars"], 20) << "no star past the final checkpoint";
  EXPECT_TRUE(redeem());
  EXPECT_EQ(run()["stars"], 0);
  EXPECT_EQ(run()["prizesV2"].Items().size(), 4u);
  EXPECT_FALSE(redeem());
}

TEST_P(Seasons, TheSuperTableRunsAWeekAndANewWeekStartsItsStarsAgain) {
  const auto opened = [&] { return Rpc(anna, "OpenApp", "{}")["user"]["superMission"]; };
  const Json first = opened();
  EXPECT_TRUE(first["isEnabled"].AsBool());
  EXPECT_EQ(first["stars"], 0);
  const DateTime start =
      DateTime::Parse(first["range"]["start"].AsString(), DateStyle::RoundtripKind);
  const DateTime end = DateTime::Parse(first["range"]["end"].AsString(), DateStyle::RoundtripKind);
  const DateTime now = DateTime::FromTicks(Clock::UtcTicks(), DateTimeKind::Utc);
  EXPECT_LE(start, now);
  EXPECT_GT(end, now);
  EXPECT_EQ(end - start, TimeSpan::FromDays(7));

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Play(kWon, "Table_Vegas"));
  EXPECT_EQ(opened()["stars"], 3);

  // The week ends with its chest unopened: the next starts from nothing.
  Clock::SetUtcTicks(end.Ticks() + TimeSpan::FromHours(1).Ticks());
  const Json next = opened();
  EXPECT_EQ(next["stars"], 0);
  EXPECT_EQ(next["prizesV2"].Items().size(), 4u);
  EXPECT_EQ(next["range"]["start"].AsString(), first["range"]["end"].AsString());
  EXPECT_FALSE(
      Rpc(anna, "RedeemReward", R"({"reward": "SuperTableMissionReward"})")["Redeemed"].AsBool())
      << "last week's chest is gone";
}

}  // namespace
}  // namespace tresk::server
