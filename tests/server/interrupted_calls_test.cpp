#include <gmock/gmock.h>
#include <sqlite3.h>

#include <functional>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/club_war_test.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"
#include "support/server/sqlite_faults.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1;

/// Cuts `call` short at a write or sync of the database, as a kill of the program at that instant
/// would, and starts the server again on what it wrote: at each of its first writes, then at ever
/// sparser ones up to its last. After the cut the call has counted whole or not at all; once the
/// client has made it again it has counted once. A call that `repeats` is made again after every
/// cut, as the client repeats one whose answer it lost; another only where it had not counted.
/// `ledger` reads all that the call changes.
void Sweep(ServerTest& test, SqliteFaults& faults, const std::function<void()>& call,
           const std::function<Json()>& ledger, bool repeats) {
  TestServer& server = test.server;
  server.KeepData();
  server.RestoreData();
  server.Start();
  const Json before = ledger();
  call();
  const Json once = ledger();
  ASSERT_NE(once, before) << "the call changed nothing: " << once.ToString();
  if (repeats) {
    call();
    EXPECT_EQ(ledger(), once) << "a repeat counted again";
  }
  // A dozen starts reach the steps of a call of a hundred writes, and its commit.
  int instant = 0, cuts = 0;
  for (bool met = true; met; instant = instant < 4 ? instant + 1 : instant * 3 / 2, ++cuts) {
    SCOPED_TRACE(Format("cut after {0} writes", instant));
    server.RestoreData();
    server.Start();
    faults.FailAfter(instant, SQLITE_IOERR);
    try {
      call();
    } catch (const std::exception&) {
      // The client saw the connection fail, or the server refuse: it does not know which.
    }
    met = faults.Failed() > 0;
    faults.Heal();
    while (test.TakeError("disk I/O error")) {
    }
    server.Start();
    const Json after = ledger();
    EXPECT_TRUE(after == before || after == once) << "half a call: " << after.ToString();
    if (repeats || after == before) call();
    EXPECT_EQ(ledger(), once) << "lost or counted twice";
  }
  EXPECT_GE(cuts, 3) << "the call met no cut";
}

void CutAtManyInstants(ServerTest& test, const std::function<void()>& call,
                       const std::function<Json()>& ledger, bool repeats = true) {
  {
    // Its databases close before their file system goes.
    SqliteFaults faults;
    Sweep(test, faults, call, ledger, repeats);
    test.server.Stop();
  }
  test.server.Start();
}

Json Match(const std::string& table, const std::string& matchId, int result) {
  Json matchResult = Json::Object({{"result", result}});
  if (result >= 0) matchResult.Set("teamId", 0).Set("matchScore", Json::Array({11, 4}));
  return Json::Object(
      {{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", matchResult}});
}

/// One player on the shipped configuration, at a moment of its week.
class InterruptedCalls : public ServerTest {
 public:
  void SetUp() override {
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna");
  }
  Json Call(const Ref<TestUser>& user, const std::string& id, const Json& request = {}) {
    return Rpc(user, id, request.IsNull() ? "{}" : request.ToString());
  }
  Json Funds(const Ref<TestUser>& user, std::initializer_list<const char*> currencies) {
    Json funds = Json::Object();
    for (const char* currency : currencies) funds.Set(currency, Balance(user, currency));
    return funds;
  }
  void Play(const std::string& table, const std::string& matchId, int result) {
    Call(anna, "StartMatch", Match(table, matchId, -1));
    Call(anna, "EndMatch", Match(table, matchId, result));
  }

  static constexpr char kKey[] = "receipt-key-of-the-test";
  Ref<TestUser> anna;
};
// What a cut leaves is the server's own: one transport shows it.
INSTANTIATE_TEST_SUITE_P(, InterruptedCalls, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedCalls, TheClimbsRedeemPaysOnce) {
  Clock::SetUtcTicks(Utc("2025-03-07T10:00:00Z").Ticks());  // a Friday of the climb
  anna = SignIn("anna");
  Give(anna, "coins", 100'000);
  for (int match = 0; match < 5; ++match) Play("Table_AYCW", Format("m{0}", match), kWon);
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "AYCWReward"}})); },
      [&] {
        return Funds(anna, {"coins", "tokens"})
            .Set("step", Call(anna, "Aycw_GetStatus")["status"]["playerData"]["currentStep"]);
      });
}

TEST_P(InterruptedCalls, ThePassIsBoughtOnce) {
  Clock::SetUtcTicks(Utc("2025-02-24T10:00:00Z").Ticks());
  anna = SignIn("anna");
  const std::string transaction = Call(anna, "Purchasing_StartPurchase",
                                       Json::Object({{"purchasableId", "seasonPassBundle"},
                                                     {"platform", "android"},
                                                     {"amount", 1},
                                                     {"containerId", ""}}))["transactionId"]
                                      .StringOr("");
  ASSERT_FALSE(transaction.empty());
  const Json complete =
      Json::Object({{"transactionId", transaction},
                    {"platform", "android"},
                    {"productId", "seasonPassBundle"},
                    {"receipt", StoreReceipt(kKey, "seasonPassBundle", transaction, "store-1")},
                    {"price", 9.99},
                    {"currCode", "EUR"}});
  CutAtManyInstants(
      *this, [&] { Call(anna, "Purchasing_CompletePurchase", complete); },
      [&] {
        return Funds(anna, {"items.purchasedPaidPass"})
            .Set("pass", Call(anna, "SeasonPass_GetData")["hasPass"])
            .Set("spent", Data(anna, "purchasing.moneySpent"));
      });
}

TEST_P(InterruptedCalls, ATombolaSeatTakesItsCardsOnceAndItsDrawPaysOnce) {
  Give(anna, "tombola.tokenCard", 2);
  const Json seat = Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 2}});
  CutAtManyInstants(
      *this, [&] { Call(anna, "Tombola_Play", seat); },
      [&] {
        int64_t seats = 0;
        server.Run(anna->Id(), [&](server::Call& call) {
          seats = call.Db().QueryValue("SELECT COUNT(*) FROM tombola_seats").Int();
        });
        return Funds(anna, {"tombola.tokenCard"}).Set("seats", seats);
      });

  // The draw, once its slot starts, until one pays something to redeem.
  Json match;
  for (int slot = 0; slot < 20; ++slot) {
    const Json bought = Call(anna, "Tombola_Play", seat);
    Clock::Jump(Utc(bought["matchData"]["startTime"].AsString().c_str()) - DateTime::UtcNow());
    match = Call(anna, "Tombola_Play", seat)["matchData"];
    if (Call(anna, "Tombola_GetStatus")["unredeemed"]["coins"].IntOr(0) > 0) break;
    Clock::Jump(TimeSpan::FromMinutes(5));
    Give(anna, "tombola.tokenCard", 2);
  }
  const Json redeem = Json::Object({{"startTimeAt", match["startTime"]}});
  CutAtManyInstants(
      *this, [&] { Call(anna, "Tombola_Redeem", redeem); },
      [&] {
        return Funds(anna, {"coins", "tokens"})
            .Set("golden", Call(anna, "Tombola_GetStatus")["golden"]);
      });
}

/// Anna's and Bruno's club at war with Carla's, on a Tuesday of the shipped war.
class InterruptedWar : public ClubWarTest {
 public:
  InterruptedWar() : ClubWarTest("2025-03-04T09:30:00Z", "Assedio") {}
  Json Castle(const std::string& clubId) {
    const Json status = Call(anna, "MedievalWar_GetStatus")["status"];
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"] == clubId) return team["castleHP"];
    }
    return {};
  }
};
INSTANTIATE_TEST_SUITE_P(, InterruptedWar, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedWar, AnAttackTakesItsBombOnceAndStrikesOnce) {
  ASSERT_TRUE(
      Call(anna, "MedievalWar_SetTarget", Json::Object({{"clubTargetId", carlaClub}}))["result"]
          .AsBool());
  Give(anna, "warbomb", 2);
  Give(anna, "tokens", 20);
  const auto funds = [&] {
    return Json::Object({{"bombs", Balance(anna, "warbomb")},
                         {"tokens", Balance(anna, "tokens")},
                         {"coins", Balance(anna, "coins")}});
  };
  CutAtManyInstants(
      *this, [&] { Call(anna, "StartMatch", Match("Table_MW", "war-1", -1)); }, funds);
  CutAtManyInstants(
      *this, [&] { Call(anna, "EndMatch", Match("Table_MW", "war-1", kWon)); },
      [&] {
        const Json player = Call(anna, "MedievalWar_GetStatus")["status"]["player"];
        return funds().Set("castle", Castle(carlaClub)).Set("points", player["totalPoints"]);
      });
}

TEST_P(InterruptedWar, AnIngredientIsGivenOnce) {
  server.Run(bruno->Id(), [](server::Call& call) { Player(call).Add("ingredients.tomato", 5); });
  const Json asked =
      Call(anna, "Donations_Create",
           Json::Object({{"donationType", "ingredientsDonation"},
                         {"data", Json::Object({{"rewardId", "currency.ingredients.tomato"},
                                                {"receiverUserId", anna->Id()}})}}));
  ASSERT_EQ(asked["operationCompleted"], true) << asked.ToString();
  const Json donation = Json::Object(
      {{"donationType", "ingredientsDonation"}, {"donationId", asked["donationData"]["id"]}});
  CutAtManyInstants(
      *this, [&] { Call(bruno, "Donations_Donate", donation); },
      [&] {
        return Json::Object(
            {{"anna", Balance(anna, "ingredients.tomato")},
             {"bruno", Balance(bruno, "ingredients.tomato")},
             {"given", Call(bruno, "Donations_GetDonationInfo", donation)["donation"]["donations"]
                           .Count()}});
      },
      /*repeats=*/false);
}

}  // namespace
}  // namespace tresk::server
