#include <gmock/gmock.h>

#include <algorithm>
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

constexpr int kWon = 1;

Json Match(const std::string& table, const std::string& matchId, int result) {
  Json matchResult = Json::Object({{"result", result}});
  if (result >= 0) matchResult.Set("teamId", 0).Set("matchScore", Json::Array({11, 4}));
  return Json::Object(
      {{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", matchResult}});
}

/// The player's balances of `currencies`.
Json Funds(ServerTest& test, const Ref<TestUser>& user,
           std::initializer_list<const char*> currencies) {
  Json funds = Json::Object();
  for (const char* currency : currencies) funds.Set(currency, test.Balance(user, currency));
  return funds;
}

/// A match of the player's at `table`, ended with `result`; false when its start is refused.
bool Play(ServerTest& test, const Ref<TestUser>& user, const std::string& table,
          const std::string& matchId, int result) {
  const Json start = test.Rpc(user, "StartMatch", Match(table, matchId, -1).ToString());
  test.Rpc(user, "EndMatch", Match(table, matchId, result).ToString());
  return start["Confirm"].BoolOr(false);
}

/// Calls made with a request of JSON.
class CallsTest : public ServerTest {
 public:
  Json Call(const Ref<TestUser>& user, const std::string& id, const Json& request = {}) {
    return Rpc(user, id, request.IsNull() ? "{}" : request.ToString());
  }
};

/// One player on the shipped configuration, at a moment of its week.
class InterruptedCalls : public CallsTest {
 public:
  void SetUp() override {
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna");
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
  for (int match = 0; match < 5; ++match)
    Play(*this, anna, "Table_AYCW", Format("m{0}", match), kWon);
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "AYCWReward"}})); },
      [&] {
        return Funds(*this, anna, {"coins", "tokens"})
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
        return Funds(*this, anna, {"items.purchasedPaidPass"})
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
        return Funds(*this, anna, {"tombola.tokenCard"}).Set("seats", seats);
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
    ASSERT_TRUE(
        Call(anna, "MedievalWar_SetTarget", Json::Object({{"clubTargetId", carlaClub}}))["result"]
            .AsBool());
    Give(anna, "warbomb", bombs);
    Give(anna, "tokens", tokens);
  }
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
  ASSERT_NO_FATAL_FAILURE(AimAtCarla(2, 20));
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

TEST_P(InterruptedWar, TheFinalChestIsPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(AimAtCarla(10, 50));
  for (int attack = 1; attack <= 3; ++attack) {
    ASSERT_TRUE(Play(*this, anna, "Table_MW", Format("war-{0}", attack), kWon));
  }
  // Sunday 20:30: the war has ended, and shows until Monday noon.
  Skip(TimeSpan::FromHours(5 * 24 + 11));
  ASSERT_EQ(Call(anna, "MedievalWar_GetStatus")["status"]["warStatus"], Json("Ended"));
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}})); },
      [&] { return Funds(*this, anna, {"coins", "tokens", "warbomb"}); });
}

TEST_P(InterruptedWar, ARepairTakesItsStoneOnceAndMendsOnce) {
  // The bots' attacks take the castle below the threshold of a repair in three days.
  Call(anna, "MedievalWar_GetStatus");
  Skip(TimeSpan::FromDays(3));
  Give(anna, "ingredients.flour", 10);
  CutAtManyInstants(
      *this, [&] { Call(anna, "MedievalWar_RepairDonation"); },
      [&] {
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

/// The club of Anna and Bruno in the week's team war against Carla's, from its matchmaking.
class InterruptedTeamWar : public ClubWarTest {
 public:
  InterruptedTeamWar() : ClubWarTest("2025-03-03T12:30:00Z", "Arrembaggio") {}
  Json Score() { return Call(anna, "TeamWar_GetStatus")["status"]["teamUsScore"]; }
  void Start(const std::string& matchId) {
    Give(anna, "warbomb", 1);
    Give(anna, "tokens", 5);
    ASSERT_TRUE(Call(anna, "StartMatch", Match("Table_TW", matchId, -1))["Confirm"].AsBool());
  }
};
INSTANTIATE_TEST_SUITE_P(, InterruptedTeamWar, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedTeamWar, AnAttackLoadsItsBallOnceAndTheChestIsPaidOnce) {
  Call(anna, "TeamWar_GetStatus");
  Call(carla, "TeamWar_GetStatus");
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Call(anna, "TeamWar_GetStatus")["status"]["teamThem"]["clubId"], Json(carlaClub));
  const auto ledger = [&] {
    return Json::Object({{"bombs", Balance(anna, "warbomb")},
                         {"tokens", Balance(anna, "tokens")},
                         {"coins", Balance(anna, "coins")},
                         {"score", Score()}});
  };
  ASSERT_NO_FATAL_FAILURE(Start("tw-1"));
  CutAtManyInstants(
      *this, [&] { Call(anna, "EndMatch", Match("Table_TW", "tw-1", kWon)); }, ledger);
  for (const char* id : {"tw-2", "tw-3"}) {
    ASSERT_NO_FATAL_FAILURE(Start(id));
    Call(anna, "EndMatch", Match("Table_TW", id, kWon));
  }
  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());  // the war is over
  CutAtManyInstants(
      *this, [&] { Call(anna, "RedeemReward", Json::Object({{"reward", "TeamWarReward"}})); },
      ledger);
}

/// The club of Anna and Bruno in the week's fat race, on its first day.
class InterruptedFatRace : public ClubWarTest {
 public:
  InterruptedFatRace() : ClubWarTest("2025-03-07T09:30:00Z", "Avanti") {}
};
INSTANTIATE_TEST_SUITE_P(, InterruptedFatRace, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedFatRace, AFeedTakesItsIngredientsOnceAndTheChestIsPaidOnce) {
  Give(anna, "ingredients.tomato", 1000);
  CutAtManyInstants(
      *this, [&] { Call(anna, "FatRace_AddResources", Json::Object({{"quantity", 1000}})); },
      [&] {
        return Json::Object({{"tomatoes", Balance(anna, "ingredients.tomato")},
                             {"players", Call(anna, "FatRace_GetStatus")["player"]}});
      },
      /*repeats=*/false);
  Clock::SetUtcTicks(Utc("2025-03-09T22:01:00Z").Ticks());  // the race is over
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
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-02-24T10:00:00Z").Ticks());  // a season's first day
    for (const auto& [path, ladder] :
         {std::pair{"leagues/league_rounds.json", "leagues"},
          std::pair{"competitions/divisions/division_rounds.json", "divisions"}}) {
      Json rounds = Json::Parse(ReadFile(
          JoinPath(ExecutableDirectory(), std::string("../assets/server/config/") + path)));
      for (Json& tier : rounds.Edit("content").Edit(ladder).EditItems()) {
        tier.Set("botMaxScore", 0);
      }
      server.WriteConfig(FileName(path), rounds.ToString());
    }
    ServerTest::SetUp();
  }
  /// A match against a bot, won unless the start is refused.
  bool Win(const Ref<TestUser>& user, const std::string& table) {
    const std::string matchId = Format("m{0}", ++matches_);
    Json start = Match(table, matchId, -1);
    start.Set("players", Json::Array({user->Id(), "bot_7"}));
    if (!Call(user, "StartMatch", start)["Confirm"].BoolOr(false)) return false;
    Call(user, "EndMatch", Match(table, matchId, kWon));
    return true;
  }
  /// The round that the division's player scored in.
  std::string roundId;

 private:
  int matches_ = 0;
};
INSTANTIATE_TEST_SUITE_P(, InterruptedRedeems, testing::Values(TransportKind::Direct),
                         testing::PrintToStringParamName());

TEST_P(InterruptedRedeems, EveryEventsPrizeIsPaidOnceWhereverTheServerDies) {
  const Json event = Json::Object({{"eventId", "ferragosto_20250303"}});
  const auto fixed = [](const Json& request) {
    return [request](InterruptedRedeems&, const Ref<TestUser>&) { return request; };
  };
  const struct {
    const char* name;
    /// When the prize is won, and when it is redeemed.
    const char* won;
    const char* redeemed;
    std::function<void(InterruptedRedeems&, const Ref<TestUser>&)> win;
    const char* call;
    std::function<Json(InterruptedRedeems&, const Ref<TestUser>&)> request;
    /// What else than the funds tells that the prize was taken.
    std::function<Json(InterruptedRedeems&, const Ref<TestUser>&)> taken;
  } cases[] = {
      {"the season's first free tier", "2025-02-24T10:00:00Z", "2025-02-24T10:00:00Z",
       [](auto& test, const auto& user) {
         for (int match = 0; match < 4; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "SeasonPass_RedeemPrize", fixed(Json::Object({{"isFreePass", true}, {"prizeIndex", 0}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "SeasonPass_GetData")["redeemed"];
       }},
      {"a scratched ticket", "2025-02-24T10:00:00Z", "2025-02-24T10:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "tickets.game", 1);
         ASSERT_EQ(
             test.Call(user, "Ticket_GetPrizes", Json::Object({{"ticketType", "game"}}))["result"],
             Json(true));
       },
       "Ticket_RedeemPrize",
       fixed(Json::Object({{"ticketType", "game"}, {"prizeType", "scratch"}})),
       [](auto& test, const auto& user) { return test.Call(user, "Ticket_Query"); }},
      {"a food truck's recipe", "2025-02-24T10:00:00Z", "2025-03-05T13:00:00Z",
       [](auto& test, const auto& user) {
         const Json truck = Json::Object({{"truckId", "pizzeria"}});
         ASSERT_EQ(test.Call(user, "FoodTruck_OpenTruck", truck)["opened"], Json(true));
         test.Give(user, "ingredients.flour", 1);
         ASSERT_EQ(test.Call(user, "FoodTruck_StartRecipe", truck)["success"], Json(true));
       },
       "FoodTruck_RedeemRecipe", fixed(Json::Object({{"truckId", "pizzeria"}})),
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
           const bool free =
               test.Call(user, "Tournament_GetStatus")["status"]["nextMatchFree"].BoolOr(false);
           ASSERT_TRUE(test.Win(user, free ? "Table_TournamentFree" : "Table_Tournament"));
         }
       },
       "RedeemReward", fixed(Json::Object({{"reward", "TournamentReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "Tournament_GetStatus")["status"]["redeemed"];
       }},
      {"a special event's place", "2025-03-05T13:00:00Z", "2025-03-08T10:00:00Z",
       [&](auto& test, const auto& user) {
         test.Give(user, "coins", 10'000);
         test.Call(user, "SE_JoinEvent", event);
         ASSERT_TRUE(test.Win(user, "Table_SE"));
       },
       "SE_RedeemPrize", fixed(event),
       [&](auto& test, const auto& user) {
         return test.Call(user, "SE_GetEvent", event)["eventData"]["userData"]["redeemed"];
       }},
      {"a club's chest", "2025-03-05T13:00:00Z", "2025-03-08T10:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "tokens", 1'000);
         ASSERT_FALSE(test.NewClub(user, Json::Object({{"name", "I Lupi"}})).empty());
         for (int match = 0; match < 5; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "RedeemReward", fixed(Json::Object({{"reward", "ClubChestReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "ClubChest_GetStatus")["player"]["redeemed"];
       }},
      {"the lowest league's first place", "2025-03-05T13:00:00Z", "2025-03-10T00:01:00Z",
       [](auto& test, const auto& user) {
         // More wins than the clubs' players, who share the league's group.
         for (int match = 0; match < 8; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
       },
       "RedeemReward", fixed(Json::Object({{"reward", "LeagueReward"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "League_GetStatusLast")["status"]["result"]["redeemed"];
       }},
      {"a division's first place", "2025-03-05T13:00:00Z", "2025-03-10T10:00:00Z",
       [](auto& test, const auto& user) {
         test.Give(user, "tokens", 1'000);
         ASSERT_FALSE(test.NewClub(user, Json::Object({{"name", "I Draghi"}})).empty());
         // More wins than the club of the chest above, in the same round.
         for (int match = 0; match < 6; ++match) ASSERT_TRUE(test.Win(user, "Table_1"));
         test.roundId =
             test.Call(user, "ClubDivision_GetRoundLeaderboard")["RoundInfo"]["round"].AsString();
       },
       "RedeemReward",
       [](auto& test, const auto&) {
         return Json::Object({{"reward", "ClubDivisionReward"}, {"data", test.roundId}});
       },
       [](auto& test, const auto& user) {
         return test.Call(user, "ClubDivision_GetHistory")["history"];
       }},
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
           const auto [width, height] = kSizes.at(mineral["id"].AsString());
           for (int x = 0; x < width; ++x) {
             for (int y = 0; y < height; ++y) {
               const Json cell = Json::Object({{"x", mineral["position"]["x"].AsInt() + x},
                                               {"y", mineral["position"]["y"].AsInt() + y}});
               ASSERT_TRUE(test.Call(user, "Pickaxe_BreakBlock", cell)["success"].AsBool());
             }
           }
         }
       },
       "RedeemReward", fixed(Json::Object({{"reward", "Pickaxe"}})),
       [](auto& test, const auto& user) {
         return test.Call(user, "Pickaxe_GetStatus")["steps"][0]["chestRedeemed"];
       }},
  };
  const auto redeem = [&](const auto& each, const Ref<TestUser>& user) {
    SCOPED_TRACE(each.name);
    Clock::SetUtcTicks(Utc(each.redeemed).Ticks());
    // What a look at the event's page settles first, such as a closed round, is settled.
    each.taken(*this, user);
    CutAtManyInstants(
        *this, [&] { Call(user, each.call, each.request(*this, user)); },
        [&] {
          return Funds(*this, user, {"coins", "tokens", "cup.tournament"})
              .Set("taken", each.taken(*this, user));
        });
  };
  // In the calendar's order: each is won, and redeemed at once or once its round is over.
  struct Moment {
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
    return std::tuple(moment.at.Ticks(), moment.index, moment.redeems);
  });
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

}  // namespace
}  // namespace tresk::server
