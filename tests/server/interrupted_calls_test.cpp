/*
 * Checks that calls which pay, charge or hand something over do it once, even when they are cut
 * short, and that the prize of a round is paid once however the clock moves around its end. The
 * tests bring a player to where one call has something to take or give, then pass
 * CutAtManyInstants that call and a lambda that reads the balances and marks it changes. The last
 * two tests are driven by tables instead: Prize entries from EventPrizes and MoreRounds, whose
 * callbacks win, redeem and inspect a prize through the InterruptedRedeems fixture. Time is the
 * shared Clock, which the tests set themselves, so a prize must be won at its own moment before
 * its redeem is tried.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "server/club_war_test.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "server/purchasing/receipts.h"
#include "support/server/cut_calls.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// The result of a match that the player wins. The lost matches below end with 2, and -1 marks a
// match that is only starting.
constexpr int kWon = 1;

// One shape serves both ends of a match. A negative result leaves matchResult with the result
// alone, as a start needs; 0 or more adds team 0 and the score 11 to 4. That score is a winner's
// whatever the result, so a lost match has to replace it, as the tests below do with {4, 11}.
Json Match(const std::string& table, const std::string& matchId, int result) {
  Json matchResult = Json::Object({{"result", result}});
  if (result >= 0) matchResult.Set("teamId", 0).Set("matchScore", Json::Array({11, 4}));
  return Json::Object(
      {{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", matchResult}});
}

/// The player's balances of `currencies`.
Json Funds(ServerTest& test, const Ref<TestUser>& user,
           std::initializer_list<const char*> currencies) {
  // Callers chain further marks onto the returned object with Set, so that one value holds both
  // the balances and the proof that a prize was taken.
  Json funds = Json::Object();
  for (const char* currency : currencies) funds.Set(currency, test.Balance(user, currency));
  return funds;
}

/// A match of the player's at `table`, ended with `result`; false when its start is refused.
bool Play(ServerTest& test, const Ref<TestUser>& user, const std::string& table,
          const std::string& matchId, int result) {
  // EndMatch is sent even after a refused start; the return value depends on the start alone, and
  // a reply without Confirm counts as refused. InterruptedRedeems::Win differs: it stops at the
  // refusal.
  const Json start = test.Rpc(user, "StartMatch", Match(table, matchId, -1).ToString());
  test.Rpc(user, "EndMatch", Match(table, matchId, result).ToString());
  return start["Confirm"].BoolOr(false);
}

/// Calls made with a request of JSON.
class CallsTest : public ServerTest {
 public:
  // A null request goes out as an empty object, so the body is a JSON object for calls without
  // arguments too.
  Json Call(const Ref<TestUser>& user, const std::string& id, const Json& request = {}) {
    return Rpc(user, id, request.IsNull() ? "{}" : request.ToString());
  }
};

/// One player on the shipped configuration, at a moment of its week.
class InterruptedCalls : public CallsTest {
 public:
  void SetUp() override {
    // The hook is set ahead of the base SetUp, so that it is in place for whatever that starts.
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  // The server is given this key and ThePassIsBoughtOnce builds its receipt from it, so the two
  // have to stay the same constant.
  static constexpr char kKey[] = "receipt-key-of-the-test";
  // Signed in by SetUp, and once more by the tests that move the clock to another date first.
  Ref<TestUser> anna;
};
// What a cut leaves is the server's own: one transport shows it.
INSTANTIATE_TEST_SUITE_P(, InterruptedCalls, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

// The step is read next to the coins and tokens because the two must move together: a cut that
// pays but leaves the climb where it was, or ends the climb without paying, shows as a mismatch
// between them.
TEST_P(InterruptedCalls, TheClimbsRedeemPaysOnce) {
  Clock::SetUtcTicks(Utc("2025-03-07T10:00:00Z").Ticks());  // a Friday of the climb
  anna = SignIn("anna");
  Give(anna, "coins", 100'000);
  for (int match = 0; match < 5; ++match)
    Play(*this, anna, "Table_AYCW", Format("m{0}", match), kWon);
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "AYCWReward"}})); },
      [&] {
        return Funds(*this, anna, {"coins", "tokens"})
            .Set("step", Call(anna, "Aycw_GetStatus")["status"]["playerData"]["currentStep"]);
      });
}

// A purchase takes two calls. The start runs once, outside the cut, and yields the transaction;
// the completion, which grants the pass, is the call that is cut.
TEST_P(InterruptedCalls, ThePassIsBoughtOnce) {
  Clock::SetUtcTicks(Utc("2025-02-24T10:00:00Z").Ticks());
  anna = SignIn("anna");
  const std::string transaction = Call(anna, "Purchasing_StartPurchase",
                                       Json::Object({{"purchasableId", "seasonPassBundle"},
                                                     {"platform", "android"},
                                                     {"amount", 1},
                                                     {"containerId", ""}}))["transactionId"]
                                      .StringOr("");
  // StringOr turns a missing id into an empty string, so this stops the test before a receipt is
  // made out for no transaction.
  ASSERT_FALSE(transaction.empty());
  // Built once, outside the lambda, so that each attempt sends the same transaction and the same
  // receipt, as a client that tries again would.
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
        // Whether the player has the pass cannot tell one grant from two. The count of the item
        // and the money recorded as spent can: completed twice, the purchase would raise them
        // twice.
        return Funds(*this, anna, {"items.purchasedPaidPass"})
            .Set("pass", Call(anna, "SeasonPass_GetData")["hasPass"])
            .Set("spent", Data(anna, "purchasing.moneySpent"));
      });
}

// Two cuts in a row: first the call that trades cards for a seat, then the one that pays out a
// draw. Between them a loop looks for a draw with something to pay, since the redeem of an empty
// one would prove nothing.
TEST_P(InterruptedCalls, ATombolaSeatTakesItsCardsOnceAndItsDrawPaysOnce) {
  Give(anna, "tombola.tokenCard", 2);
  const Json seat = Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 2}});
  CutAtManyInstants(
      *this, [&] { Call(anna, "Tombola_Play", seat); },
      [&] {
        int64_t seats = 0;
        // The seats are counted in the database itself, not in a reply. The query does not filter
        // by player, which is enough while anna is the one player of this test. The count is
        // written through the captured reference and read as soon as Run returns.
        server.Run(anna->Id(), [&](server::Call& call) {
          seats = call.Db().QueryValue("SELECT COUNT(*) FROM tombola_seats").Int();
        });
        return Funds(*this, anna, {"tombola.tokenCard"}).Set("seats", seats);
      });

  // The draw, once its slot starts, until one pays something to redeem.
  Json match;
  // Each turn takes a seat, moves the clock to the start of its slot, plays again and looks for
  // unredeemed coins. Twenty turns bound the search, and the break leaves `match` holding the draw
  // that paid.
  for (int slot = 0; slot < 20; ++slot) {
    const Json bought = Call(anna, "Tombola_Play", seat);
    // Jump moves the clock by a difference: with a start at 10:05 and the clock at 10:01 it
    // advances four minutes.
    Clock::Jump(Utc(bought["matchData"]["startTime"].AsString().c_str()) - DateTime::UtcNow());
    match = Call(anna, "Tombola_Play", seat)["matchData"];
    if (Call(anna, "Tombola_GetStatus")["unredeemed"]["coins"].IntOr(0) > 0) break;
    // Leaves behind the slot that paid nothing, and replaces the two cards that the next seat
    // takes.
    Clock::Jump(TimeSpan::FromMinutes(5));
    Give(anna, "tombola.tokenCard", 2);
  }
  // A draw is named by its start time, so the redeem has to carry the one from the loop's last
  // reply.
  const Json redeem = Json::Object({{"startTimeAt", match["startTime"]}});
  CutAtManyInstants(
      *this, [&] { Call(anna, "Tombola_Redeem", redeem); },
      [&] {
        return Funds(*this, anna, {"coins", "tokens"})
            .Set("golden", Call(anna, "Tombola_GetStatus")["golden"]);
      });
}

/// Anna's and Bruno's club at war with Carla's, on a Tuesday of the shipped war.
class InterruptedWar : public ClubWarTest {
 public:
  InterruptedWar() : ClubWarTest("2025-03-04T09:30:00Z", "Assedio") {}
  /// Anna's club takes Carla's as its target, and Anna holds what her attacks cost.
  void AimAtCarla(int bombs, int tokens) {
    // A failed ASSERT returns from this helper alone, before the gifts, and the test would run on
    // without a target. That is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(
        Call(anna, "MedievalWar_SetTarget", Json::Object({{"clubTargetId", carlaClub}}))["result"]
            .AsBool());
    Give(anna, "warbomb", bombs);
    Give(anna, "tokens", tokens);
  }
  // The castle's points as anna's status shows them. The team is found by its club id, so the
  // order of the round's teams does not matter.
  Json Castle(const std::string& clubId) {
    const Json status = Call(anna, "MedievalWar_GetStatus")["status"];
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"] == clubId) return team["castleHP"];
    }
    // A club that is not in the round gives null, which cannot be mistaken for a castle brought
    // down to 0.
    return {};
  }
};
INSTANTIATE_TEST_SUITE_P(, InterruptedWar, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

// An attack is two calls, and each is cut on its own: the start against the bombs, tokens and
// coins, then the end of the same match, war-1, against the castle and the points as well. The
// order matters, since the second cut ends the match that the first one started.
TEST_P(InterruptedWar, AnAttackTakesItsBombOnceAndStrikesOnce) {
  ASSERT_NO_FATAL_FAILURE(AimAtCarla(2, 20));
  // Reads the balances anew at each call. The second cut reuses it and adds its own marks to the
  // result.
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
  // Bruno's stock comes first: he is the one who gives, and without tomatoes he would have nothing
  // to donate.
  server.Run(bruno->Id(), [](server::Call& call) { Player(call).Add("ingredients.tomato", 5); });
  // Anna's request is made once, outside the cut, so that there is a single donation for Bruno's
  // calls to meet.
  const Json asked =
      Call(anna, "Donations_Create",
           Json::Object({{"donationType", "ingredientsDonation"},
                         {"data", Json::Object({{"rewardId", "currency.ingredients.tomato"},
                                                {"receiverUserId", anna->Id()}})}}));
  ASSERT_EQ(asked["operationCompleted"], true) << asked.ToString();
  // The id comes from the reply to the request. The same object serves to donate and, in the
  // lambda that checks, to look the donation up.
  const Json donation = Json::Object(
      {{"donationType", "ingredientsDonation"}, {"donationId", asked["donationData"]["id"]}});
  // A gift shows in three places: what anna receives, what Bruno loses and the list of gifts on
  // the donation. Reading all three catches one that was taken but not delivered, or delivered but
  // not recorded. Repeats are switched off here, as for the castle's repair and the fat race's
  // feed; the other cuts keep the default.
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

TEST_P(InterruptedWar, TheFinalChestIsPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(AimAtCarla(10, 50));
  // Three attacks out of ten bombs and fifty tokens, so the stock outlasts them. Each needs an id
  // of its own, war-1 to war-3, and each start has to be accepted, or the chest would rest on
  // fewer wins than intended.
  for (int attack = 1; attack <= 3; ++attack) {
    ASSERT_TRUE(Play(*this, anna, "Table_MW", Format("war-{0}", attack), kWon));
  }
  // Sunday 20:30: the war has ended, and shows until Monday noon.
  Skip(TimeSpan::FromHours(5 * 24 + 11));
  // Confirms the jump of 5 * 24 + 11 = 131 hours from Tuesday 09:30 before anything is cut. Had
  // the war still been open, the redeem below would not be that of its final chest.
  ASSERT_EQ(Call(anna, "MedievalWar_GetStatus")["status"]["warStatus"], Json("Ended"));
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}})); },
      [&] { return Funds(*this, anna, {"coins", "tokens", "warbomb"}); });
}

TEST_P(InterruptedWar, ARepairTakesItsStoneOnceAndMendsOnce) {
  // The bots' attacks take the castle below the threshold of a repair in three days.
  Call(anna, "MedievalWar_GetStatus");
  // From the fixture's Tuesday 09:30 to Friday at the same hour. The look at the status before
  // this opens the round for the club, so that there is a castle to attack meanwhile.
  Skip(TimeSpan::FromDays(3));
  // What a repair takes is flour here, and ten are given so that its cost can be seen in the
  // balance.
  Give(anna, "ingredients.flour", 10);
  CutAtManyInstants(
      *this, [&] { Call(anna, "MedievalWar_RepairDonation"); },
      [&] {
        // The status is fetched once and both marks are taken from it, so the castle's points and
        // its state of repair belong to the same reading.
        const Json status = Call(anna, "MedievalWar_GetStatus")["status"];
        Json castle;
        for (const auto& team : status["round"]["teams"].Items()) {
          if (team["clubId"] == annaClub) castle = team;
        }
        return Funds(*this, anna, {"ingredients.flour"})
            .Set("castle", castle["castleHP"])
            .Set("repair", castle["castleStatus"]);
      },
      /*repeats=*/false);
}

// A rung needs a single win, and is redeemed while the war is still on; the final chest waits for
// its end.
TEST_P(InterruptedWar, ALadderRungIsPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(AimAtCarla(2, 20));
  ASSERT_TRUE(Play(*this, anna, "Table_MW", "war-1", kWon));
  // The same reward name as the final chest: it is the data, with the track and the number of
  // victories, that makes this the redeem of a rung.
  const Json rung = Json::Object({{"reward", "MedievalWarReward"},
                                  {"data", Json::Object({{"type", "FREE"}, {"minVictories", 1}})}});
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", rung); },
      [&] { return Funds(*this, anna, {"coins", "tokens", "warbomb"}); });
}

/// The club of Anna and Bruno in the week's team war against Carla's, from its matchmaking.
class InterruptedTeamWar : public ClubWarTest {
 public:
  InterruptedTeamWar() : ClubWarTest("2025-03-03T12:30:00Z", "Arrembaggio") {}
  // Read from the server at each call, and through anna, for whose club "us" is hers and Bruno's.
  Json Score() { return Call(anna, "TeamWar_GetStatus")["status"]["teamUsScore"]; }
  // Hands over one bomb and five tokens before each start, so no match depends on what the earlier
  // ones left. As in AimAtCarla, a failed ASSERT leaves this function alone, and the tests wrap
  // the call to stop with it.
  void Start(const std::string& matchId) {
    Give(anna, "warbomb", 1);
    Give(anna, "tokens", 5);
    ASSERT_TRUE(Call(anna, "StartMatch", Match("Table_TW", matchId, -1))["Confirm"].AsBool());
  }
};
INSTANTIATE_TEST_SUITE_P(, InterruptedTeamWar, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedTeamWar, AnAttackLoadsItsBallOnceAndTheChestIsPaidOnce) {
  // Both clubs ask for the war at 12:30, during its matchmaking, and two hours later the check
  // below makes sure that they were matched with each other. Paired with another club, the test
  // would say nothing about Carla's.
  Call(anna, "TeamWar_GetStatus");
  Call(carla, "TeamWar_GetStatus");
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Call(anna, "TeamWar_GetStatus")["status"]["teamThem"]["clubId"], Json(carlaClub));
  // One reading serves both cuts. The score tells whether the win was counted twice, the balances
  // whether the chest was paid twice.
  const auto ledger = [&] {
    return Json::Object({{"bombs", Balance(anna, "warbomb")},
                         {"tokens", Balance(anna, "tokens")},
                         {"coins", Balance(anna, "coins")},
                         {"score", Score()}});
  };
  // The start stays outside the cut, so that only the end of the match, which loads the ball, is
  // interrupted.
  ASSERT_NO_FATAL_FAILURE(Start("tw-1"));
  CutAtManyInstants(
      *this, [&] { Call(anna, "EndMatch", Match("Table_TW", "tw-1", kWon)); }, ledger);
  // Two more wins, uninterrupted, bring the club to three before the war closes.
  for (const char* id : {"tw-2", "tw-3"}) {
    ASSERT_NO_FATAL_FAILURE(Start(id));
    Call(anna, "EndMatch", Match("Table_TW", id, kWon));
  }
  // One minute past the close: the same war's entry in MoreRounds puts its end at 12:00 on this
  // day.
  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());  // the war is over
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "TeamWarReward"}})); },
      ledger);
}

// Four payments of one war, in the order in which they open: the free rung, the purchase of the
// paid track, the rung on that track, and, after the close, the losing side's consolation.
TEST_P(InterruptedTeamWar, ARungTheTrackAndTheConsolationAreEachTakenOnce) {
  Call(anna, "TeamWar_GetStatus");
  Call(carla, "TeamWar_GetStatus");
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Call(anna, "TeamWar_GetStatus")["status"]["teamThem"]["clubId"], Json(carlaClub));
  ASSERT_NO_FATAL_FAILURE(Start("tw-1"));
  Call(anna, "EndMatch", Match("Table_TW", "tw-1", kWon));
  // Shared by the three cuts on anna's side. It holds the paid track's own balance too, since the
  // purchase call spends what was given, and the ladder, where the rungs taken are marked.
  const auto ladder = [&] {
    return Funds(*this, anna, {"coins", "tokens", "teamWar.paidTrack"})
        .Set("ladder", Call(anna, "TeamWar_GetStatus")["status"]["intermediatePrizes"]);
  };
  // Both rungs ask for one victory, which tw-1 has won, so they differ in the track alone.
  const auto rung = [](const char* track) {
    return Json::Object({{"reward", "TeamWarReward"},
                         {"data", Json::Object({{"type", track}, {"minVictories", 1}})}});
  };
  CutAtManyInstants(*this, [&] { Call(anna, "RedeemReward", rung("FREE")); }, ladder);
  Give(anna, "teamWar.paidTrack", 1);  // what the store's purchase grants
  // Has to come between the gift above and the redeem of the "IAP" rung below: the call turns the
  // granted item into an open track, and that rung lies on it.
  CutAtManyInstants(*this, [&] { Call(anna, "TeamWar_IntermediatePrizesIAPPurchase"); }, ladder);
  CutAtManyInstants(*this, [&] { Call(anna, "RedeemReward", rung("IAP")); }, ladder);
  // Carla's club lost: her consolation, once.
  Give(carla, "warbomb", 1);
  Give(carla, "tokens", 5);
  ASSERT_TRUE(Call(carla, "StartMatch", Match("Table_TW", "tw-c1", -1))["Confirm"].AsBool());
  // Match writes 11 to 4 for a result of 2 as well, so the score is turned around to fit the
  // defeat.
  Json lost = Match("Table_TW", "tw-c1", 2);
  lost.Edit("matchResult").Set("matchScore", Json::Array({4, 11}));
  Call(carla, "EndMatch", lost);
  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());  // the war is over
  CutAtManyInstants(
      *this,
      [&] { Call(carla, "RedeemReward", Json::Object({{"reward", "TeamWarNotificationReward"}})); },
      [&] {
        // Read as Carla, the one paid. The war has closed by now, so its mark is under the
        // previous war and not in the current status.
        return Funds(*this, carla, {"coins"})
            .Set("war", Call(carla, "TeamWar_GetStatus")["status"]["previousWar"]);
      });
}

/// The club of Anna and Bruno in the week's fat race, on its first day.
class InterruptedFatRace : public ClubWarTest {
 public:
  InterruptedFatRace() : ClubWarTest("2025-03-07T09:30:00Z", "Avanti") {}
};
INSTANTIATE_TEST_SUITE_P(, InterruptedFatRace, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedFatRace, AFeedTakesItsIngredientsOnceAndTheChestIsPaidOnce) {
  // As many tomatoes as the feed below puts in, so a feed that goes through once brings the
  // balance down by the whole gift.
  Give(anna, "ingredients.tomato", 1000);
  CutAtManyInstants(
      *this, [&] { Call(anna, "FatRace_AddResources", Json::Object({{"quantity", 1000}})); },
      [&] {
        return Json::Object({{"tomatoes", Balance(anna, "ingredients.tomato")},
                             {"players", Call(anna, "FatRace_GetStatus")["player"]}});
      },
      /*repeats=*/false);
  Clock::SetUtcTicks(Utc("2025-03-09T22:01:00Z").Ticks());  // the race is over
  // A look after the close, made outside the cut, so that whatever it settles is not mixed with
  // the redeem that is interrupted.
  Call(anna, "FatRace_GetStatus");
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "FatRaceReward"}})); },
      [&] { return Json::Object({{"coins", Balance(anna, "coins")}}); });
}

/// Players of the shipped calendar, each on one event, from the start of a season to the Monday
/// that closes the week of the events after it; the bots of the leagues and divisions score
/// nothing.
class InterruptedRedeems : public CallsTest {
 public:
  // The order matters: the clock is set and the changed configuration written before the base
  // SetUp, so that nothing it starts sees the shipped rounds or another date.
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-02-24T10:00:00Z").Ticks());  // a season's first day
    for (const auto& [path, ladder] :
         {std::pair{"leagues/league_rounds.json", "leagues"},
          std::pair{"competitions/divisions/division_rounds.json", "divisions"}}) {
      Json rounds = Json::Parse(ReadFile(
          JoinPath(ExecutableDirectory(), std::string("../assets/server/config/") + path)));
      // The Edit calls reach into `rounds` itself, so the change lands in the object that is
      // written below. The shipped file is read and left as it is.
      for (Json& tier : rounds.Edit("content").Edit(ladder).EditItems()) {
        // With bots that score nothing, the matches a case wins are enough for first place, and
        // the league's and the division's prizes do not depend on chance.
        tier.Set("botMaxScore", 0);
      }
      // Written under the bare file name: "leagues/league_rounds.json" becomes
      // "league_rounds.json".
      server.WriteConfig(FileName(path), rounds.ToString());
    }
    ServerTest::SetUp();
  }
  /// A match against a bot, won unless the start is refused.
  bool Win(const Ref<TestUser>& user, const std::string& table) {
    // The counter rises before it is used and is shared by all players of a test, so the ids run
    // m1, m2, m3 and two players never play under the same one.
    const std::string matchId = Format("m{0}", ++matches_);
    Json start = Match(table, matchId, -1);
    start.Set("players", Json::Array({user->Id(), "bot_7"}));
    // A refused start ends here without an EndMatch, so a match that never began is not reported
    // as won.
    if (!Call(user, "StartMatch", start)["Confirm"].BoolOr(false)) return false;
    Call(user, "EndMatch", Match(table, matchId, kWon));
    return true;
  }
  /// The round that the division's player scored in, and the tombola's slot that paid.
  std::string roundId;
  // Both are written by a prize's `win` and read by its `request`, the slot by its `ends` too.
  // They hold one value for the whole fixture, so a second case that wrote the same one would
  // overwrite it.
  std::string slot;

 private:
  int matches_ = 0;
};
INSTANTIATE_TEST_SUITE_P(, InterruptedRedeems, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

/// When the round of a prize ends.
std::function<DateTime(InterruptedRedeems&)> At(const char* moment) {
  // The pointer is captured, not the text, so `moment` must outlive the callback, as the string
  // literals passed here do.
  return [moment](InterruptedRedeems&) { return Utc(moment); };
}

std::function<Json(InterruptedRedeems&, const Ref<TestUser>&)> Fixed(const Json& request) {
  // The request is captured by copy, because the callers pass temporaries that are gone once the
  // table is built.
  return [request](InterruptedRedeems&, const Ref<TestUser>&) { return request; };
}

/// A prize that one player of the shipped calendar wins, and redeems with one call.
struct Prize {
  // Used as the trace of a failure, which is how a failing case is told from the others of its
  // loop.
  const char* name;
  /// When the prize is won, and when it is redeemed.
  const char* won;
  // The same as `won` for a prize that can be taken at once, later for one that has to wait. The
  // test that moves the clock around a round's end does not use it and starts from `ends`.
  const char* redeemed;
  // Runs with the clock at `won`. It returns nothing, which lets the callbacks use the ASSERT
  // macros.
  std::function<void(InterruptedRedeems&, const Ref<TestUser>&)> win;
  // The call that redeems. Its request is a function because some requests are known only after
  // the win, such as the division's round or the tombola's slot.
  const char* call;
  std::function<Json(InterruptedRedeems&, const Ref<TestUser>&)> request;
  /// What else than the funds tells that the prize was taken.
  std::function<Json(InterruptedRedeems&, const Ref<TestUser>&)> taken;
  /// For the prize of a round, when the round ends.
  std::function<DateTime(InterruptedRedeems&)> ends;
  /// The table whose wins the round counts.
  const char* table = nullptr;
};

/// The prizes of the events, their rounds and the minigames.
std::vector<Prize> EventPrizes() {
  // Shared by the join, the redeem and the check of the special event. The lambdas capture it by
  // value, since they outlive this function.
  const Json event = Json::Object({{"eventId", "ferragosto_20250303"}});
  return {
      {"the season's first free tier", "2025-02-24T10:00:00Z", "2025-02-24T10:00:00Z",
       [](auto& test, const auto& user) {
         for (int match = 0; match < 4; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "SeasonPass_RedeemPrize", Fixed(Json::Object({{"isFreePass", true}, {"prizeIndex", 0}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "SeasonPass_GetData")["redeemed"];
       },
       At("2025-03-24T00:00:00Z"), "Table_1"},
      {"a scratched ticket", "2025-02-24T10:00:00Z", "2025-02-24T10:00:00Z",
       [](auto& test, const auto& user) {
         // The ticket has to be given and its prizes drawn first; the redeem then takes the one
         // that was scratched.
         test.Give(user, "tickets.game", 1);
         ASSERT_EQ(
             test.Call(user, "Ticket_GetPrizes", Json::Object({{"ticketType", "game"}}))["result"],
             Json(true));
       },
       "Ticket_RedeemPrize",
       Fixed(Json::Object({{"ticketType", "game"}, {"prizeType", "scratch"}})),
       [](auto& test, const auto& user) { return test.Call(user, "Ticket_Query"); }},
      {"a food truck's recipe", "2025-02-24T10:00:00Z", "2025-03-05T13:00:00Z",
       [](auto& test, const auto& user) {
         const Json truck = Json::Object({{"truckId", "pizzeria"}});
         ASSERT_EQ(test.Call(user, "FoodTruck_OpenTruck", truck)["opened"], Json(true));
         // The flour is given after the truck is opened and before the recipe starts, which uses
         // it. The start is on 24 February at 10:00 and the redeem on 5 March at 13:00, so the
         // recipe has nine days and three hours to be done.
         test.Give(user, "ingredients.flour", 1);
         ASSERT_EQ(test.Call(user, "FoodTruck_StartRecipe", truck)["success"], Json(true));
       },
       "FoodTruck_RedeemRecipe", Fixed(Json::Object({{"truckId", "pizzeria"}})),
       [](auto& test, const auto& user) {
         // The truck's next recipe, but for its id, new at each redeem.
         Json recipes = test.Call(user, "FoodTruck_GetStatus")["recipes"];
         for (Json& recipe : recipes.EditItems()) recipe.Remove("_id");
         return recipes;
       }},
      {"the tournament's chest", "2025-03-05T13:00:00Z", "2025-03-05T13:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "coins", 100'000);
         for (int match = 0; match < 8; ++match) {
           // Asked anew before each match, because whether the next one is free changes as the
           // player goes on, and the free ones are played at a table of their own.
           const bool free =
               test.Call(user, "Tournament_GetStatus")["status"]["nextMatchFree"].BoolOr(false);
           ASSERT_TRUE(test.Win(user, free ? "Table_TournamentFree" : "Table_Tournament"));
         }
         // The road's prizes taken, which the close would pay too: the chest alone is owed.
         for (const int rung : {2, 4, 6}) {
           test.Call(
               user, "RedeemReward",
               Json::Object({{"reward", "TournamentReward"},
                             {"data", Json::Object({{"type", "FREE"}, {"minVictories", rung}})}}));
         }
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "TournamentReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "Tournament_GetStatus")["status"]["redeemed"];
       },
       At("2025-03-09T20:00:00Z"), "Table_Tournament"},
      {"the adventure's first milestone", "2025-03-05T13:00:00Z", "2025-03-05T13:00:00Z",
       [](auto& test, const auto& user) { ASSERT_TRUE(test.Win(user, "Table_ADV")); },
       "RedeemReward",
       Fixed(Json::Object(
           {{"reward", "MilestonesReward"},
            {"data", Json::Object({{"milestonesId", "adventure_20250224"}, {"index", 0}})}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "MilestoneStatus_Query",
                          Json::Object({{"milestonesId", "adventure_20250224"}}))["milestone"];
       }},
      {"a special event's place", "2025-03-05T13:00:00Z", "2025-03-08T10:00:00Z",
       [event](auto& test, const auto& user) {
         // The coins come before the join, and the join before the match, which would otherwise
         // not count for the event.
         test.Give(user, "coins", 10'000);
         test.Call(user, "SE_JoinEvent", event);
         ASSERT_TRUE(test.Win(user, "Table_SE"));
       },
       "SE_RedeemPrize", Fixed(event),
       [event](auto& test, const auto& user) {
         return test.Call(user, "SE_GetEvent", event)["eventData"]["userData"]["redeemed"];
       },
       At("2025-03-10T00:00:00Z"), "Table_SE"},
      {"a club's chest", "2025-03-05T13:00:00Z", "2025-03-08T10:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "tokens", 1'000);
         // The club must exist before the matches, since its chest is filled by the wins of its
         // members. An empty id would mean that it was not founded.
         ASSERT_FALSE(test.NewClub(user, Json::Object({{"name", "I Lupi"}})).empty());
         for (int match = 0; match < 5; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "ClubChestReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "ClubChest_GetStatus")["player"]["redeemed"];
       },
       At("2025-03-10T00:00:00Z"), "Table_1"},
      {"the lowest league's first place", "2025-03-05T13:00:00Z", "2025-03-10T00:01:00Z",
       [](auto& test, const auto& user) {
         // More wins than the clubs' players, who share the league's group.
         for (int match = 0; match < 8; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "LeagueReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "League_GetStatusLast")["status"]["result"]["redeemed"];
       },
       At("2025-03-10T00:00:00Z"), "Table_1"},
      {"a division's first place", "2025-03-05T13:00:00Z", "2025-03-10T10:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "tokens", 1'000);
         ASSERT_FALSE(test.NewClub(user, Json::Object({{"name", "I Draghi"}})).empty());
         // More wins than the club of the chest above, in the same round.
         for (int match = 0; match < 6; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
         // Noted while the round is open: the redeem on 10 March names this round, when it is no
         // longer the current one.
         test.roundId =
             test.Call(user, "ClubDivision_GetRoundLeaderboard")["RoundInfo"]["round"].AsString();
       },
       "RedeemReward",
       [](auto& test, const auto&) {
         return Json::Object({{"reward", "ClubDivisionReward"}, {"data", test.roundId}});
       },
       [](auto& test, const auto& user) {
         return test.Call(user, "ClubDivision_GetHistory")["history"];
       },
       At("2025-03-10T00:00:00Z"), "Table_1"},
      {"a dig's first chest", "2025-03-17T10:00:00Z", "2025-03-17T10:00:00Z",
       [](auto& test, const auto& user) {
         // Every cell of the first step's minerals.
         static const std::map<std::string, std::pair<int, int>> kSizes = {{"ruby", {1, 1}},
                                                                           {"sapphire", {2, 1}},
                                                                           {"emerald", {1, 2}},
                                                                           {"amethyst", {2, 2}},
                                                                           {"gold", {2, 3}}};
         const Json status = test.Call(user, "Pickaxe_GetStatus");
         for (const Json& mineral : status["steps"][0]["mineralsPosition"].Items()) {
           // at() throws for a mineral without a size in the table, so a new kind fails loudly and
           // does not leave cells unbroken.
           const auto [width, height] = kSizes.at(mineral["id"].AsString());
           for (int x = 0; x < width; ++x) {
             for (int y = 0; y < height; ++y) {
               // The position is the mineral's lowest corner. Gold, 2 by 3, at (3, 1) gives x 3
               // and 4 with y 1 to 3, six cells in all.
               const Json cell = Json::Object({{"x", mineral["position"]["x"].AsInt() + x},
                                               {"y", mineral["position"]["y"].AsInt() + y}});
               ASSERT_TRUE(test.Call(user, "Pickaxe_BreakBlock", cell)["success"].AsBool());
             }
           }
         }
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "Pickaxe"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "Pickaxe_GetStatus")["steps"][0]["chestRedeemed"];
       },
       At("2025-03-24T00:00:00Z")},
      {"the season's first golden tier", "2025-02-24T10:00:00Z", "2025-02-24T10:00:00Z",
       [](auto& test, const auto& user) {
         // The paid pass is put straight into the player's items, with no purchase, so that the
         // golden tier is open when the four wins reach it.
         test.server.Run(user->Id(),
                         [](server::Call& call) { Player(call).AddItem("purchasedPaidPass"); });
         for (int match = 0; match < 4; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "SeasonPass_RedeemPrize", Fixed(Json::Object({{"isFreePass", false}, {"prizeIndex", 0}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "SeasonPass_GetData")["redeemed"];
       },
       At("2025-03-24T00:00:00Z"), "Table_1"},
      {"the super table's first chest", "2025-03-05T13:00:00Z", "2025-03-05T13:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "coins", 100'000);
         for (int match = 0; match < 3; ++match) ASSERT_TRUE(test.Win(user, "Table_Vegas"));
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "SuperTableMissionReward"}})),
       [](auto& test, const auto& user) { return Json(test.Data(user, "superMission")); },
       At("2025-03-10T00:00:00Z"), "Table_Vegas"},
  };
}

/// The rounds of the climb, the tombola and the club wars, whose prizes the calls above cut on
/// their own.
std::vector<Prize> MoreRounds() {
  // Returns the new club's id, empty on failure, so callers can both check it and tell their club
  // from others. The tokens are given before the club is founded. The callbacks capture this
  // lambda by value because they run after MoreRounds has returned.
  const auto club = [](InterruptedRedeems& test, const Ref<TestUser>& user, const char* name) {
    test.Give(user, "tokens", 1'000);
    return test.NewClub(user, Json::Object({{"name", name}}));
  };
  // The player's "I Pirati" and the rival's "I Corsari" at war, past the war's matchmaking.
  const auto pirates = [club](InterruptedRedeems& test, const Ref<TestUser>& user,
                              const Ref<TestUser>& rival) {
    // An ASSERT that fails here leaves this lambda alone, so the callers ask HasFatalFailure
    // before they go on.
    ASSERT_FALSE(club(test, rival, "I Corsari").empty());
    ASSERT_FALSE(club(test, user, "I Pirati").empty());
    // Both clubs look at the war at 12:30, while it is matching, and the clock then goes to 14:30,
    // when their match can begin.
    test.Call(user, "TeamWar_GetStatus");
    test.Call(rival, "TeamWar_GetStatus");
    Clock::SetUtcTicks(Utc("2025-03-03T14:30:00Z").Ticks());
  };
  return {
      {"the climb's insurance", "2025-03-07T10:00:00Z", "2025-03-07T10:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "coins", 100'000);
         for (int match = 0; match < 5; ++match) ASSERT_TRUE(test.Win(user, "Table_AYCW"));
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "AYCWReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "Aycw_GetStatus")["status"]["playerData"];
       },
       At("2025-03-10T12:00:00Z"), "Table_AYCW"},
      {"a tombola's draw", "2025-03-05T13:00:00Z", "2025-03-05T13:00:00Z",
       [](auto& test, const auto& user) {
         const Json seat = Json::Object({{"cardType", "tombola_tokenCard"}, {"quantity", 2}});
         for (int slot = 0; slot < 20; ++slot) {
           test.Give(user, "tombola.tokenCard", 2);
           // Overwritten at each try, so on the return below it holds the slot that paid, which
           // `request` and `ends` read later.
           test.slot = test.Call(user, "Tombola_Play", seat)["matchData"]["startTime"].AsString();
           Clock::SetUtcTicks(Utc(test.slot.c_str()).Ticks());
           test.Call(user, "Tombola_Play", seat);
           if (test.Call(user, "Tombola_GetStatus")["unredeemed"]["coins"].IntOr(0) > 0) return;
           Clock::Jump(TimeSpan::FromMinutes(5));
         }
         // Reached when twenty slots went by without a payment. The case would otherwise go on
         // with nothing to redeem.
         FAIL() << "no draw paid";
       },
       "Tombola_Redeem",
       [](auto& test, const auto&) { return Json::Object({{"startTimeAt", test.slot}}); },
       [](auto& test, const auto& user) { return test.Call(user, "Tombola_GetStatus"); },
       [](InterruptedRedeems& test) { return Utc(test.slot.c_str()); }},
      {"a medieval war's chest", "2025-03-04T09:30:00Z", "2025-03-04T09:30:00Z",
       [club](auto& test, const auto& user) {
         const std::string own = club(test, user, "I Cavalieri");
         std::string rival;
         const Json status = test.Call(user, "MedievalWar_GetStatus")["status"];
         for (const auto& team : status["round"]["teams"].Items()) {
           // Takes a team of the round other than the player's own; with several, the last one
           // stays. Which club it is does not matter, as long as it can be a target.
           if (team["clubId"].AsString() != own) rival = team["clubId"].AsString();
         }
         ASSERT_TRUE(test.Call(user, "MedievalWar_SetTarget",
                               Json::Object({{"clubTargetId", rival}}))["result"]
                         .BoolOr(false))
             << status.ToString();
         test.Give(user, "warbomb", 10);
         test.Give(user, "tokens", 50);
         for (int match = 0; match < 3; ++match) ASSERT_TRUE(test.Win(user, "Table_MW"));
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "MedievalWarReward"}})),
       [](auto& test, const auto& user) { return test.Call(user, "MedievalWar_GetStatus"); },
       At("2025-03-10T12:00:00Z")},
      {"a team war's chest", "2025-03-03T12:30:00Z", "2025-03-03T12:30:00Z",
       [pirates](auto& test, const auto& user) {
         // Against a club that does not fight back.
         const auto rival = test.SignIn("rival");
         pirates(test, user, rival);
         // Without this, a club that could not be founded would go on into matches of a war that
         // does not exist.
         if (testing::Test::HasFatalFailure()) return;
         test.Call(user, "TeamWar_GetStatus");
         for (int match = 0; match < 3; ++match) {
           test.Give(user, "warbomb", 1);
           test.Give(user, "tokens", 5);
           ASSERT_TRUE(test.Win(user, "Table_TW"));
         }
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "TeamWarReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "TeamWar_GetStatus")["status"]["previousWar"];
       },
       At("2025-03-05T12:00:00Z")},
      {"a team war's consolation", "2025-03-03T12:30:00Z", "2025-03-03T12:30:00Z",
       [pirates](auto& test, const auto& user) {
         // Against a club that wins the war with a ball, where the player's loses a match.
         const auto rival = test.SignIn("rival");
         pirates(test, user, rival);
         if (testing::Test::HasFatalFailure()) return;
         for (const auto& each : {user, rival}) {
           test.Call(each, "TeamWar_GetStatus");
           test.Give(each, "warbomb", 1);
           test.Give(each, "tokens", 5);
         }
         // The rival's win decides the war: the player's side ends with a lost match, and so is
         // owed the consolation and not the chest.
         ASSERT_TRUE(test.Win(rival, "Table_TW"));
         // Written out by hand because Win always ends a match as won. The start carries the same
         // two players that Win would send.
         Json start = Match("Table_TW", "lost", -1);
         start.Set("players", Json::Array({user->Id(), "bot_7"}));
         ASSERT_TRUE(test.Call(user, "StartMatch", start)["Confirm"].BoolOr(false));
         Json lost = Match("Table_TW", "lost", 2);
         lost.Edit("matchResult").Set("matchScore", Json::Array({4, 11}));
         test.Call(user, "EndMatch", lost);
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "TeamWarNotificationReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "TeamWar_GetStatus")["status"]["previousWar"];
       },
       At("2025-03-05T12:00:00Z")},
      {"a fat race's chest", "2025-03-07T09:30:00Z", "2025-03-07T09:30:00Z",
       [club](auto& test, const auto& user) {
         ASSERT_FALSE(club(test, user, "I Golosi").empty());
         test.Call(user, "FatRace_GetStatus");
         // The tomatoes must be there before the feed of the same quantity, which is what earns
         // the club its chest.
         test.Give(user, "ingredients.tomato", 1000);
         test.Call(user, "FatRace_AddResources", Json::Object({{"quantity", 1000}}));
       },
       "RedeemReward", Fixed(Json::Object({{"reward", "FatRaceReward"}})),
       [](auto& test, const auto& user) { return test.Call(user, "FatRace_GetStatus")["player"]; },
       At("2025-03-10T00:00:00Z")},
  };
}

// All the players share one server, each on a case of its own, and the clock runs through the
// calendar once. A case is won at one moment and redeemed at the same or a later one, with other
// players' cases in between.
TEST_P(InterruptedRedeems, EveryEventsPrizeIsPaidOnceWhereverTheServerDies) {
  const std::vector<Prize> cases = EventPrizes();
  const auto redeem = [&](const auto& each, const Ref<TestUser>& user) {
    SCOPED_TRACE(each.name);
    Clock::SetUtcTicks(Utc(each.redeemed).Ticks());
    // What a look at the event's page settles first, such as a closed round, is settled.
    each.taken(*this, user);
    // The request is built inside the lambda, at each attempt, from what the win left in the
    // fixture.
    CutAtManyInstants(
        *this, [&] { Call(user, each.call, each.request(*this, user)); },
        [&] {
          return Funds(*this, user, {"coins", "tokens", "cup.tournament"})
              .Set("taken", each.taken(*this, user));
        });
  };
  // In the calendar's order: each is won, and redeemed at once or once its round is over.
  struct Moment {
    // One step of the calendar. The index names the case and its player, and the flag tells the
    // redeem from the win.
    DateTime at;
    int index;
    bool redeems;
  };
  std::vector<Moment> timeline;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    timeline.push_back({Utc(cases[i].won), i, false});
    timeline.push_back({Utc(cases[i].redeemed), i, true});
  }
  // Of one moment, the cases in their order, each won before it is redeemed.
  std::ranges::sort(timeline, {}, [](const Moment& moment) {
    // False sorts before true, so at one instant a case is won before it is redeemed. Cases 0 and
    // 1, both at 10:00 on 24 February, run as win 0, redeem 0, win 1, redeem 1.
    return std::tuple(moment.at.Ticks(), moment.index, moment.redeems);
  });
  // Filled when a case is won and read when it is redeemed. The sort guarantees that the win comes
  // first, so the lookup finds a player who has signed in.
  std::map<int, Ref<TestUser>> players;
  for (const Moment& moment : timeline) {
    const auto& each = cases[moment.index];
    if (moment.redeems) {
      redeem(each, players[moment.index]);
      continue;
    }
    SCOPED_TRACE(each.name);
    Clock::SetUtcTicks(moment.at.Ticks());
    players[moment.index] = SignIn(Format("player{0}", moment.index));
    each.win(*this, players[moment.index]);
  }
}

// However the clock goes around a round's end, its prize is paid, once: from an hour before the
// end, a week on, a day back, to an hour after it, a day back into the round, whose table is
// played again, and a week on.
TEST_P(InterruptedRedeems, EveryRoundsPrizeIsPaidOnceWhereverTheClockGoesAroundItsEnd) {
  std::vector<Prize> rounds = EventPrizes();
  std::ranges::move(MoreRounds(), std::back_inserter(rounds));
  // Each round from the same start, alone on the server.
  server.KeepData();
  int players = 0;
  for (const Prize& each : rounds) {
    // Prizes without a round, such as the scratched ticket or the food truck's recipe, have no end
    // for the clock to go around.
    if (!each.ends) continue;
    SCOPED_TRACE(each.name);
    server.RestoreData();
    server.Start();
    Clock::SetUtcTicks(Utc(each.won).Ticks());
    const auto user = SignIn(Format("player{0}", ++players));
    each.win(*this, user);
    // Asked after the win, because the end of the tombola's round is the slot that the win found.
    const DateTime end = each.ends(*this);
    // Balances alone, without the mark of `taken`: what counts here is how often the player is
    // paid, and not by which call.
    const auto funds = [&] { return Funds(*this, user, {"coins", "tokens", "cup.tournament"}); };
    // A call may well be refused, for example before the round ends. The exception must not end
    // the case, since the later hours still have to be tried.
    const auto tried = [](const std::function<void()>& call) {
      try {
        call();
      } catch (const std::exception&) {
        // Refused: the funds tell what it did.
      }
    };
    // Taken after the win, so that the gifts and the cost of the matches are not counted as
    // payments.
    Json held = funds();
    std::string paid;
    // Hours from the round's end, not from the step before: -1, then 167 (a week on), 143 (a day
    // back), 1, -23 (a day back, inside the round again) and 145 (a week on from there).
    for (const int hours : {-1, 7 * 24 - 1, 6 * 24 - 1, 1, -23, 6 * 24 + 1}) {
      Clock::SetUtcTicks((end + TimeSpan::FromHours(hours)).Ticks());
      // Notes any change of the funds since the last look, with the call that made it, such as " a
      // redeem at 167h;", and makes the new funds the ones to compare with. A change is therefore
      // counted once.
      const auto count = [&](const char* by) {
        if (funds() == held) return;
        paid += Format(" {0} at {1}h;", by, hours);
        held = funds();
      };
      // Looking comes before redeeming, and is counted apart, because a look at the event may
      // itself close the round and pay.
      tried([&] { each.taken(*this, user); });
      count("a look");
      // Back inside the round, its table is played again, which could earn the prize anew. Rounds
      // without a table are not played again.
      if (hours == -23 && each.table) {
        tried([&] {
          for (int match = 0; match < 3; ++match) Win(user, each.table);
        });
        // The matches cost and win coins or tokens themselves, so the comparison starts afresh
        // after them.
        held = funds();
      }
      tried([&] { Call(user, each.call, each.request(*this, user)); });
      count("a redeem");
    }
    // Each payment left one semicolon. None means the prize was lost and two that it was paid
    // twice, and the message lists when. EXPECT lets the remaining rounds run after a failure.
    EXPECT_EQ(std::ranges::count(paid, ';'), 1) << "paid" << paid;
  }
}

}  // namespace
}  // namespace tresk::server
