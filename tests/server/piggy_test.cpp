#include "platform/base/clock.h"
#include "server/players/player.h"
#include "server/purchasing/receipts.h"
#include "server/settlement/settlement.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr char kKey[] = "receipt-key-of-the-piggy";

std::string Receipt(const std::string& transactionId, const std::string& storeTransaction) {
  return StoreReceipt(kKey, "piggy_default", transactionId, storeTransaction);
}

class Piggies : public ServerTest {
 public:
  Piggies() {
    server.WriteConfig("dear.json", R"({"type": "table", "name": "Dear", "content": {
        "_id": "Dear", "material": "Baize", "playMode": "Multiplayer",
        "bet": {"type": "Coins", "value": 30000}, "fee": {"type": "Tokens", "value": 50},
        "betWinMulti": 2}})");
    server.WriteConfig("cheap.json", kCheapTable);
  }

  void SetUp() override {
    server.install = [](ServerBuilder& builder) {
      builder.Use<ReceiptKey>() = {kKey};
      // Any table may be played at a multiplier, as a championship's are.
      builder.Use<MatchHooks>().multiplying.push_back(
          [](Call&, const MatchReport&) { return true; });
    };
    ServerTest::SetUp();
    anna = SignIn("anna");
    Give("coins", 10'000'000);
    Give("tokens", 10'000);
  }

  void Give(const std::string& currency, int64_t amount) {
    ServerTest::Give(anna, currency, amount);
  }
  int64_t Balance(const std::string& currency) {
    int64_t balance = 0;
    server.Run(anna->Id(), [&](Call& call) { balance = Player(call).Balance(currency); });
    return balance;
  }
  /// The default piggy's coins and tokens.
  List<int64_t> Saved() {
    const Json piggy =
        Rpc(anna, "Piggy_GetData", R"({"piggyIds": ["default"], "newVersion": true})");
    const Json& data = piggy["piggys"][0]["currencyData"];
    return {data[0]["amount"].AsInt64(), data[1]["amount"].AsInt64()};
  }
  void Play(const std::string& table, const std::string& matchId, int multiplier = 1) {
    const std::string request =
        Json::Object(
            {{"matchConfigKey", table}, {"matchId", matchId}, {"tableMultiplier", multiplier}})
            .ToString();
    ASSERT_EQ(Rpc(anna, "StartMatch", request)["Confirm"], true);
    Rpc(anna, "StartMatch", request);  // a repeat adds nothing
  }
  std::string Buy(const std::string& storeTransaction) {
    const std::string transaction = StartPurchase(anna, "piggy_default");
    const Json done = CompletePurchase(anna, transaction, "piggy_default",
                                       Receipt(transaction, storeTransaction), 499);
    EXPECT_TRUE(done["transactionResult"]["success"].BoolOr(false)) << done.ToString();
    return transaction;
  }

  Ref<TestUser> anna;
};
TRESK_OVER_BOTH_TRANSPORTS(Piggies);

TEST_P(Piggies, ANewPiggyHoldsTheHouseAmountAndEachMatchAddsItsCappedShareOnce) {
  const Json first = Rpc(anna, "Piggy_GetData", R"({"piggyIds": ["default"], "newVersion": true})");
  ASSERT_EQ(first["piggys"].Count(), 1);
  const Json& piggy = first["piggys"][0];
  EXPECT_EQ(piggy["id"].AsString(), "default");
  EXPECT_EQ(piggy["segmentationValue"].AsInt(), 0);
  EXPECT_EQ(piggy["currencyData"][0]["id"].AsString(), "currency.coins");
  EXPECT_EQ(piggy["currencyData"][0]["maxAmount"].AsInt(), 30000);
  EXPECT_EQ(piggy["currencyData"][1]["id"].AsString(), "currency.tokens");
  EXPECT_EQ(DateTime::Parse(piggy["expireDate"].AsString()) -
                DateTime::Parse(piggy["creationDate"].AsString()),
            TimeSpan::FromDays(14));
  EXPECT_EQ(Saved(), (List<int64_t>{2000, 5}));

  Play("Cheap", "m1");  // 5 % of 250, with halves to even
  EXPECT_EQ(Saved(), (List<int64_t>{2012, 5}));
  Play("Dear", "m2");  // at most 1,000 coins and 5 tokens a match
  EXPECT_EQ(Saved(), (List<int64_t>{3012, 7}));
  Play("Cheap", "thrice", 3);  // a table played three times over costs 750
  EXPECT_EQ(Saved(), (List<int64_t>{3050, 7}));
  for (int match = 0; match < 40; ++match) Play("Dear", Format("d{0}", match));
  EXPECT_EQ(Saved(), (List<int64_t>{30000, 60}));  // full

  EXPECT_EQ(Rpc(anna, "Piggy_GetData", R"({"piggyIds": ["nothing"], "newVersion": true})")["piggys"]
                .Count(),
            0);
}

TEST_P(Piggies, BuyingBreaksItOncePerTransactionAndTheFreeOpeningOfASoldPiggyPaysNothing) {
  Play("Cheap", "m1");
  const int64_t coins = Balance("coins");
  const int64_t tokens = Balance("tokens");
  const std::string transaction = Buy("store-1");
  EXPECT_EQ(Balance("coins"), coins + 2012);
  EXPECT_EQ(Balance("tokens"), tokens + 5);
  EXPECT_EQ(Saved(), (List<int64_t>{2000, 5}));

  // The same receipt again, as after a lost answer, pays nothing more.
  const Json again = Rpc(anna, "Purchasing_CompletePurchase",
                         Json::Object({{"transactionId", transaction},
                                       {"platform", "android"},
                                       {"productId", "piggy_default"},
                                       {"receipt", Receipt(transaction, "store-1")}})
                             .ToString());
  EXPECT_TRUE(again["transactionResult"]["success"].BoolOr(false));
  EXPECT_EQ(Balance("coins"), coins + 2012);

  const Json free =
      Rpc(anna, "RedeemReward", R"({"reward": "PiggyBankReward", "data": "default"})");
  EXPECT_FALSE(free["Redeemed"].AsBool());
  EXPECT_EQ(Balance("coins"), coins + 2012);
  EXPECT_ANY_THROW(
      Rpc(anna, "RedeemReward", R"({"reward": "PiggyBankReward", "data": "nothing"})"));
}

// A match refunded, or called off by a device that gave up on its start, cost nothing and saved
// nothing: the share that its start added goes, once, from the piggy that it went into, never below
// what the piggy held without it, and not on another player's asking.
TEST_P(Piggies, AMatchRefundedOrCalledOffTakesItsShareBackOnce) {
  const auto consume = [&](const Ref<TestUser>& caller, const std::string& matchId,
                           bool calledOff) {
    auto request = Json::Object({{"matchId", matchId}});
    if (calledOff) request.Set("calledOff", true);
    // As a day after the last refund, when another may be had.
    server.Run(caller->Id(), [](Call& call) { Player(call).SetData("lastRefundTable", ""); });
    Rpc(caller, "RefundTable_consume", request.ToString());
  };
  Play("Dear", "refunded");
  Play("Cheap", "called off");
  EXPECT_EQ(Saved(), (List<int64_t>{3012, 7}));
  const auto bruno = SignIn("bruno");
  consume(bruno, "refunded", false);
  consume(bruno, "called off", true);
  EXPECT_EQ(Saved(), (List<int64_t>{3012, 7})) << "nothing of anna's taken on bruno's asking";
  consume(anna, "refunded", false);
  EXPECT_EQ(Saved(), (List<int64_t>{2012, 5}));
  consume(anna, "called off", true);
  EXPECT_EQ(Saved(), (List<int64_t>{2000, 5}));
  consume(anna, "refunded", false);  // asked again, as after a lost answer
  consume(anna, "called off", true);
  EXPECT_EQ(Saved(), (List<int64_t>{2000, 5}));

  // Paid out since, the piggy holds none of it.
  Play("Dear", "broken");
  Buy("store-1");
  consume(anna, "broken", false);
  EXPECT_EQ(Saved(), (List<int64_t>{2000, 5}));

  // One that filled the piggy leaves it no longer full.
  auto fullness = [&] {
    const Json answer = Rpc(anna, "OpenApp", "{}");
    for (const Json& one : answer["notificationsHooks"].Items()) {
      if (one["type"].StringOr("") == "PiggyBank") return one["notification"]["count"].AsInt();
    }
    return -1;
  };
  for (int match = 0; match < 30; ++match) Play("Dear", Format("d{0}", match));
  EXPECT_EQ(fullness(), 1);
  consume(anna, "d29", false);  // it found the piggy full and added nothing
  EXPECT_EQ(Saved(), (List<int64_t>{30000, 60}));
  consume(anna, "d27", false);
  EXPECT_EQ(Saved(), (List<int64_t>{29000, 59}));
  EXPECT_EQ(fullness(), 0);
}

TEST_P(Piggies, AfterItsPeriodThePiggyStartsAgainAndItsQuickNotificationFollowsFullness) {
  for (int match = 0; match < 30; ++match) Play("Dear", Format("d{0}", match));
  auto hook = [&] {
    const Json answer = Rpc(anna, "OpenApp", "{}");
    for (const Json& one : answer["notificationsHooks"].Items()) {
      if (one["type"].StringOr("") == "PiggyBank") return one["notification"]["count"].AsInt();
    }
    return -1;
  };
  EXPECT_EQ(hook(), 1);
  Clock::Jump(TimeSpan::FromDays(14));
  anna = SignIn("anna");
  EXPECT_EQ(Saved(), (List<int64_t>{2000, 5}));
  EXPECT_EQ(hook(), 0);
}

}  // namespace
}  // namespace tresk::server
