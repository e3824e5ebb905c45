/*
 * Plays the daily dig through its server calls, with the clock moved by hand through a round.
 * Matches raise the mission's count, a claim turns the reached mission into shovels, and each
 * successful dig spends one and may pay a prize; a pack bought with tokens refills the shovels
 * once they are gone. Shovels last for the round, while the mission and the map change with the
 * day. The helpers act for anna unless a user is passed, and read the state from the server anew
 * on each call.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

/// The shipped older dig, which runs from Monday to Monday in the weeks between the dig's:
/// 2025-03-10 is one, and its mission is to play three matches.
class OlderDigs : public ServerTest {
 public:
  void SetUp() override {
    // The clock is set before the base set-up and the sign-in, so that both already happen on a
    // day of the round.
    Clock::SetUtcTicks(Utc("2025-03-10T10:00:00Z").Ticks());
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  Json Status(const Ref<TestUser>& user) { return Rpc(user, "ZarovAzar_GetStatus")["status"]; }
  Json Status() { return Status(anna); }
  Json Complete() { return Rpc(anna, "ZarovAzar_CompleteMission"); }
  // The hole is sent unchecked, so that tests can ask for one outside the map.
  Json Dig(int hole) {
    return Rpc(anna, "ZarovAzar_Dig", Json::Object({{"holeId", hole}}).ToString());
  }
  int Shovels() { return Status()["shovels"].AsInt(); }
  // Result 1 is a win and 2 a loss. A failed assertion in here leaves this helper, not the test
  // that called it.
  void PlayMatches(const Ref<TestUser>& user, int count, int result = 1) {
    for (int i = 0; i < count; ++i) {
      // The number runs on across calls and users, so that a match id is not used twice within a
      // test.
      const std::string matchId = Format("m{0}", ++matches_);
      ASSERT_TRUE(StartMatch(user, "Table_1", matchId));
      EndMatch(user, "Table_1", matchId, result);
    }
  }
  /// Plays the day's three matches and claims its shovels.
  void ClaimToday() {
    PlayMatches(anna, 3);
    ASSERT_TRUE(Complete()["result"].AsBool());
  }

  Ref<TestUser> anna;

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(OlderDigs);

TEST_P(OlderDigs, TheMissionPaysItsShovelsOnceAndEachPrizeOfTheMapIsPaidOnce) {
  const Json fresh = Status();
  ASSERT_TRUE(fresh.IsObject());
  EXPECT_EQ(fresh["mission"]["missionId"], Json("play3"));
  EXPECT_EQ(fresh["mission"]["targetValue"], Json(3));
  // The round ends at the first instant of the next Monday, seven days after its own Monday began.
  EXPECT_EQ(fresh["instanceEndTime"], Json("2025-03-17T00:00:00.0000000Z"));
  EXPECT_EQ(fresh["holes"].Count(), 9);
  EXPECT_EQ(fresh["prizes"].Count(), 3);
  EXPECT_EQ(QuickCount(anna, "ZarovAzar"), 1) << "home invites to the new mission";

  EXPECT_FALSE(Complete()["result"].AsBool()) << "nothing is played yet";
  EXPECT_FALSE(Dig(0)["result"].AsBool()) << "the map waits for the claim";
  PlayMatches(anna, 2);
  EXPECT_EQ(Status()["mission"]["currentValue"], Json(2));
  EXPECT_FALSE(Complete()["result"].AsBool()) << "two of three";
  PlayMatches(anna, 1, 2);  // a lost match counts too
  const Json claimed = Complete();
  EXPECT_TRUE(claimed["result"].AsBool());
  EXPECT_EQ(claimed["status"]["shovels"], Json(3));
  EXPECT_TRUE(claimed["status"]["mission"]["completed"].AsBool());
  EXPECT_FALSE(Complete()["result"].AsBool()) << "a mission pays once";
  EXPECT_EQ(Shovels(), 3);
  EXPECT_EQ(QuickCount(anna, "ZarovAzar"), 0) << "the claimed mission invites no more";

  // Digs the whole map, buying a pack whenever the shovels run out.
  Give(anna, "tokens", 100);
  // The balances are read after the gift, so that the sums at the end cover only prizes and packs.
  // Nine holes with three shovels in hand need two packs at most, 20 of the 100 tokens.
  const int64_t coins = Balance(anna, "coins");
  const int64_t tokens = Balance(anna, "tokens");
  int64_t paidCoins = 0, paidTokens = 0, spentTokens = 0;
  int prizes = 0;
  // The third prize ends the map, so the loop may stop before the ninth hole and leave shovels
  // over, depending on where the prizes lie.
  for (int hole = 0; hole < 9 && prizes < 3; ++hole) {
    if (Shovels() == 0) {
      const Json before = Status();
      ASSERT_TRUE(Buy(anna, "zarovAzar_shovels1"));
      spentTokens += 10;
      EXPECT_EQ(Shovels(), 3);
      EXPECT_EQ(Status()["iap_purchased"], Json(before["iap_purchased"].AsInt() + 1));
    } else {
      // A refused pack must cost nothing: it is not added to spentTokens, so a charge would show
      // in the token balance at the end.
      EXPECT_FALSE(Buy(anna, "zarovAzar_shovels1")) << "a pack waits for the shovels to run out";
    }
    const Json dug = Dig(hole);
    ASSERT_TRUE(dug["result"].AsBool()) << hole;
    EXPECT_TRUE(dug["status"]["holes"][hole].AsBool());
    // A prize that is not in coins is summed as tokens, and both sums must match the balances
    // below.
    for (const Json& prize : dug["prize"]["prizeDetails"].Items()) {
      (prize["type"] == Json("Coins") ? paidCoins : paidTokens) += prize["value"].AsInt();
      ++prizes;
    }
    EXPECT_EQ(dug["prize"]["prizeFound"].AsBool(), dug["prize"]["prizeDetails"].Count() > 0);
    const Json again = Dig(hole);
    EXPECT_FALSE(again["result"].AsBool()) << "a dug hole is refused";
    EXPECT_FALSE(again["prize"]["prizeFound"].AsBool());
  }
  EXPECT_EQ(prizes, 3);
  EXPECT_GT(paidCoins, 0);
  EXPECT_EQ(Balance(anna, "coins"), coins + paidCoins);
  EXPECT_EQ(Balance(anna, "tokens"), tokens + paidTokens - spentTokens);
  const Json done = Status();
  for (const Json& prize : done["prizes"].Items()) EXPECT_TRUE(prize["redeemed"].AsBool());
  const int shovels = done["shovels"].AsInt();
  // Dug and undug holes alike are refused now, and the count of shovels must not move.
  for (int hole = 0; hole < 9; ++hole) EXPECT_FALSE(Dig(hole)["result"].AsBool()) << "map over";
  EXPECT_EQ(Shovels(), shovels);
  EXPECT_FALSE(Buy(anna, "zarovAzar_shovels1")) << "no pack for a map that is over";
}

TEST_P(OlderDigs, AHostileDigIsRefusedAndSpendsNothing) {
  const auto bob = SignIn("bob");
  EXPECT_FALSE(Dig(0)["result"].AsBool()) << "no shovels, and no claim";
  ClaimToday();
  // The map's holes are 0 to 8, so these are one below, one past the end and one far off. Each is
  // a well-formed call, answered with a refusal and the unchanged status.
  for (const int hole : {-1, 9, 1000}) {
    const Json refused = Dig(hole);
    EXPECT_FALSE(refused["result"].AsBool()) << hole;
    EXPECT_EQ(refused["status"]["shovels"], Json(3)) << hole;
  }
  // A number too large for 32 bits, a string and a fraction are not hole numbers at all, so the
  // call itself fails with 400.
  EXPECT_EQ(RpcStatus(anna, "ZarovAzar_Dig", R"({"holeId": 1e12})"), 400);
  EXPECT_EQ(RpcStatus(anna, "ZarovAzar_Dig", R"({"holeId": "2"})"), 400);
  EXPECT_EQ(RpcStatus(anna, "ZarovAzar_Dig", R"({"holeId": 1.5})"), 400);
  EXPECT_EQ(Shovels(), 3);

  // Bob's calls reach his own dig, whatever user they name.
  const std::string annas = Json::Object({{"holeId", 0}, {"userId", anna->Id()}}).ToString();
  // Anna has three shovels and an undug hole 0, so this dig would succeed if the named user were
  // honoured.
  EXPECT_FALSE(Rpc(bob, "ZarovAzar_Dig", annas)["result"].AsBool());
  EXPECT_FALSE(Rpc(bob, "ZarovAzar_CompleteMission", annas)["result"].AsBool());
  EXPECT_EQ(Status(bob)["shovels"], Json(0));
  EXPECT_FALSE(Status(bob)["holes"][0].AsBool());
  EXPECT_EQ(Shovels(), 3);
  EXPECT_FALSE(Status()["holes"][0].AsBool());

  // Spent to the last shovel, a dig is refused.
  for (int hole = 0; hole < 3; ++hole) Dig(hole);
  EXPECT_EQ(Shovels(), 0);
  // Hole 5 is on the map and still undug, so the refusal does not come from the hole.
  EXPECT_FALSE(Dig(5)["result"].AsBool());
  EXPECT_FALSE(Status()["holes"][5].AsBool());
}

TEST_P(OlderDigs, APackStartedAsTheRoundEndsIsRefusedAtItsLateGrantBeforeItsCharge) {
  Give(anna, "tokens", 100);
  Clock::SetUtcTicks(Utc("2025-03-16T23:50:00Z").Ticks());  // the round's last minutes
  ClaimToday();
  // The shovels are used up first, because a pack is refused while one is left.
  for (int hole = 0; Shovels() > 0; ++hole) ASSERT_TRUE(Dig(hole)["result"].AsBool());
  const std::string transaction = StartPurchase(anna, "zarovAzar_shovels1");
  ASSERT_FALSE(transaction.empty());
  // One minute past the round's end, with the purchase open since before it.
  Clock::SetUtcTicks(Utc("2025-03-17T00:01:00Z").Ticks());
  EXPECT_TRUE(RefusedWithNothingCharged(anna, transaction)) << "no round takes its shovels";
}

TEST_P(OlderDigs, EachDayBringsItsMissionAndMapAndTheRoundSettlesOnce) {
  ClaimToday();
  Dig(0);
  EXPECT_EQ(Shovels(), 2);

  Clock::Jump(TimeSpan::FromDays(1));  // Tuesday: win two
  const Json tuesday = Status();
  EXPECT_EQ(tuesday["mission"]["missionId"], Json("win2"));
  EXPECT_FALSE(tuesday["mission"]["completed"].AsBool());
  EXPECT_NE(tuesday["mission"]["missionInstanceId"], Json(""));
  EXPECT_FALSE(tuesday["holes"][0].AsBool()) << "a fresh map";
  EXPECT_EQ(tuesday["shovels"], Json(2)) << "the round's shovels stay";
  EXPECT_EQ(tuesday["shovelsUsed"], Json(1));
  // Two shovels are in hand, so it is the unclaimed mission that holds the dig back.
  EXPECT_FALSE(Dig(0)["result"].AsBool()) << "today's mission is not claimed";
  PlayMatches(anna, 2, 2);
  EXPECT_EQ(Status()["mission"]["currentValue"], Json(0)) << "lost matches win nothing";
  PlayMatches(anna, 2, 1);
  EXPECT_EQ(QuickCount(anna, "ZarovAzar"), 1) << "home tells of the mission reached";
  EXPECT_TRUE(Complete()["result"].AsBool());
  // The two shovels kept from Monday and four for this mission.
  EXPECT_EQ(Shovels(), 6);

  Clock::Jump(TimeSpan::FromDays(6));  // the next Monday: the round is over
  EXPECT_TRUE(Status().IsNull());
  EXPECT_FALSE(Complete()["result"].AsBool());
  EXPECT_FALSE(Dig(1)["result"].AsBool());
  EXPECT_EQ(QuickCount(anna, "ZarovAzar"), 0);
  // Back to Sunday the 16th, a date inside the round, which the calls made after its end have
  // already settled.
  Clock::SetUtcTicks(DateTime::UtcNow().AddDays(-1).Ticks());
  EXPECT_TRUE(Status().IsNull()) << "a settled round stays closed";
  // From the 16th this reaches 30 March, which lies in a later round.
  Clock::Jump(TimeSpan::FromDays(14));  // the next round starts afresh
  const Json next = Status();
  ASSERT_TRUE(next.IsObject());
  EXPECT_EQ(next["shovels"], Json(0));
  EXPECT_EQ(next["iap_purchased"], Json(0));
}

}  // namespace
}  // namespace tresk::server
