#include <gmock/gmock.h>

#include <thread>

#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "server/players/player.h"
#include "server/settlement/settlement.h"
#include "server/settlement/stakes.h"
#include "support/journey/server_process.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr int kDraw = 0, kWon = 1, kLost = 2;

std::string Table(const std::string& id, const std::string& members) {
  return R"({"type": "table", "name": ")" + id + R"(", "content": {"_id": ")" + id +
         R"(", "material": "Baize", "playMode": "Multiplayer", )" + members + "}}";
}

std::string PaidTable() {
  return Table("Paid", R"("bet": {"type": "Coins", "value": 100}, "betWinMulti": 1.8,
                          "fee": {"type": "Tokens", "value": 2}, "feeWinMulti": [{"w": 1, "v": 1.5}])");
}

std::string Request(const std::string& table, const std::string& matchId, int result = -1) {
  Json matchResult = Json::Object({{"result", result}, {"handsPlayed", 2}, {"treske", 1}});
  if (result >= kDraw) {
    matchResult.Set("teamId", 0)
        .Set("matchScore", result == kDraw  ? Json::Array({5, 5})
                           : result == kWon ? Json::Array({11, 4})
                                            : Json::Array({4, 11}));
  }
  return Json::Object(
             {{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", matchResult}})
      .ToString();
}

/// As a device that gave up waiting on the start calls it off.
std::string CalledOff(const std::string& request) {
  Json calledOff = Json::Parse(request);
  calledOff.Set("calledOff", true);
  return calledOff.ToString();
}

class Settlements : public ServerTest {
 public:
  Settlements() {
    server.WriteConfig("paid.json", PaidTable());
    server.WriteConfig("four.json", Table("Four", R"("players": 4)"));
    server.WriteConfig("big.json", Table("Big", R"("players": 4, "treskone": true)"));
    server.WriteConfig("reel.json", Table("Reel", R"("betType": "Weighted",
        "korvexBet": {"id": "currency.coins", "amount": 10},
        "betWinMultiWeighted": [{"w": 0, "v": 99}, {"w": 3, "v": 2.55}, {"w": 1, "v": 7}])"));
    server.WriteConfig("closed.json", Table("Closed", R"("bet": {"type": "Coins", "value": 50})"));
    server.WriteConfig("war.json", Table("War", R"("fee": {"type": "Tokens", "value": 5},
        "tableExtraCost": [{"id": "currency.warbomb", "amount": 1}])"));
    // As a feature whose table opens only during its event refuses it.
    server.install = [](ServerBuilder& builder) {
      builder.Use<MatchHooks>().admitting.push_back(
          [](Call&, const MatchReport& match) { return match.stakes.tableId != "Closed"; });
    };
  }

  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna");
    SetFunds(1000, 10);
  }

  void SetFunds(int64_t coins, int64_t tokens) {
    server.Run(anna->Id(), [&](Call& call) {
      Player player(call);
      player.Add("coins", coins - player.Balance("coins"));
      player.Add("tokens", tokens - player.Balance("tokens"));
    });
  }
  int64_t Balance(const std::string& currency) {
    int64_t balance = 0;
    server.Run(anna->Id(), [&](Call& call) { balance = Player(call).Balance(currency); });
    return balance;
  }
  List<int64_t> Funds() { return {Balance("coins"), Balance("tokens")}; }
  int Status(const Ref<TestUser>& user, const std::string& id, const std::string& payload) {
    return StatusOf(user->client->RpcAsync(user->session, id, payload));
  }

  Ref<TestUser> anna;
};
TRESK_OVER_BOTH_TRANSPORTS(Settlements);

TEST_P(Settlements, ChargeOnceAndPayOnceByTheirOutcome) {
  const struct {
    std::string table;
    int result;
    List<int64_t> afterStart, afterEnd;
    int experience;
  } cases[] = {{"Paid", kWon, {900, 8}, {1100, 11}, 50},
               {"Paid", kDraw, {900, 8}, {1000, 8}, 30},
               {"Paid", kLost, {900, 8}, {900, 8}, 20},
               {"TableT_2", kLost, {1000, 10}, {1000, 10}, 8}};
  for (const auto& one : cases) {
    const std::string request =
        Request(one.table, Format("{0}{1}", one.table, one.result), one.result);
    SCOPED_TRACE(request);
    SetFunds(1000, 10);
    const int64_t experience = Balance("xp");
    const Json started = Rpc(anna, "StartMatch", request);
    EXPECT_EQ(started["Confirm"], true);
    EXPECT_EQ(Rpc(anna, "StartMatch", request), started);
    EXPECT_EQ(Funds(), one.afterStart);

    const Json ended = Rpc(anna, "EndMatch", request);
    server.Start();
    EXPECT_EQ(Rpc(anna, "EndMatch", request), ended);
    EXPECT_EQ(Rpc(anna, "StartMatch", request)["Confirm"], false);
    EXPECT_EQ(Rpc(anna, "RefundTable_consume", request)["prizes"].Count(), 0);
    EXPECT_EQ(Funds(), one.afterEnd);
    EXPECT_EQ(Balance("xp") - experience, one.experience);
    // A training match's target and variants are the device's, which the server is not told.
    server.Run(anna->Id(), [&](Call& call) {
      const Json stakes = Json::Parse(call.Db()
                                          .QueryValue("SELECT stakes FROM played_matches WHERE "
                                                      "match_id = ?",
                                                      Format("{0}{1}", one.table, one.result))
                                          .Text());
      EXPECT_EQ(stakes.Contains("points"), one.table != "TableT_2") << stakes.ToString();
      EXPECT_EQ(stakes.Contains("napola"), one.table != "TableT_2") << stakes.ToString();
    });
  }
  server.Run(anna->Id(), [](Call& call) {
    EXPECT_EQ(Player(call).DataInt("endMatches"), 4);
    EXPECT_EQ(Player(call).DataInt("unlockActions.wins.Baize"), 1);
  });
}

TEST_P(Settlements, CountEachWinTowardsTheTablesOfItsOwnMode) {
  for (const char* table : {"Paid", "Four", "Four", "Big", "Big", "Big"}) {
    const std::string request =
        Request(table, Format("{0}-{1}", table, Random::Shared().Next()), kWon);
    Rpc(anna, "StartMatch", request);
    Rpc(anna, "EndMatch", request);
  }
  server.Run(anna->Id(), [](Call& call) {
    const Player player(call);
    EXPECT_EQ(player.DataInt("unlockActions.wins.Baize"), 6);
    EXPECT_EQ(player.DataInt("unlockActions.wins2.Baize"), 1);
    EXPECT_EQ(player.DataInt("unlockActions.wins4.Baize"), 2);
    EXPECT_EQ(player.DataInt("unlockActions.winsS.Baize"), 3);
  });
}

TEST_P(Settlements, PayTheMultiplierThatTheyAnnounce) {
  OrderedSet<int64_t> prizes;
  for (int i = 0; i < 20; ++i) {
    SetFunds(10, 0);
    const std::string request = Request("Reel", ToText(i), kWon);
    const double multiplier = Rpc(anna, "StartMatch", request)["Resp"]["ChosenBetMulti"].AsDouble();
    const Json ended = Rpc(anna, "EndMatch", request);
    EXPECT_EQ(Balance("coins"), static_cast<int64_t>(10 * multiplier));
    prizes.Add(Balance("coins"));
  }
  EXPECT_THAT(List<int64_t>::From(prizes), testing::UnorderedElementsAre(25, 70));
}

// The device reads each kind by its name, as every other amount of the answers names it.
TEST_P(Settlements, GiveBackAWarTablesBombNamedByItsKind) {
  server.Run(anna->Id(), [](Call& call) { Player(call).Add("warbomb", 2); });
  const std::string request = Request("War", "w");
  Rpc(anna, "StartMatch", request);
  EXPECT_EQ(Balance("warbomb"), 1);
  EXPECT_EQ(
      Rpc(anna, "RefundTable_consume", request)["prizes"].ToString(),
      Json::Parse(R"([{"type": "Tokens", "value": 5}, {"type": "Bombs", "value": 1}])").ToString());
  EXPECT_EQ(Balance("warbomb"), 2);
  EXPECT_EQ(Funds(), (List<int64_t>{1000, 10}));
}

// Every kind named by the inventory id of a table's cost is the game's name of it, also where the
// id is no name with a small first letter.
TEST(Amounts, NameTheKindOfATablesCostAsTheGameDoes) {
  const struct {
    const char* id;
    const char* kind;
  } cases[] = {{"currency.coins", "Coins"},
               {"currency.warbomb", "Bombs"},
               {"currency.seasonpass", "GoldenPassTableTicket"},
               {"currency.tickets.extra", "ExtraTickets"},
               {"currency.partial.gems", "GemsPartial"},
               {"guessTheWord.vowel", "Vowel"}};
  for (const auto& known : cases) {
    const Amount amount = Amount::OfCurrency(known.id, 1);
    EXPECT_EQ(amount.type, known.kind) << known.id;
    EXPECT_EQ(amount.CurrencyId(), Replace(std::string(known.id), "currency.", "")) << known.id;
  }
}

TEST_P(Settlements, AreRefundedOnceAndThenPayNothing) {
  const std::string request = Request("Paid", "m", kWon);
  Rpc(anna, "StartMatch", request);
  const std::string lastRefund = Data(anna, "lastRefundTable");
  EXPECT_EQ(Rpc(SignIn("bruno"), "RefundTable_consume", request)["prizes"].Count(), 0);
  const Json paid =
      Json::Parse(R"([{"type": "Coins", "value": 100}, {"type": "Tokens", "value": 2}])");
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", request)["prizes"], paid);
  // Asked again, as by a device whose answer was lost, it tells what it gave back, and pays no
  // more.
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", request)["prizes"], paid);
  EXPECT_EQ(Status(anna, "EndMatch", request), 409);
  EXPECT_EQ(Funds(), (List<int64_t>{1000, 10}));
  EXPECT_NE(Data(anna, "lastRefundTable"), lastRefund) << "the refund spaces the next";
}

// One account kills paid matches one after another and has each refunded at once: a stake comes
// back once in the hours that the device waits between refunds, however the calls are sent, and a
// refund refused changes nothing, leaving its match to be ended or refunded later.
TEST_P(Settlements, GiveBackOneStakeInTheHoursBetweenRefunds) {
  SetFunds(1000, 100);
  int stakesBack = 0;
  for (int match = 0; match < 5; ++match) {
    const std::string request = Request("Paid", Format("killed {0}", match), kWon);
    ASSERT_EQ(Rpc(anna, "StartMatch", request)["Confirm"], true);
    if (Rpc(anna, "RefundTable_consume", request)["prizes"].Count() > 0) ++stakesBack;
  }
  EXPECT_EQ(stakesBack, 1);
  EXPECT_EQ(Funds(), (List<int64_t>{600, 92}));
  const std::string lastRefund = Data(anna, "lastRefundTable");

  const std::string refused = Request("Paid", "killed 4", kWon);
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(23.9).Ticks());
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", refused)["prizes"].Count(), 0);
  EXPECT_EQ(Data(anna, "lastRefundTable"), lastRefund);
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(0.1).Ticks());
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", refused)["prizes"].Count(), 2);
  // A refund refused leaves its match open, for its end to settle.
  Rpc(anna, "EndMatch", Request("Paid", "killed 3", kWon));
  EXPECT_EQ(Funds(), (List<int64_t>{900, 97}));
  EXPECT_NE(Data(anna, "lastRefundTable"), lastRefund);

  // A match started more than three days ago is no longer refunded.
  const std::string old = Request("Paid", "old", kWon);
  ASSERT_EQ(Rpc(anna, "StartMatch", old)["Confirm"], true);
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromDays(3.01).Ticks());
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", old)["prizes"].Count(), 0);
  EXPECT_EQ(Funds(), (List<int64_t>{800, 95}));
}

// A device that gave up waiting on its start calls it off, whether the start has come yet or comes
// after: it costs nothing either way, and is paid back once. It is no refund that the player asked
// for, so the refund of a match left later is not put off for it.
TEST_P(Settlements, CalledOffBeforeOrAfterTheirStartCostNothing) {
  const std::string lastRefund = Data(anna, "lastRefundTable");
  const std::string before = Request("Paid", "called off before", kWon);
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", CalledOff(before))["prizes"].Count(), 0);
  EXPECT_EQ(Rpc(anna, "StartMatch", before)["Confirm"], false);
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", CalledOff(before))["prizes"].Count(), 0);
  EXPECT_EQ(Status(anna, "EndMatch", before), 409);
  EXPECT_EQ(Funds(), (List<int64_t>{1000, 10}));

  const std::string after = Request("Paid", "called off after", kWon);
  EXPECT_EQ(Rpc(anna, "StartMatch", after)["Confirm"], true);
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", CalledOff(after))["prizes"].Count(), 2);
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", CalledOff(after))["prizes"].Count(), 2)
      << "told again, not paid";
  EXPECT_EQ(Rpc(anna, "StartMatch", after)["Confirm"], false);
  EXPECT_EQ(Funds(), (List<int64_t>{1000, 10}));
  EXPECT_EQ(Data(anna, "lastRefundTable"), lastRefund);
}

// A device plays paid matches against bots, which the server never sees, kills each as it goes
// badly and calls it off as if its start's answer had been lost: one call-off gives its stake back
// for nothing in the hours between refunds, the next is a refund like any other, and the rest give
// nothing back and change nothing, their matches left open. A call-off that gives nothing back, of
// a match that cost nothing, counts for none.
TEST_P(Settlements, GiveBackOneStakeCalledOffInTheHoursBetweenRefundsAndTheNextAsARefund) {
  SetFunds(1000, 100);
  const std::string lastRefund = Data(anna, "lastRefundTable");
  const std::string free = Request("Four", "free");
  EXPECT_EQ(Rpc(anna, "StartMatch", free)["Confirm"], true);
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", CalledOff(free))["prizes"].Count(), 0);
  const auto playAndCallOff = [&](const std::string& matchId) {
    const std::string request = Request("Paid", matchId, kLost);
    EXPECT_EQ(Rpc(anna, "StartMatch", request)["Confirm"], true);
    return Rpc(anna, "RefundTable_consume", CalledOff(request))["prizes"].Count() > 0;
  };
  EXPECT_TRUE(playAndCallOff("played 0"));
  EXPECT_EQ(Data(anna, "lastRefundTable"), lastRefund) << "called off for nothing";
  EXPECT_TRUE(playAndCallOff("played 1"));
  const std::string refunded = Data(anna, "lastRefundTable");
  EXPECT_NE(refunded, lastRefund) << "a refund";
  for (int match = 2; match < 5; ++match) EXPECT_FALSE(playAndCallOff(Format("played {0}", match)));
  EXPECT_EQ(Funds(), (List<int64_t>{700, 94}));
  EXPECT_EQ(Data(anna, "lastRefundTable"), refunded);
  Rpc(anna, "EndMatch", Request("Paid", "played 4", kLost));

  // The hours passed, one is called off for nothing again, and another refunded.
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(23.9).Ticks());
  EXPECT_EQ(
      Rpc(anna, "RefundTable_consume", CalledOff(Request("Paid", "played 3")))["prizes"].Count(),
      0);
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(0.1).Ticks());
  for (const char* matchId : {"played 3", "played 2"}) {
    EXPECT_EQ(
        Rpc(anna, "RefundTable_consume", CalledOff(Request("Paid", matchId)))["prizes"].Count(), 2);
  }
  EXPECT_EQ(Funds(), (List<int64_t>{900, 98}));
  EXPECT_NE(Data(anna, "lastRefundTable"), refunded);
}

// A match that cost nothing gives nothing back: its refund puts off no other.
TEST_P(Settlements, ARefundThatGivesNothingBackPutsOffNoOther) {
  const std::string lastRefund = Data(anna, "lastRefundTable");
  const std::string free = Request("Four", "free");
  EXPECT_EQ(Rpc(anna, "StartMatch", free)["Confirm"], true);
  EXPECT_EQ(Rpc(anna, "RefundTable_consume", free)["prizes"].Count(), 0);
  EXPECT_EQ(Status(anna, "EndMatch", free), 409);
  EXPECT_EQ(Data(anna, "lastRefundTable"), lastRefund);
}

TEST_P(Settlements, ChangeNothingWhenTheyAreRefused) {
  SetFunds(1000, 1);
  EXPECT_EQ(Rpc(anna, "StartMatch", Request("Paid", "poor"))["Confirm"], false);
  EXPECT_EQ(Status(anna, "EndMatch", Request("Paid", "poor", kWon)), 404);
  EXPECT_EQ(Status(anna, "StartMatch", Request("Nowhere", "m")), 404);
  EXPECT_EQ(Status(anna, "StartMatch", Request("Paid", "")), 400);
  EXPECT_EQ(Rpc(anna, "StartMatch", Request("Closed", "shut"))["Confirm"], false);
  EXPECT_EQ(Status(anna, "EndMatch", Request("Closed", "shut", kWon)), 404);
  EXPECT_EQ(Funds(), (List<int64_t>{1000, 1}));

  Rpc(anna, "StartMatch", Request("Reel", "m"));
  EXPECT_EQ(Status(SignIn("bruno"), "EndMatch", Request("Reel", "m", kWon)), 404);
  EXPECT_EQ(Status(anna, "EndMatch", Request("Reel", "m", -1)), 400);
  EXPECT_EQ(Status(anna, "EndMatch", R"({"matchId":"m","matchResult":{"result":1,"cards":-5}})"),
            400);
  EXPECT_EQ(Funds(), (List<int64_t>{990, 1}));
}

// The real program is killed while a client plays on and claims its gifts, repeating each call
// until it is answered.
TEST(SettlementsOfAServerProgram, NeitherLoseNorDoubleACoinWhenItIsKilledAtAnyInstant) {
  const Runtime runtime({.stepped = true, .seed = 1});
  ServerProcess process;
  process.WriteConfig("paid.json", Table("Paid", R"("bet": {"type": "Coins", "value": 7},
                                                    "betWinMulti": 14)"));
  process.WriteConfig("rules.json", R"({"type": "matchRules", "content": {}})");
  // Each third match is refunded, with no hours between refunds.
  process.WriteConfig("timeouts.json",
                      R"({"type": "prizeTimeouts", "content": {"refundEndMatchFailed": 0}})");
  Json gifts = Json::Array();
  for (int gift = 0; gift < 500; ++gift) {
    gifts.Add(Json::Parse(Format(
        R"({{"id": "gift-{0}", "rewards": [{{"shortCode": "coins", "value": 50}}]}})", gift)));
  }
  process.WriteConfig(
      "gifts.json",
      Json::Object({{"type", "broadcasts"}, {"content", Json::Object({{"broadcasts", gifts}})}})
          .ToString());
  process.Start();
  const auto url = Url::Parse(process.Address());
  const auto client =
      MakeRef<net::Client>(net::Client::Options{url.scheme, url.host, url.port, "hollowPass"});
  const auto await = [](const auto& task) {
    while (!task.IsCompleted()) Clock::Tick(0.001);
    return task.Result();
  };
  const auto session =
      await(client->AuthenticateAsync("Device", Json::Object({{"id", "anna"}}), {}, true, {}));
  const auto rpc = [&](const std::string& id, const std::string& payload) {
    return Json::Parse(await(client->RpcAsync(session, id, payload)).Payload);
  };
  const auto coins = [&] {
    const Json request = Json::Object({{"targetUserId", session->UserId}});
    return rpc("TreskUser_Get", request.ToString())["profile"]["coins"].AsInt64();
  };

  // A match is won, the next is lost and the third refunded; then a gift is claimed.
  const struct {
    const char* id;
    int result;
    int coins;
  } script[] = {{"StartMatch", -1, -7},  {"EndMatch", kWon, 100}, {"StartMatch", -1, -7},
                {"EndMatch", kLost, 0},  {"StartMatch", -1, -7},  {"RefundTable_consume", -1, 7},
                {"RedeemReward", -1, 50}};
  int64_t expected = coins();
  int done = 0;
  const auto playOn = [&] {
    const auto& call = script[done % std::size(script)];
    const int match = done / std::size(script) * 3 + done % std::size(script) / 2;
    const std::string payload =
        std::string_view(call.id) == "RedeemReward"
            ? Json::Object({{"reward", "BroadcastReward"},
                            {"data", Json::Object({{"notificationId", Format("gift-{0}", done)}})}})
                  .ToString()
            : Request("Paid", ToText(match), call.result);
    rpc(call.id, payload);
    expected += call.coins;
    ++done;
  };
  for (int round = 0; round < 12; ++round) {
    const std::chrono::microseconds delay(Random::Shared().Next(60'000));
    std::jthread killer([&] {
      std::this_thread::sleep_for(delay);
      process.Kill();
    });
    EXPECT_THROW(for (;;) playOn(), net::ConnectionError);
    killer.join();
    process.Start();
    playOn();
    ASSERT_EQ(coins(), expected) << "after " << done << " calls";
  }
}

}  // namespace
}  // namespace tresk::server
