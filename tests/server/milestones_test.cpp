/*
 * Plays matches and buys ladder completions as the signed-in players anna and bruno, then checks
 * progress, prizes and refusals through the server's calls. LadderServer fixes the clock inside
 * one weekly round, signs both in and joins them to that round's event; its helpers wrap one call
 * each, or a match's start and end. MissionLadderServer runs on the same setup with a ladder whose
 * milestones are reached through missions. Tests move the clock by hand to cross from one round to
 * the next, so the order of buying, moving the clock and completing decides which round's ladder
 * is meant.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/core/server_builder.h"
#include "server/purchasing/receipts.h"
#include "support/journey/first_run.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1, kLost = 2;
// The id ends in the date of the round's Monday. The round turns at midnight UTC between Sunday
// and Monday, so 2025-03-05 falls in this one and 2025-03-10T00:01 already in ferragosto_20250310.
constexpr char kRound[] = "ferragosto_20250303";
// Shared by the server, which gets it as its ReceiptKey in SetUp, and by the tests, which pass it
// to StoreReceipt. Both sides must use the same one for a test's receipt to be accepted.
constexpr char kKey[] = "receipt-key-of-the-ladders";

/// The week's ticketed event serves its kind's ladder, keyed by its round.
class LadderServer : public ServerTest {
 public:
  // GoogleTest constructs the fixture before it calls SetUp, so the files written here, and in the
  // derived fixture's constructor, are in place before ServerTest::SetUp runs.
  LadderServer() {
    // The adventure's season of these weeks would serve its ladder in the event's place.
    server.WriteConfig(kAdventureFile, AdventureSchedule(false));
  }
  // The clock and the install hook are set before ServerTest::SetUp, the players signed in after
  // it. The date must lie in kRound, or the join below and the status helpers would name a round
  // that is not served.
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-05T10:00:00Z").Ticks());  // a Wednesday of a round
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    for (const auto& user : {anna, bruno}) {
      // The answer is not checked here. A join that failed would show later, as a refused start in
      // Play.
      Rpc(user, "SE_JoinEvent", Json::Object({{"eventId", kRound}}).ToString());
    }
  }

  /// A whole match at the event's table: false when its start is refused.
  bool Play(const Ref<TestUser>& user, int result) {
    // A fresh id for each call, shared by both players' matches and used up even by a refused
    // start. A repeated id would not do, since a match's end sent twice counts once.
    const std::string matchId = Format("m{0}", ++matches_);
    if (!StartMatch(user, "Table_SE", matchId)) return false;
    EndMatch(user, "Table_SE", matchId, result);
    return true;
  }
  // Asks for kRound whatever the clock says, so it serves while that round's ladder is served.
  // Once the round has turned the query answers 404, and tests name the round themselves.
  Json Status(const Ref<TestUser>& user) {
    return Rpc(user, "MilestoneStatus_Query",
               Json::Object({{"milestonesId", kRound}}).ToString())["milestone"];
  }
  // The default is the first mission of MissionLadderServer's ladder; the shipped ladder's first
  // milestone carries no mission.
  Json Mission(const Ref<TestUser>& user, const std::string& id = "win2") {
    return Rpc(user, "MissionStatus_Query", Json::Object({{"mission", id}}).ToString())["mission"];
  }
  // The shape of data depends on the reward: an object with ladder id and index for a milestone, a
  // bare mission id for a consolation prize.
  Json Redeem(const Ref<TestUser>& user, const std::string& reward, const Json& data) {
    return Rpc(user, "RedeemReward", Json::Object({{"reward", reward}, {"data", data}}).ToString());
  }
  // The index counts from 0, while nextMilestone and lastRedeemed in the status move to 1 once the
  // first milestone is reached or paid.
  Json RedeemMilestone(const Ref<TestUser>& user, int index) {
    return Redeem(user, "MilestonesReward",
                  Json::Object({{"milestonesId", kRound}, {"index", index}}));
  }

  Ref<TestUser> anna, bruno;

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(LadderServer);

TEST_P(LadderServer, EachWinClimbsTheEventsLadderWhichPaysEachMilestoneAsItIsReached) {
  const Json ladder =
      Rpc(anna, "Milestones_Query", Json::Object({{"milestonesId", kRound}}).ToString());
  ASSERT_EQ(ladder["milestones"].Count(), 5);
  EXPECT_EQ(ladder["milestones"][1]["target"], Json(3));
  EXPECT_EQ(ladder["milestones"][0]["prizes"][0], Json::Parse(R"({"type":"Coins","value":500})"));
  EXPECT_FALSE(ladder["milestones"][0].Contains("mission"));

  // Taken before both matches, so the difference checked below covers the loss and the win
  // together: 500 for the first milestone and twice 0 for the matches themselves.
  const int64_t coins = Balance(anna, "coins");
  ASSERT_TRUE(Play(anna, kLost));
  EXPECT_EQ(Status(anna)["globalProgress"], Json(0)) << "a loss climbs nothing";
  ASSERT_TRUE(Play(anna, kWon));
  const Json status = Status(anna);
  EXPECT_EQ(status["_id"], Json(kRound));
  EXPECT_EQ(status["globalProgress"], Json(1));
  EXPECT_EQ(status["nextMilestone"], Json(1));
  // Already 1 without any redeem call, because a milestone without a mission is paid on being
  // reached. On the mission ladder the same field stays 0 until the player redeems.
  EXPECT_EQ(status["lastRedeemed"], Json(1));
  EXPECT_EQ(Data(anna, "milestone"), "1") << "the record's progress";
  EXPECT_EQ(Balance(anna, "coins") - coins, 500 + 2 * 0) << "the event's table pays no jackpot";
  EXPECT_FALSE(RedeemMilestone(anna, 0)["Redeemed"].AsBool()) << "paid as it was reached";
  EXPECT_EQ(Status(bruno)["globalProgress"], Json(0)) << "each his own";

  const Json opened = Rpc(anna, "OpenApp", "{}");
  EXPECT_EQ(opened["milestones"]["elements"]["milestonesId"], Json(kRound));
  EXPECT_EQ(opened["milestones"]["elements"]["tableId"], Json(""))
      << "the section's table and window are the adventure's: the event's screen only shows it";
  EXPECT_EQ(opened["milestones"]["elements"]["active"]["end"].StringOr("").substr(0, 4), "1970");

  // The next round starts a ladder of its own; the old one is no longer served.
  Clock::SetUtcTicks(Utc("2025-03-11T10:00:00Z").Ticks());
  // The same round that answered with a status a moment ago. The id is spelled out inside the raw
  // JSON, so it must be kept equal to kRound.
  EXPECT_EQ(RpcStatus(anna, "MilestoneStatus_Query", R"({"milestonesId": "ferragosto_20250303"})"),
            404);
  // A game left open asks for the section again, which shows the new ladder's progress too.
  // It names no player: one forged to name another's reads and sets the caller's own record.
  const std::string brunos = Data(bruno, "milestone");
  // The request carries bruno's user id and a ladder id that does not exist. The answer must
  // follow the caller and the clock instead: anna's own record drops from 1 to 0 and the ladder is
  // the new round's.
  const Json section =
      Rpc(anna, "Milestones_GetConfig",
          Json::Object({{"userId", bruno->Id()}, {"milestonesId", "x"}}).ToString())["milestones"];
  EXPECT_EQ(Data(bruno, "milestone"), brunos) << "another player's record is his";
  EXPECT_EQ(section["elements"]["milestonesId"], Json("ferragosto_20250310"));
  // The version stays the same across the turn of the round although the ladder's id differs, so
  // it cannot be used to tell one round from the next.
  EXPECT_EQ(section["version"], opened["milestones"]["version"]);
  EXPECT_EQ(Data(anna, "milestone"), "0");
  EXPECT_EQ(Rpc(anna, "OpenApp", "{}")["milestones"]["elements"]["milestonesId"],
            Json("ferragosto_20250310"));
}

TEST_P(LadderServer, TheLaddersCompletionBoughtPaysEveryMilestoneLeftOnce) {
  const int64_t coins = Balance(anna, "coins"), tokens = Balance(anna, "tokens");
  const std::string transaction = StartPurchase(anna, "easter18_egg");
  ASSERT_FALSE(transaction.empty());
  const Json done =
      CompletePurchase(anna, transaction, "easter18_egg",
                       StoreReceipt(kKey, "easter18_egg", transaction, "store-1"), 299);
  EXPECT_TRUE(done["transactionResult"]["success"].BoolOr(false)) << done.ToString();
  // 10 is the progress a completed shipped ladder ends at, so buying from 0 skips every win in
  // between.
  EXPECT_EQ(Status(anna)["globalProgress"], Json(10));
  EXPECT_EQ(Data(anna, "milestone"), "10");
  // Nothing was won before the purchase, so all five milestones are left and the sum is 10500. Had
  // the first been reached by a win, its 500 would have been paid then and be missing here.
  EXPECT_EQ(Balance(anna, "coins") - coins, 500 + 1000 + 1500 + 2500 + 5000);
  EXPECT_EQ(Balance(anna, "tokens") - tokens, 15);
  EXPECT_TRUE(StartPurchase(anna, "easter18_egg").empty()) << "nothing left to complete";
  // Called directly, with no unspent purchase behind it: the one bought was used up when the
  // transaction completed.
  EXPECT_EQ(RpcStatus(anna, "Milestones_Complete", R"({"milestoneId": "ferragosto_20250303"})"),
            409);
  EXPECT_EQ(Status(bruno)["globalProgress"], Json(0));

  // Saturday: the round's matches are over, its screen still shows the ladder and sells its
  // completion, which is bought.
  Clock::SetUtcTicks(Utc("2025-03-08T12:00:00Z").Ticks());
  EXPECT_FALSE(Play(bruno, kWon)) << "the round's matches are over";
  const std::string saturdays = StartPurchase(bruno, "easter18_egg");
  ASSERT_FALSE(saturdays.empty()) << "the completion offered is sold";
  const Json bought =
      CompletePurchase(bruno, saturdays, "easter18_egg",
                       StoreReceipt(kKey, "easter18_egg", saturdays, "store-2"), 299);
  EXPECT_TRUE(bought["transactionResult"]["success"].BoolOr(false)) << bought.ToString();
  EXPECT_EQ(Status(bruno)["globalProgress"], Json(10));
}

// Three things must agree on the round: the purchase opened before midnight, the completion sent
// after it, and the ladder that is paid. The clock is moved between opening and completing for
// that reason.
TEST_P(LadderServer, ACompletionBoughtAsTheRoundEndsCompletesThatRoundsLadderWhenGrantedAfter) {
  // Bought in the round's last minute, and paid by the store after the round has turned.
  Clock::SetUtcTicks(Utc("2025-03-09T23:59:00Z").Ticks());
  const int64_t coins = Balance(anna, "coins");
  const std::string transaction = StartPurchase(anna, "easter18_egg");
  ASSERT_FALSE(transaction.empty());
  // Bruno's of the same minute will be recovered after a restart, its transaction gone.
  const std::string lost = StartPurchase(bruno, "easter18_egg");
  ASSERT_FALSE(lost.empty());
  // Drops bruno's pending purchase while its id stays in lost, so the later recovery has the
  // receipt alone to go by.
  Rpc(bruno, "Purchasing_DeletePendingPurchases");
  Clock::SetUtcTicks(Utc("2025-03-10T00:01:00Z").Ticks());
  const std::string receipt = StoreReceipt(kKey, "easter18_egg", transaction, "store-1");
  // The same receipt is sent twice, as a client does that missed the first answer. Both answers
  // report success, and the balance checked below shows the prizes were added once: 10500, not
  // 21000.
  for (int repeat = 0; repeat < 2; ++repeat) {
    const Json done = CompletePurchase(anna, transaction, "easter18_egg", receipt, 299);
    EXPECT_TRUE(done["transactionResult"]["success"].BoolOr(false)) << done.ToString();
  }
  // Takes the round as an argument because Status is tied to kRound, which is no longer served at
  // this time.
  const auto progressOn = [&](const Ref<TestUser>& user, const char* round) {
    return Rpc(user, "MilestoneStatus_Query",
               Json::Object({{"milestonesId", round}}).ToString())["milestone"]["globalProgress"];
  };
  EXPECT_EQ(progressOn(anna, "ferragosto_20250310"), Json(0))
      << "the new round's ladder was not bought";
  EXPECT_EQ(Data(anna, "milestone"), "0") << "the record shows the ladder served now";
  EXPECT_EQ(Balance(anna, "coins") - coins, 500 + 1000 + 1500 + 2500 + 5000)
      << "the old round's ladder is completed and its prizes paid, once";
  // Had the purchase been left over as an unspent completion, this call would use it on the new
  // ladder; 409 shows that none is left.
  EXPECT_EQ(RpcStatus(anna, "Milestones_Complete", R"({"milestoneId": "ferragosto_20250310"})"),
            409)
      << "the completion bought was spent on its own round";

  // The receipt of Bruno's lost transaction still names the round it was for.
  const int64_t brunoCoins = Balance(bruno, "coins");
  // No transaction id is sent as a field of its own. The one in lost enters through the receipt,
  // and the 10500 coins paid show that the old round was still found from it.
  const Json recovered =
      Rpc(bruno, "Purchasing_RecoverPendingPurchase",
          Json::Object({{"platform", "android"},
                        {"productId", "easter18_egg"},
                        {"receipt", StoreReceipt(kKey, "easter18_egg", lost, "store-lost")},
                        {"price", 299},
                        {"currCode", "EUR"}})
              .ToString());
  EXPECT_TRUE(recovered["transactionResult"]["success"].BoolOr(false)) << recovered.ToString();
  EXPECT_EQ(Balance(bruno, "coins") - brunoCoins, 500 + 1000 + 1500 + 2500 + 5000);
  EXPECT_EQ(progressOn(bruno, "ferragosto_20250310"), Json(0));

  // A hostile client reaches neither a stale round's ladder nor one yet to come.
  for (const char* round : {"ferragosto_20250303", "ferragosto_20250317"}) {
    // One round back and one round ahead of ferragosto_20250310, the one served now. Both get 404,
    // as an unknown ladder does, rather than the 409 of a served ladder with nothing bought.
    EXPECT_EQ(
        RpcStatus(anna, "Milestones_Complete", Json::Object({{"milestoneId", round}}).ToString()),
        404)
        << round;
    const Json redeem =
        Json::Object({{"reward", "MilestonesReward"},
                      {"data", Json::Object({{"milestonesId", round}, {"index", 0}})}});
    EXPECT_EQ(RpcStatus(anna, "RedeemReward", redeem.ToString()), 404) << round;
  }
  // Nor completes a ladder with another player's purchase.
  const std::string brunos = StartPurchase(bruno, "easter18_egg");
  ASSERT_FALSE(brunos.empty());
  // The receipt is well formed and matches bruno's open transaction; what is wrong is the sender.
  // The purchase must fail for anna and leave her ladder at 0.
  const Json forged = CompletePurchase(anna, brunos, "easter18_egg",
                                       StoreReceipt(kKey, "easter18_egg", brunos, "store-2"), 299);
  EXPECT_FALSE(forged["transactionResult"]["success"].BoolOr(false));
  EXPECT_EQ(progressOn(anna, "ferragosto_20250310"), Json(0));
}

/// A ladder of missions at the event's table, in place of the shipped one.
class MissionLadderServer : public LadderServer {
 public:
  MissionLadderServer() {
    // Meeting a mission lifts progress straight to its milestone's target, so two wins in win2
    // lead to 10 and not to 2. The tests rely on these numbers: two attempts a try, two wins
    // needed, a consolation of 100 coins, then 700 coins and 5 tokens.
    server.WriteConfig("milestone_ladder_ferragosto.json", R"({
      "type": "milestoneLadder", "name": "ferragosto", "serverOnly": true, "content": {
        "tableId": "Table_SE", "completable": true,
        "milestones": [
          {"target": 10, "prizes": [{"type": "Coins", "value": 700}], "mission": {
            "_id": "win2", "attempts": 2, "minAttemptsToRetry": 2,
            "descriptionKey": "Mission_Wins_Description", "shortDescriptionKey": "Mission_Wins",
            "consolationPrize": {"period": 2, "requiredAttempts": 2,
                                 "prizes": [{"type": "Coins", "value": 100}]},
            "objective": {"subject": "wins", "threshold": 2}}},
          {"target": 20, "prizes": [{"type": "Tokens", "value": 5}], "mission": {
            "_id": "play3", "attempts": 3, "objective": {"subject": "matches", "threshold": 3}}}
        ]}})");
  }
};
TRESK_OVER_BOTH_TRANSPORTS(MissionLadderServer);

// Runs win2 through three tries: two losses, then a win and a loss that earn the consolation, then
// two wins that meet it. Each step builds on the attempts and retries left by the one before, so
// the order matters.
TEST_P(MissionLadderServer, AMissionsAttemptsRunOutItIsRetriedMetAndItsPrizesArePaidOnce) {
  ASSERT_TRUE(Play(anna, kLost));
  ASSERT_TRUE(Play(anna, kLost));
  // Play returns false here because the start itself is refused; the win is never sent and the
  // objective stays 0.
  EXPECT_FALSE(Play(anna, kWon)) << "no attempt left";
  Json mission = Mission(anna);
  EXPECT_EQ(mission["attempts"], Json(2));
  EXPECT_EQ(mission["objective"], Json(0));
  EXPECT_FALSE(mission["extraAttempt"].AsBool());
  const int64_t coins = Balance(anna, "coins");
  EXPECT_FALSE(Redeem(anna, "MissionConsolationPrizeReward", "win2")["Redeemed"].AsBool())
      << "the first try has none";

  mission = Rpc(anna, "Mission_Retry", R"({"mission": "win2"})")["mission"];
  // A retry raises retries and clears attempts. That makes room for two more matches, and a second
  // retry at once is refused with 409 because none of them has been played.
  EXPECT_EQ(mission["retries"], Json(1));
  EXPECT_EQ(mission["attempts"], Json(0));
  EXPECT_EQ(RpcStatus(anna, "Mission_Retry", R"({"mission": "win2"})"), 409) << "a try goes on";
  // One win of the two needed, so this try fails as well, but it is the second try, matching the
  // consolation's period of 2.
  ASSERT_TRUE(Play(anna, kWon));
  ASSERT_TRUE(Play(anna, kLost));
  const Json consolation = Redeem(anna, "MissionConsolationPrizeReward", "win2");
  EXPECT_TRUE(consolation["Redeemed"].AsBool());
  EXPECT_EQ(consolation["Data"]["lastConsolationPrizeIndex"], Json(1));
  EXPECT_FALSE(Redeem(anna, "MissionConsolationPrizeReward", "win2")["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins") - coins, 100);

  Rpc(anna, "Mission_Retry", R"({"mission": "win2"})");
  ASSERT_TRUE(Play(anna, kWon));
  // One win of two moves nothing on the ladder: progress on a mission is kept apart from the
  // milestone until the threshold is met.
  EXPECT_EQ(Status(anna)["nextMilestone"], Json(0));
  ASSERT_TRUE(Play(anna, kWon));
  const Json status = Status(anna);
  EXPECT_EQ(status["globalProgress"], Json(10)) << "the mission met reaches its milestone";
  EXPECT_EQ(status["nextMilestone"], Json(1));
  // Reached but not paid: a milestone with a mission waits for the player's redeem, which below
  // moves this to 1 and pays the 700.
  EXPECT_EQ(status["lastRedeemed"], Json(0));
  EXPECT_EQ(Data(anna, "milestone"), "10");
  EXPECT_EQ(Mission(anna, "play3")["attempts"], Json(0)) << "the next mission waits";

  // Read after the milestone was reached and before any redeem, so the 700 found at the end comes
  // from the redeem calls alone, and from one of them.
  const int64_t before = Balance(anna, "coins");
  EXPECT_FALSE(RedeemMilestone(anna, 1)["Redeemed"].AsBool()) << "not reached";
  const Json redeemed = RedeemMilestone(anna, 0);
  EXPECT_TRUE(redeemed["Redeemed"].AsBool());
  EXPECT_EQ(redeemed["Data"]["lastRedeemed"], Json(1));
  EXPECT_FALSE(RedeemMilestone(anna, 0)["Redeemed"].AsBool()) << "paid once";
  EXPECT_EQ(Balance(anna, "coins") - before, 700);
  EXPECT_FALSE(RedeemMilestone(bruno, 0)["Redeemed"].AsBool()) << "bruno reached nothing";
}

TEST_P(MissionLadderServer, ALadderCompletedOnceItsRoundIsOverPaysWhatNoScreenCanRedeemNow) {
  Clock::SetUtcTicks(Utc("2025-03-09T23:59:00Z").Ticks());
  const int64_t coins = Balance(anna, "coins"), tokens = Balance(anna, "tokens");
  const std::string transaction = StartPurchase(anna, "easter18_egg");
  ASSERT_FALSE(transaction.empty());
  Clock::SetUtcTicks(Utc("2025-03-10T00:01:00Z").Ticks());
  const Json done =
      CompletePurchase(anna, transaction, "easter18_egg",
                       StoreReceipt(kKey, "easter18_egg", transaction, "store-1"), 299);
  EXPECT_TRUE(done["transactionResult"]["success"].BoolOr(false)) << done.ToString();
  // Paid with no redeem call, unlike a mission milestone reached while its round is served. The
  // round has turned, and a redeem for the old ladder would get 404.
  EXPECT_EQ(Balance(anna, "coins") - coins, 700);
  EXPECT_EQ(Balance(anna, "tokens") - tokens, 5);
}

TEST_P(MissionLadderServer, RefusesWhatNoLadderOrMissionOfTheCallerAllows) {
  // Ids that are not the ladder or a mission served now, or no ids at all.
  for (const char* request :
       {R"({"milestonesId": "ferragosto_20250224"})", R"({"milestonesId": "nothing"})"}) {
    EXPECT_EQ(RpcStatus(anna, "MilestoneStatus_Query", request), 404) << request;
    EXPECT_EQ(RpcStatus(anna, "Milestones_Query", request), 404) << request;
  }
  // Malformed requests get 400: the id missing, a number, or empty. The well-formed ids above that
  // name no served ladder get 404, and the two must stay distinct.
  for (const char* request : {R"({})", R"({"milestonesId": 5})", R"({"milestonesId": ""})"}) {
    EXPECT_EQ(RpcStatus(anna, "Milestones_Query", request), 400) << request;
  }
  EXPECT_EQ(RpcStatus(anna, "MissionStatus_Query", R"({"mission": "other"})"), 404);
  // play3 exists on the ladder, so the answer is 409 and not the 404 of the unknown mission above.
  EXPECT_EQ(RpcStatus(anna, "Mission_Retry", R"({"mission": "play3"})"), 409)
      << "not the mission played now";
  EXPECT_EQ(RpcStatus(anna, "Mission_Retry", R"({"mission": "win2"})"), 409) << "nothing used";
  EXPECT_EQ(RpcStatus(anna, "Milestones_Complete", R"({"milestoneId": "ferragosto_20250303"})"),
            409)
      << "nothing bought";
  // A string, a negative, a fraction and a number too large for 32 bits. Each must be turned down
  // as malformed before it is used as an index; cutting 1.5 to 1 or wrapping the large one could
  // name a real milestone.
  for (const Json& index : {Json("0"), Json(-1), Json(1.5), Json(int64_t{1'000'000'000'000})}) {
    const Json request =
        Json::Object({{"reward", "MilestonesReward"},
                      {"data", Json::Object({{"milestonesId", kRound}, {"index", index}})}});
    EXPECT_EQ(RpcStatus(anna, "RedeemReward", request.ToString()), 400) << index.ToString();
  }

  // A match's end sent twice counts once.
  ASSERT_TRUE(StartMatch(anna, "Table_SE", "once"));
  // Uses EndMatch directly because Play would give the second end a new match id. A win counted
  // twice would show as 2 attempts and would meet the mission's threshold of 2.
  EndMatch(anna, "Table_SE", "once", kWon);
  EndMatch(anna, "Table_SE", "once", kWon);
  EXPECT_EQ(Mission(anna)["attempts"], Json(1));
  EXPECT_EQ(Mission(anna)["objective"], Json(1));
  EXPECT_EQ(Mission(bruno)["attempts"], Json(0)) << "another player's mission is his";
}

}  // namespace
}  // namespace tresk::server
