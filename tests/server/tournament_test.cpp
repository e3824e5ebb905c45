#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "server/players/player.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1, kLost = 2, kDraw = 0;

constexpr char kKey[] = "receipt-key-of-the-tournament";

/// The store's signed receipt of a product bought in that transaction.
std::string Receipt(const std::string& product, const std::string& transactionId) {
  return StoreReceipt(kKey, product, transactionId, "store-" + transactionId);
}

/// The shipped tournament: four phases of two matches, played from Wednesday noon to Sunday
/// evening, with a free first match each day.
class Tournaments : public ServerTest {
 public:
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-05T13:00:00Z").Ticks());  // a Wednesday afternoon
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    Give(anna, "coins", 100'000);
    Give(anna, "tokens", 1'000);
  }

  int64_t Balance(const std::string& currency) { return ServerTest::Balance(anna, currency); }
  int Items(const std::string& type) {
    int count = 0;
    server.Run(anna->Id(), [&](Call& call) { count = Player(call).ItemCount(type); });
    return count;
  }

  bool Start(const std::string& table, const std::string& matchId) {
    return Rpc(anna, "StartMatch",
               Json::Object({{"matchConfigKey", table},
                             {"matchId", matchId},
                             {"players", Json::Array({anna->Id(), "bot_7"})}})
                   .ToString())["Confirm"]
        .AsBool();
  }
  /// A whole match at the table that the status names; false if it is refused.
  bool Play(int result) {
    const Json status = Status();
    const std::string table =
        status["nextMatchFree"].AsBool() ? "Table_TournamentFree" : "Table_Tournament";
    const std::string matchId = Format("m{0}", ++matches_);
    if (!Start(table, matchId)) return false;
    End(table, matchId, result);
    return true;
  }
  void End(const std::string& table, const std::string& matchId, int result) {
    const Json scores = result == kWon    ? Json::Array({11, 4})
                        : result == kLost ? Json::Array({4, 11})
                                          : Json::Array({8, 8});
    Rpc(anna, "EndMatch",
        Json::Object({{"matchConfigKey", table},
                      {"matchId", matchId},
                      {"matchResult",
                       Json::Object({{"result", result}, {"teamId", 0}, {"matchScore", scores}})}})
            .ToString());
  }
  Json Status() { return Rpc(anna, "Tournament_GetStatus")["status"]; }
  Json Redeem(const Ref<TestUser>& user, const Json& data = {}) {
    Json request = Json::Object({{"reward", "TournamentReward"}});
    if (!data.IsNull()) request.Set("data", data);
    return Rpc(user, "RedeemReward", request.ToString());
  }
  Json Rung(const char* type, const Json& minVictories) {
    return Json::Object({{"type", type}, {"minVictories", minVictories}});
  }
  int StatusOf(const std::string& id, const Json& request = Json::Object()) {
    return ServerTest::StatusOf(anna->client->RpcAsync(anna->session, id, request.ToString()));
  }
  /// Buys for a currency, or with `product` through the store.
  bool Buy(const std::string& purchasable, const std::string& product = "") {
    if (product.empty()) return ServerTest::Buy(anna, purchasable);
    const std::string transaction = StartPurchase(anna, purchasable);
    return !transaction.empty() &&
           CompletePurchase(anna, transaction, product, Receipt(product, transaction),
                            99)["transactionResult"]["success"]
               .BoolOr(false);
  }

  Ref<TestUser> anna, bruno;

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Tournaments);

TEST_P(Tournaments, TheDaysFirstMatchIsFreeAndALossWaitsForABoughtContinue) {
  Json status = Status();
  EXPECT_EQ(status["tableId"], Json("Table_Tournament"));
  EXPECT_EQ(status["encountered"], Json::Array());
  EXPECT_EQ(status["intermediatePrizes"].Count(), 3);
  EXPECT_TRUE(status["nextMatchFree"].AsBool());

  const int64_t coins = Balance("coins");
  ASSERT_TRUE(Play(kWon));
  EXPECT_EQ(Balance("coins"), coins) << "the free table costs nothing";
  EXPECT_FALSE(Start("Table_TournamentFree", "second free")) << "one free match a day";
  ASSERT_TRUE(Play(kWon));
  status = Status();
  EXPECT_EQ(status["won"], Json(2));
  EXPECT_EQ(status["encountered"][1]["id"], Json("bot_7"));

  ASSERT_TRUE(Play(kLost));
  status = Status();
  EXPECT_TRUE(status["lost_last"].AsBool());
  EXPECT_TRUE(status["canContinue"].AsBool());
  EXPECT_FALSE(Start("Table_Tournament", "while lost")) << "refused before the table is charged";

  EXPECT_EQ(StatusOf("Tournament_Continue"), 409) << "nothing bought to continue with";
  EXPECT_TRUE(Status()["lost_last"].AsBool());
  const int64_t tokens = Balance("tokens");
  ASSERT_TRUE(Buy("tournament_continue_soft"));
  EXPECT_EQ(Balance("tokens"), tokens - 60);
  EXPECT_EQ(Items("tournament.continue"), 1);
  const Json continued = Rpc(anna, "Tournament_Continue")["status"];
  EXPECT_FALSE(continued["lost_last"].AsBool());
  EXPECT_EQ(continued["won"], Json(2));
  EXPECT_EQ(Items("tournament.continue"), 0);
  EXPECT_EQ(StatusOf("Tournament_Continue"), 409) << "no loss to continue from";

  ASSERT_TRUE(Play(kDraw));
  EXPECT_TRUE(Status()["draw_last"].AsBool());
  const Json restarted = Rpc(anna, "Tournament_Restart")["status"];
  EXPECT_EQ(restarted["won"], Json(0));
  EXPECT_EQ(restarted["intermediatePrizesMatchWon"], Json(2)) << "intermediate progress stays";
  ASSERT_TRUE(Play(kLost));
  EXPECT_FALSE(Status()["canContinue"].AsBool()) << "below the wins that allow a continue";
  server.Run(anna->Id(), [](Call& call) { Player(call).AddItem("tournament.continue"); });
  EXPECT_EQ(StatusOf("Tournament_Continue"), 409);
  EXPECT_EQ(Items("tournament.continue"), 1) << "a refused continue takes nothing";
}

// A match that the device started and never ended was left: it stops the run as a loss, seen at
// the next look at the run or at the next start; one given back by a refund counts for nothing.
TEST_P(Tournaments, AMatchLeftBeforeItsEndStopsTheRunAndOneRefundedCountsForNothing) {
  ASSERT_TRUE(Start("Table_TournamentFree", "left"));
  Json status = Status();
  EXPECT_TRUE(status["lost_last"].AsBool());
  EXPECT_EQ(status["won"], Json(0));
  EXPECT_FALSE(Start("Table_Tournament", "after the leave"));

  Rpc(anna, "Tournament_Restart");
  ASSERT_TRUE(Start("Table_Tournament", "refunded"));
  Rpc(anna, "RefundTable_consume", Json::Object({{"matchId", "refunded"}}).ToString());
  EXPECT_FALSE(Status()["lost_last"].AsBool());
  ASSERT_TRUE(Start("Table_Tournament", "refunded once seen"));
  ASSERT_TRUE(Status()["lost_last"].AsBool());
  // As the day after the last refund, when another may be had.
  server.Run(anna->Id(), [](Call& call) { Player(call).SetData("lastRefundTable", ""); });
  Rpc(anna, "RefundTable_consume", Json::Object({{"matchId", "refunded once seen"}}).ToString());
  EXPECT_FALSE(Status()["lost_last"].AsBool()) << "its result never reached the server";

  ASSERT_TRUE(Start("Table_Tournament", "left again"));
  EXPECT_FALSE(Start("Table_Tournament", "straight after")) << "the left match stopped the run";
  EXPECT_TRUE(Status()["lost_last"].AsBool());
}

// A free match whose start the device called off, having given up waiting on it, leaves the run as
// it was, its free match still there, whether the start came before the call-off or after it.
TEST_P(Tournaments, AFreeMatchCalledOffLeavesTheRunAndItsFreeMatch) {
  for (const char* matchId : {"called off after its start", "called off before its start"}) {
    SCOPED_TRACE(matchId);
    const std::string request = Json::Object({{"matchId", matchId}}).ToString();
    if (std::string_view(matchId).ends_with("before its start")) {
      Rpc(anna, "RefundTable_consume", request);
      EXPECT_FALSE(Start("Table_TournamentFree", matchId)) << "the start that came late";
    } else {
      ASSERT_TRUE(Start("Table_TournamentFree", matchId));
      Rpc(anna, "RefundTable_consume", request);
    }
    const Json status = Status();
    EXPECT_FALSE(status["lost_last"].AsBool());
    EXPECT_TRUE(status["nextMatchFree"].AsBool());
    EXPECT_EQ(status["won"], Json(0));
  }
}

// The refund of a free match left gives the run and its free match back: it puts the next refund
// off, as one that gives a stake back does.
TEST_P(Tournaments, TheRefundOfAFreeMatchLeftGivesItBackAndPutsTheNextOff) {
  const std::string lastRefund = Data(anna, "lastRefundTable");
  ASSERT_TRUE(Start("Table_TournamentFree", "left"));
  ASSERT_TRUE(Status()["lost_last"].AsBool());
  Rpc(anna, "RefundTable_consume", Json::Object({{"matchId", "left"}}).ToString());
  const Json status = Status();
  EXPECT_FALSE(status["lost_last"].AsBool());
  EXPECT_TRUE(status["nextMatchFree"].AsBool());
  EXPECT_NE(Data(anna, "lastRefundTable"), lastRefund);
}

// The end of a match that the run counted lost for being left comes after that look at the run,
// sent again by a device that was left meanwhile: it counts as it was played, a win against the
// match's opponent, and a loss still stops the run.
TEST_P(Tournaments, TheLateEndOfAMatchCountedAsLeftCountsAsItWasPlayed) {
  ASSERT_TRUE(Start("Table_TournamentFree", "won late"));
  ASSERT_TRUE(Status()["lost_last"].AsBool()) << "left, as far as the server knows";
  End("Table_TournamentFree", "won late", kWon);
  Json status = Status();
  EXPECT_FALSE(status["lost_last"].AsBool());
  EXPECT_EQ(status["won"], Json(1));
  EXPECT_EQ(status["encountered"][0]["id"], Json("bot_7"));

  ASSERT_TRUE(Start("Table_Tournament", "lost late"));
  ASSERT_TRUE(Status()["lost_last"].AsBool());
  End("Table_Tournament", "lost late", kLost);
  status = Status();
  EXPECT_TRUE(status["lost_last"].AsBool());
  EXPECT_EQ(status["won"], Json(1));
  EXPECT_FALSE(Start("Table_Tournament", "after the loss"));
}

TEST_P(Tournaments, IntermediatePrizesPayEachHalfOnceAndThePaidOneOnlyWithThePass) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Play(kWon));
  const int64_t coins = Balance("coins");
  const Json free = Redeem(anna, Rung("FREE", Json(2)));
  EXPECT_TRUE(free["Redeemed"].AsBool());
  EXPECT_EQ(free["Data"][0]["type"], Json("Coins"));
  EXPECT_EQ(free["Data"][0]["value"], Json(500));
  EXPECT_FALSE(Redeem(anna, Rung("FREE", Json(2)))["Redeemed"].AsBool()) << "a double redeem";
  EXPECT_FALSE(Redeem(anna, Rung("FREE", Json(6)))["Redeemed"].AsBool()) << "not reached";
  EXPECT_FALSE(Redeem(anna, Rung("FREE", Json(3)))["Redeemed"].AsBool()) << "no such rung";
  EXPECT_FALSE(Redeem(anna, Rung("IAP", Json(2)))["Redeemed"].AsBool()) << "without the pass";
  EXPECT_EQ(Balance("coins"), coins + 500);
  EXPECT_FALSE(Redeem(bruno, Rung("FREE", Json(4)))["Redeemed"].AsBool()) << "another's rung";

  for (const Json& bad : {Json("2"), Json(1.5), Json(int64_t{1000000000000}), Json(-2)}) {
    EXPECT_EQ(StatusOf("RedeemReward",
                       Json::Object({{"reward", "TournamentReward"}, {"data", Rung("FREE", bad)}})),
              400)
        << bad.ToString();
  }
  EXPECT_EQ(StatusOf("RedeemReward", Json::Object({{"reward", "TournamentReward"},
                                                   {"data", Rung("BOTH", Json(2))}})),
            400);

  server.Run(anna->Id(), [](Call& call) { Player(call).AddItem("tournament.continue"); });
  EXPECT_FALSE(Status()["intermediatePrizesIAPPurchased"].AsBool());
  EXPECT_EQ(StatusOf("Tournament_IntermediatePrizeReset"), 409) << "no reset bought";
  ASSERT_TRUE(Buy("tournament_prizes_pass", "tournament_prizes_pass"));
  EXPECT_TRUE(Status()["intermediatePrizesIAPPurchased"].AsBool());
  EXPECT_FALSE(Buy("tournament_prizes_pass", "tournament_prizes_pass"))
      << "the pass is held already";
  const Json emoji = Status()["intermediatePrizes"][2]["prizesIAP"][0];
  EXPECT_EQ(emoji["previewID"], Json(601)) << "the tile shows the emoji's picture";
  EXPECT_EQ(emoji["emojiNumber"], Json(1)) << "one emoji, as it is paid";
  const int64_t tokens = Balance("tokens");
  EXPECT_TRUE(Redeem(anna, Rung("IAP", Json(4)))["Redeemed"].AsBool());
  EXPECT_EQ(Balance("tokens"), tokens + 20);

  ASSERT_TRUE(Buy("tournament_prizes_reset", "tournament_prizes_reset"));
  const Json reset = Rpc(anna, "Tournament_IntermediatePrizeReset")["status"];
  EXPECT_EQ(reset["intermediatePrizesMatchWon"], Json(0));
  EXPECT_FALSE(reset["intermediatePrizes"][0]["redeemedFree"].AsBool());
  EXPECT_EQ(reset["won"], Json(4)) << "the run stays";
}

// A reset of the prizes pays first what the run reached and left untaken, which it would take
// away: the free halves, and the paid ones with the pass. Its answer carries them, and the prizes
// taken already are not paid again.
TEST_P(Tournaments, AResetPaysTheReachedPrizesLeftUntakenOnce) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Play(kWon));  // the rungs of 2 and 4 wins
  ASSERT_TRUE(Redeem(anna, Rung("FREE", Json(2)))["Redeemed"].AsBool());
  ASSERT_TRUE(Buy("tournament_prizes_pass", "tournament_prizes_pass"));
  ASSERT_TRUE(Redeem(anna, Rung("IAP", Json(4)))["Redeemed"].AsBool());
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");

  ASSERT_TRUE(Buy("tournament_prizes_reset", "tournament_prizes_reset"));
  const Json answer = Rpc(anna, "Tournament_IntermediatePrizeReset");
  EXPECT_EQ(Balance("coins"), coins + 1000) << "the free half of 4 wins";
  EXPECT_EQ(Balance("tokens"), tokens + 10) << "the paid half of 2 wins";
  const Json& currencies = answer["userTransaction"]["currencies"];
  EXPECT_EQ(currencies["currency.coins"]["delta"], Json(1000));
  EXPECT_EQ(currencies["currency.tokens"]["delta"], Json(10));
  const Json& status = answer["status"];
  EXPECT_EQ(status["intermediatePrizesMatchWon"], Json(0));
  for (const Json& rung : status["intermediatePrizes"].Items()) {
    EXPECT_FALSE(rung["redeemedFree"].AsBool() || rung["redeemedIAP"].AsBool())
        << "offered again from no wins";
  }

  ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Buy("tournament_prizes_reset", "tournament_prizes_reset"));
  EXPECT_EQ(Rpc(anna, "Tournament_IntermediatePrizeReset")["userTransaction"]["currencies"],
            Json::Object())
      << "nothing reached again, nothing paid again";
}

// The prizes of the road that a run reached and left untaken are paid as the tournament closes, as
// no screen shows them after: each reached half once, whether the clock goes on, back or on again,
// besides those that a reset paid already; the next tournament's reset pays nothing of them.
TEST_P(Tournaments, AClosePaysTheReachedPrizesLeftUntakenOnce) {
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Buy("tournament_prizes_reset", "tournament_prizes_reset"));
  Rpc(anna, "Tournament_IntermediatePrizeReset");       // pays the free half of 2 wins
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Play(kWon));  // the rungs of 2 and 4 wins again
  ASSERT_TRUE(Redeem(anna, Rung("FREE", Json(2)))["Redeemed"].AsBool());
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");

  for (const char* moment :
       {"2025-03-12T13:00:00Z", "2025-03-11T13:00:00Z", "2025-03-19T13:00:00Z"}) {
    Clock::SetUtcTicks(Utc(moment).Ticks());
    Status();
    EXPECT_FALSE(Redeem(anna, Rung("FREE", Json(4)))["Redeemed"].AsBool()) << moment;
    EXPECT_EQ(Balance("coins") - coins, 1000) << "the free half of 4 wins, once: " << moment;
    EXPECT_EQ(Balance("tokens"), tokens) << "no pass, no paid half: " << moment;
  }
  EXPECT_EQ(Status()["intermediatePrizesMatchWon"], Json(0)) << "the next tournament's road";
  ASSERT_TRUE(Buy("tournament_prizes_reset", "tournament_prizes_reset"));
  EXPECT_EQ(Rpc(anna, "Tournament_IntermediatePrizeReset")["userTransaction"]["currencies"],
            Json::Object());
}

// With the pass, the close pays the paid halves reached and untaken too, and a completed run's
// chest beside them, in the one settlement.
TEST_P(Tournaments, AClosePaysAPassHolderBothHalvesAndTheChest) {
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(Play(kWon));  // every rung, and the chest
  ASSERT_TRUE(Buy("tournament_prizes_pass", "tournament_prizes_pass"));
  ASSERT_TRUE(Redeem(anna, Rung("IAP", Json(4)))["Redeemed"].AsBool());
  ASSERT_TRUE(Redeem(anna, Rung("FREE", Json(6)))["Redeemed"].AsBool());
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");

  Clock::SetUtcTicks(Utc("2025-03-10T09:00:00Z").Ticks());
  Status();
  EXPECT_EQ(Balance("coins") - coins, 500 + 1000 + 10'000) << "the free halves of 2, 4; the chest";
  EXPECT_EQ(Balance("tokens") - tokens, 10 + 50) << "the paid half of 2; the chest";
  EXPECT_EQ(Balance("emoji.emoji_601"), 1) << "the paid half of 6";
  EXPECT_EQ(Balance("cup.tournament"), 1);
  Clock::SetUtcTicks(Utc("2025-03-12T13:00:00Z").Ticks());
  Status();
  EXPECT_EQ(Balance("coins") - coins, 11'500) << "paid once";
}

// A rung may pay food truck ingredients: the named one goes into the storage, and the answer names
// it for the rung's flight.
TEST_P(Tournaments, ARungOfIngredientsPaysTheNamedIngredient) {
  Json rules = Json::Parse(ReadFile(JoinPath(
      ExecutableDirectory(), "../assets/server/config/competitions/tournament_rules.json")));
  rules.Edit("content")
      .Edit("intermediatePrizes")
      .EditItems()[0]
      .Set("prizesFree",
           Json::Array({Json::Object(
               {{"type", "FoodTruckIngredient"}, {"ingredientId", "tomato"}, {"value", 3}})}));
  server.WriteConfig("tournament_rules.json", rules.ToString());
  server.Stop();
  server.Start();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Play(kWon));
  const int64_t tomatoes = Balance("ingredients.tomato");
  const Json paid = Redeem(anna, Rung("FREE", Json(2)));
  EXPECT_TRUE(paid["Redeemed"].AsBool());
  EXPECT_EQ(paid["Data"][0]["ingredientId"], Json("tomato"));
  EXPECT_EQ(Balance("ingredients.tomato"), tomatoes + 3);
  EXPECT_EQ(Balance("foodTruckIngredient"), 0);
}

TEST_P(Tournaments, APassBoughtAsTheTournamentEndsPaysItsPaidHalvesWhenGrantedAfter) {
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Play(kWon));  // the rungs of 2 and 4 wins
  ASSERT_TRUE(Redeem(anna, Rung("FREE", Json(2)))["Redeemed"].AsBool());
  Clock::SetUtcTicks(Utc("2025-03-09T19:59:00Z").Ticks());  // the tournament's last minute
  const std::string transaction = StartPurchase(anna, "tournament_prizes_pass");
  ASSERT_FALSE(transaction.empty());
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  Clock::SetUtcTicks(Utc("2025-03-09T20:01:00Z").Ticks());
  for (int repeat = 0; repeat < 2; ++repeat) {
    EXPECT_TRUE(CompletePurchase(anna, transaction, "tournament_prizes_pass",
                                 Receipt("tournament_prizes_pass", transaction),
                                 99)["transactionResult"]["success"]
                    .BoolOr(false));
  }
  EXPECT_EQ(Balance("tokens") - tokens, 10 + 20) << "both paid halves reached, once";
  EXPECT_EQ(Balance("coins") - coins, 1000) << "the free half of 4, paid as the tournament closed";

  // The next tournament starts without a pass.
  Clock::SetUtcTicks(Utc("2025-03-12T13:00:00Z").Ticks());
  EXPECT_FALSE(Status()["intermediatePrizesIAPPurchased"].AsBool());
}

TEST_P(Tournaments, ACompletedRunPaysItsChestOnceAndThenOnlyRestarts) {
  EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool()) << "not completed";
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(Play(kWon));
  EXPECT_FALSE(Play(kWon)) << "nothing after the last match";
  EXPECT_FALSE(Redeem(bruno)["Redeemed"].AsBool()) << "another's chest";
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");
  const Json chest = Redeem(anna);
  EXPECT_TRUE(chest["Redeemed"].AsBool());
  EXPECT_EQ(chest["Data"]["prizes"].Count(), 3);
  EXPECT_EQ(Balance("coins") - coins, 10'000);
  EXPECT_EQ(Balance("tokens") - tokens, 50);
  EXPECT_EQ(Balance("cup.tournament"), 1);
  EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool()) << "a double redeem";
  EXPECT_EQ(Balance("coins") - coins, 10'000);
  EXPECT_TRUE(Status()["redeemed"].AsBool());
  EXPECT_EQ(Rpc(anna, "Tournament_Restart")["status"]["won"], Json(0));
}

// A run completed and not redeemed is paid when its week is over, once: with the clock a week on,
// a day back into the week after, and a week on again.
TEST_P(Tournaments, AChestLeftUnredeemedIsPaidOnceWhenTheClockGoesOnAndBack) {
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(Play(kWon));
  const int64_t coins = Balance("coins");
  for (const char* moment :
       {"2025-03-12T13:00:00Z", "2025-03-11T13:00:00Z", "2025-03-19T13:00:00Z"}) {
    Clock::SetUtcTicks(Utc(moment).Ticks());
    Status();
    EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool()) << moment;
    EXPECT_EQ(Balance("coins") - coins, 10'000 + 500 + 1000 + 2000)
        << "the chest and the road's free halves: " << moment;
    EXPECT_EQ(Balance("cup.tournament"), 1) << moment;
  }
  EXPECT_EQ(Status()["won"], Json(0)) << "the next week's run starts afresh";
}

TEST_P(Tournaments, NothingIsPlayedOutsideTheWindow) {
  Clock::SetUtcTicks(Utc("2025-03-09T21:00:00Z").Ticks());  // Sunday night
  EXPECT_FALSE(Start("Table_Tournament", "late"));
  EXPECT_EQ(StatusOf("Tournament_Continue"), 409);
}

}  // namespace
}  // namespace tresk::server
