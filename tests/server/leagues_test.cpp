/*
 * Drives a test server through weekly league rounds and checks who earns points, how groups fill,
 * and how a round's end moves and pays players. A typical test signs players in, plays whole
 * matches by remote calls, moves the shared clock past a Monday midnight, then reads boards,
 * status, stored data and balances. That clock decides which round is current, so the order of
 * clock changes, matches and redemptions matters throughout. A separate test needs no server and
 * checks that pictures named by the shipped league bundles exist on disk.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// Sent as the "result" of EndMatch; Play sends a score of 11 to 4 with a win and 4 to 11 with a
// loss.
constexpr int kWon = 1, kLost = 2;
constexpr int kAsyncJoinEvent = 15001, kQuickNotifications = 12000;

// The path is taken from the executable's folder, so the working directory of the test run does
// not matter.
std::string Shipped(const std::string& path) {
  return ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/" + path));
}

// Each call parses the file anew, so a caller may edit the result without touching the shipped
// configuration or another test's copy.
Json ShippedRounds() { return Json::Parse(Shipped("config/leagues/league_rounds.json")); }

/// Each picture that a bundle's description names, in its nested records too; not its colours
/// nor the keys of its texts.
void ExpectPicturesOf(const std::string& bundle, const Json& names) {
  for (const auto& [key, value] : names.Members()) {
    if (value.IsObject()) ExpectPicturesOf(bundle, value);
    // A value that is not a string gives the empty default, so a nested record, already walked by
    // the call above, is skipped here along with numbers and empty names.
    const std::string name = value.StringOr("");
    if (name.empty() || name.starts_with("#") || key.ends_with("Key")) continue;
    EXPECT_TRUE(FileExists(JoinPath(ExecutableDirectory(),
                                    "../assets/server/bundles/" + bundle + "/" + name + ".svg")))
        << bundle << " " << key;
  }
}

TEST(LeagueBundles, HoldEveryPictureThatTheLaddersLeaguesName) {
  const Json ladder = Json::Parse(Shipped("config/leagues/league.json"))["content"]["leagues"];
  // Leagues are numbered 0 to 7; tests below rely on 7 being the top and on 8 being refused.
  ASSERT_EQ(ladder.Count(), 8);
  for (const Json& league : ladder.Items()) {
    for (const char* set : {"baseUI", "fullUI"}) {
      const std::string bundle = league[set].AsString();
      const auto description =
          Json::TryParse(Shipped("bundles/" + bundle + "/" + bundle + ".json"));
      // This must stop the test, not just record a failure, because the next lines dereference the
      // result.
      ASSERT_TRUE(description.HasValue()) << bundle;
      // An empty description would otherwise pass, having named no picture to look for.
      EXPECT_GT(description->Count(), 0) << bundle;
      ExpectPicturesOf(bundle, *description);
    }
  }
}

/// The shipped leagues, from a Wednesday of the round "league_20250303".
class Leagues : public ServerTest {
 public:
  void SetUp() override {
    // The clock is set before the base set-up, so whatever that starts already sees the Wednesday
    // and not the real date.
    Clock::SetUtcTicks(Utc("2025-03-05T10:00:00Z").Ticks());
    ServerTest::SetUp();
  }

  /// Bots that score nothing in the leagues given, and everything else in the others.
  void BotsScoreNothingIn(std::initializer_list<int> leagues) {
    Json rounds = ShippedRounds();
    for (Json& tier : rounds.Edit("content").Edit("leagues").EditItems()) {
      // With 0 for the bots, one paid win is enough for rank 1; with a maximum of 1'000'000, the
      // tests expect a player with one win to come 30th.
      const bool idle = std::ranges::find(leagues, tier["league"].AsInt()) != leagues.end();
      tier.Set("botMaxScore", idle ? 0 : 1'000'000);
    }
    server.WriteConfig("league_rounds.json", rounds.ToString());
    // The restart makes the server start from the rewritten file. Tests call this first, before
    // anyone signs in.
    server.Stop();
    server.Start();
  }

  // A signed-in player with coins for matches and tokens for boosters, put straight into the given
  // league by writing its number as text, without climbing the ladder.
  Ref<TestUser> Newcomer(const std::string& name, int league = 0) {
    auto user = SignIn(name);
    server.Run(user->Id(), [&](Call& call) {
      Player player(call);
      player.Add("coins", 100'000);
      player.Add("tokens", 500);
      player.SetData("league", ToText(league));
    });
    return user;
  }

  /// A whole match against bots, and the coins that its end paid.
  int64_t Play(const Ref<TestUser>& user, const std::string& table, int result = kWon,
               const std::string& invite = "") {
    // The counter is shared by all players of a test, so no two matches carry the same id.
    const std::string matchId = Format("m{0}", ++matches_);
    const Json start =
        Rpc(user, "StartMatch",
            Json::Object({{"matchConfigKey", table}, {"matchId", matchId}}).ToString());
    EXPECT_TRUE(start["Confirm"].BoolOr(false)) << table;
    // Read between start and end, so that a change of coins made by StartMatch stays out of the
    // result.
    const int64_t coins = Balance(user, "coins");
    Rpc(user, "EndMatch",
        Json::Object({{"matchConfigKey", table},
                      {"matchId", matchId},
                      {"inviteUserId", invite},
                      {"matchResult",
                       Json::Object({{"result", result},
                                     {"teamId", 0},
                                     {"matchScore", result == kWon ? Json::Array({11, 4})
                                                                   : Json::Array({4, 11})}})}})
            .ToString());
    return Balance(user, "coins") - coins;
  }

  Json Board(const Ref<TestUser>& user, bool previous = false) {
    return Rpc(user, "League_GetLeaderboard", Json::Object({{"previous", previous}}).ToString());
  }
  Json OwnRow(const Ref<TestUser>& user, bool previous = false) {
    // The board is a named local so that it outlives the loop; before C++23, a temporary inside a
    // range-for's initializer can be gone before the body runs.
    const Json board = Board(user, previous);
    for (const Json& row : board["leaderboard"].Items()) {
      if (row["userId"] == Json(user->Id())) return row;
    }
    // A null value means that the player has no row; callers test it with IsNull or read a default
    // of 0 from it.
    return {};
  }
  Json Status(const Ref<TestUser>& user) { return Rpc(user, "League_GetStatusLast", "{}"); }
  Json Redeem(const Ref<TestUser>& user) {
    return Rpc(user, "RedeemReward", R"({"reward": "LeagueReward"})");
  }
  /// The last "NewLeagueRounds" pushed to the player.
  Json Hint(const Ref<TestUser>& user) {
    // Steps first to let a push still under way arrive. Only the newest push is searched, so an
    // older hint is not found once another push of this kind has followed it.
    Step(2);
    const auto pushed = user->Notified(kQuickNotifications);
    if (pushed.IsEmpty()) return {};
    for (const Json& each : pushed.Last()["notifications"].Items()) {
      if (each["type"] == Json("NewLeagueRounds")) return each["notification"];
    }
    return {};
  }
  /// To a minute past midnight of a later Monday, when the next call closes the round.
  void ToNextRound(int weeks = 1) {
    // Counted from a fixed date, not from the current clock: 1 gives March 10, 3 gives March 24
    // and 4 gives March 31. A test that has set the clock back can therefore call it again.
    Clock::SetUtcTicks((Utc("2025-03-10T00:01:00Z") + TimeSpan::FromDays(7 * (weeks - 1))).Ticks());
    Step(2);
  }

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Leagues);

// Each case takes a new player, since a counted win would fill the board for the cases after it. A
// loss, a table outside the leagues and a match with an invited friend must each leave the board
// empty.
TEST_P(Leagues, OnlyWinsAtTablesOfTheLeaguesCount) {
  const struct {
    const char* table;
    int result;
    const char* invite;
    bool counts;
  } cases[] = {
      {"Table_1", kWon, "", true},   {"Table_2", kWon, "", true},
      {"Table_1", kLost, "", false}, {"Table_0", kWon, "", false},
      {"TableT_2", kWon, "", false}, {"Table_1", kWon, "a-friend", false},
  };
  int player = 0;
  for (const auto& each : cases) {
    const auto user = Newcomer(Format("player{0}", ++player));
    const int64_t paid = Play(user, each.table, each.result, each.invite);
    const Json board = Board(user);
    EXPECT_EQ(board["leaderboard"].Count(), each.counts ? 30 : 0) << each.table;
    // Points are the coins that the win paid, so the payment measured by Play is also the expected
    // score.
    EXPECT_EQ(OwnRow(user)["score"].Int64Or(0), each.counts ? paid : 0) << each.table;
    EXPECT_EQ(Hint(user)["count"].IntOr(0), each.counts ? 1 : 0) << each.table;
  }
}

TEST_P(Leagues, TheFirstPointsJoinAGroupOfThirtyThatBotsFillAndThatOthersShare) {
  const auto anna = Newcomer("anna"), bruno = Newcomer("bruno"), carla = Newcomer("carla", 3);
  const int64_t paid = Play(anna, "Table_1");
  Play(anna, "Table_1");

  const Json board = Board(anna);
  const Json& rows = board["leaderboard"];
  ASSERT_EQ(rows.Count(), 30);
  int bots = 0;
  for (int i = 0; i < rows.Count(); ++i) {
    EXPECT_EQ(rows[i]["rank"], Json(i + 1));
    if (i > 0) EXPECT_LE(rows[i]["score"].AsInt64(), rows[i - 1]["score"].AsInt64());
    bots += rows[i]["userId"].AsString().starts_with("server-") ? 1 : 0;
    EXPECT_EQ(rows[i]["user"]["id"], rows[i]["userId"]);
    EXPECT_EQ(rows[i]["prizes"].Count() > 0, i < 3);
    // The lowest league demotes nobody, so ranks 6 to 30 have status 0 and not a negative one.
    EXPECT_EQ(rows[i]["promotionStatus"], Json(i < 5 ? 1 : 0)) << "none below the lowest";
  }
  EXPECT_EQ(bots, 29);
  EXPECT_EQ(rows[0]["prize"], Json::Parse(R"({"type": "Coins", "value": 1000})"));
  // Two wins at the same table, each paying the same, add up in one row.
  EXPECT_EQ(OwnRow(anna)["score"], Json(2 * paid));
  // The round runs from Monday to Monday. The rank to demote from is 31, one past the last of the
  // 30 rows, which fits a demoted count of 0; -1 stands for no league below.
  EXPECT_EQ(board["roundInfo"], Json::Parse(R"({"active": {"start": "2025-03-03T00:00:00.0000000Z",
                                       "end": "2025-03-10T00:00:00.0000000Z"},
                            "league": 0, "prevLeague": -1, "nextLeague": 1, "promoted": 5,
                            "demoted": 0, "minRankToDemote": 31, "prizesCount": 3})"));
  // The hint carries its data as text that is itself JSON, hence the second parse.
  const Json hint = Json::Parse(Hint(anna)["data"].AsString());
  EXPECT_EQ(hint["rank"], OwnRow(anna)["rank"]);

  // Bruno, of the same league, joins Anna's group in place of its last bot; Carla another league's.
  Play(bruno, "Table_1");
  Play(carla, "Table_1");
  const Json shared = Board(bruno)["leaderboard"];
  EXPECT_EQ(shared.Count(), 30);
  EXPECT_FALSE(OwnRow(bruno).IsNull());
  // Both players must get the same rows, so nothing in a row may depend on who asks.
  EXPECT_EQ(Board(anna)["leaderboard"], shared);
  EXPECT_EQ(Board(carla)["roundInfo"]["league"], Json(3));
  const Json carlas = Board(carla);
  for (const Json& row : carlas["leaderboard"].Items()) {
    EXPECT_NE(row["userId"], Json(anna->Id()));
  }

  // The bots' scores grow through the week, the same for everyone who asks.
  const auto botScores = [&] {
    int64_t sum = 0;
    const Json board = Board(anna);
    for (const Json& row : board["leaderboard"].Items()) {
      if (row["userId"].AsString().starts_with("server-")) sum += row["score"].AsInt64();
    }
    return sum;
  };
  const int64_t wednesday = botScores();
  // Three days lead from Wednesday to Saturday, still inside the round; past Monday the board
  // would belong to a new one.
  Clock::Jump(TimeSpan::FromDays(3));
  EXPECT_GT(botScores(), wednesday);
}

// One player for each outcome, each alone with bots in a league of their own, so that no result
// affects another. All of them play one win, and the bots' scores decide whether it brings rank 1
// or 30.
TEST_P(Leagues, TheEndOfARoundMovesEachPlayerOncePaysTheBestAndUsesTheBoostersUp) {
  BotsScoreNothingIn({0, 7});
  const struct {
    const char* name;
    int league;
    const char* booster;
    // The step added to the league: 1 up, 0 stay, -1 down. The top league gives 0 even for rank 1,
    // as there is none above.
    int promotion;
    const char* reason;
    int rank;
    int64_t coins;
    int badges;  // the championship badges on the profile
  } cases[] = {
      {"first of the lowest", 0, "", 1, "score", 1, 1000, 0},
      {"kept by the guarantee", 1, "league_guarantee", 0, "booster", 30, 0, 0},
      {"promoted by the booster", 2, "league_promotion", 1, "booster", 30, 0, 0},
      {"last", 3, "", -1, "score", 30, 0, 0},
      {"first of the top", 7, "", 0, "score", 1, 17000, 1},
  };
  List<Ref<TestUser>> users;
  for (const auto& each : cases) {
    users.Add(Newcomer(each.name, each.league));
    // An empty name means no booster. It is bought before the round ends, since the closing is
    // what uses it up.
    if (*each.booster) EXPECT_TRUE(Buy(users.Last(), each.booster)) << each.name;
    Play(users.Last(), "Table_1");
  }
  ToNextRound(3);  // a jump of three weeks closes the round once

  for (int i = 0; i < users.Count(); ++i) {
    const auto& each = cases[i];
    const auto& user = users[i];
    const Json status = Status(user);
    const Json& result = status["status"]["result"];
    // The id joins the round, the league and the group's number, as in "league_20250303_2_1" for
    // league 2; the number is 1 because each league has a single group here.
    EXPECT_EQ(status["status"]["instanceId"], Json(Format("league_20250303_{0}_1", each.league)));
    EXPECT_TRUE(status["status"]["processed"].AsBool());
    EXPECT_EQ(status["startTime"], Json("2025-03-03T00:00:00.0000000Z"));
    EXPECT_EQ(result["promotion"], Json(each.promotion)) << each.name;
    EXPECT_EQ(result["reason"], Json(each.reason)) << each.name;
    EXPECT_EQ(result["rank"], Json(each.rank)) << each.name;
    // For the player who came last, 3 + -1 gives "2"; for the one with the guarantee, 1 + 0 leaves
    // "1".
    EXPECT_EQ(Data(user, "league"), ToText(each.league + each.promotion)) << each.name;
    EXPECT_EQ(Data(user, "scudetti"), ToText(each.badges)) << each.name;
    EXPECT_EQ(Balance(user, "leagueGuarantee") + Balance(user, "leaguePromotion"), 0) << each.name;
    ASSERT_TRUE(StepUntil([&] { return user->Notified(kAsyncJoinEvent).Count() == 1; }));
    EXPECT_EQ(user->Notified(kAsyncJoinEvent)[0],
              Json::Parse(R"({"eventType": "league", "asyncJoinConfig": "league"})"));
    EXPECT_EQ(
        StatusOf(user->client->RpcAsync(user->session, "AsyncMatchmaking_JoinEvent", "league")),
        200)
        << "the configuration that the game joins is listed";
    EXPECT_EQ(Hint(user)["count"], Json(0));

    // Read before the first redemption, so the difference below covers both attempts and would
    // show a second payment.
    const int64_t coins = Balance(user, "coins");
    EXPECT_EQ(result["redeemable"].AsBool(), each.coins > 0);
    const Json redeemed = Redeem(user);
    EXPECT_EQ(redeemed["Redeemed"].AsBool(), each.coins > 0) << each.name;
    EXPECT_FALSE(Redeem(user)["Redeemed"].AsBool()) << "once";
    EXPECT_EQ(Balance(user, "coins") - coins, each.coins) << each.name;
    EXPECT_EQ(Status(user)["status"]["result"]["redeemed"].AsBool(), each.coins > 0);
    EXPECT_EQ(OwnRow(user, true)["rank"], Json(each.rank)) << "the last round's board";
    EXPECT_EQ(Board(user)["leaderboard"].Count(), 0) << "no points in the new round";
  }
  // Over a minute more of running must bring no second closing, which would push the event again.
  StepSeconds(61);
  EXPECT_EQ(users[0]->Notified(kAsyncJoinEvent).Count(), 1) << "the round closed once";

  // The clock a day back into the round that closed, and a week on: it stays closed, a win counts
  // in no round of the past, and nobody is paid again.
  const auto& first = users[0];
  Clock::SetUtcTicks(Utc("2025-03-09T10:00:00Z").Ticks());
  Play(first, "Table_1");
  EXPECT_FALSE(Redeem(first)["Redeemed"].AsBool());
  // Read after the match, because a win pays coins of its own that are no league prize.
  const int64_t coins = Balance(first, "coins");
  ToNextRound(4);
  EXPECT_FALSE(Redeem(first)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(first, "coins"), coins) << "paid once";
  // The player began in league 0 and was promoted once; a second closing of the old round could
  // have moved them further.
  EXPECT_EQ(Data(first, "league"), "1") << "moved once";
  EXPECT_EQ(Data(users.Last(), "scudetti"), "1") << "one badge for one round";
}

TEST_P(Leagues, ChampionsAreTheBestOfALeaguesLastClosedRoundOverAllItsGroups) {
  const auto anna = Newcomer("anna");
  EXPECT_EQ(Rpc(anna, "League_GetChampions", R"({"league": 0})"),
            Json::Parse(R"({"participants": 0, "leaderboard": []})"));
  // 32 players overfill one group of 30, so the last two open a second, which bots complete: 2
  // groups of 30 make the 60 participants. Anna plays no match and is not among them.
  for (int i = 0; i < 32; ++i) Play(Newcomer(Format("player{0}", i)), "Table_1");
  ToNextRound();
  const Json champions = Rpc(anna, "League_GetChampions", R"({"league": 0})");
  EXPECT_EQ(champions["participants"], Json(60)) << "two groups";
  ASSERT_EQ(champions["leaderboard"].Count(), 10);
  for (int i = 1; i < 10; ++i) {
    EXPECT_EQ(champions["leaderboard"][i]["rank"], Json(i + 1));
    EXPECT_LE(champions["leaderboard"][i]["score"].AsInt64(),
              champions["leaderboard"][i - 1]["score"].AsInt64());
  }
  // Nobody played in league 1, so it has no closed group to count.
  EXPECT_EQ(Rpc(anna, "League_GetChampions", R"({"league": 1})")["participants"], Json(0));
}

// Covers malformed requests, a second booster, a prize claimed by another player or twice, and a
// clock set back. Bots of league 0 score nothing, so that Anna's single win surely takes the first
// prize.
TEST_P(Leagues, RefuseWhatAHostileClientAsksAndPayNoOneTwice) {
  BotsScoreNothingIn({0});
  const auto anna = Newcomer("anna"), bruno = Newcomer("bruno");
  const struct {
    const char* id;
    const char* payload;
  } refused[] = {
      {"League_GetLeaderboard", R"({"previous": "yes"})"},
      {"League_GetLeaderboard", R"({"previous": 1})"},
      {"League_GetChampions", R"({"league": 8})"},
      {"League_GetChampions", R"({"league": -1})"},
      {"League_GetChampions", R"({"league": "1"})"},
      {"League_GetChampions", R"({"league": 1.5})"},
      {"League_GetChampions", R"({})"},
  };
  for (const auto& each : refused) {
    // Wrong types, a fraction, a missing league and numbers just outside 0 to 7 must all be
    // answered as a bad request, not rounded or replaced by a default.
    EXPECT_EQ(StatusOf(anna->client->RpcAsync(anna->session, each.id, each.payload)), 400)
        << each.id << " " << each.payload;
  }

  // Before any round: nothing to redeem, and times that read.
  const Json before = Status(anna);
  EXPECT_EQ(before["status"]["instanceId"], Json(""));
  EXPECT_FALSE(before["status"]["processed"].AsBool());
  EXPECT_TRUE(DateTime::TryParse(before["startTime"].AsString()).HasValue());
  EXPECT_TRUE(DateTime::TryParse(before["endTime"].AsString()).HasValue());
  EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool());

  // One booster at a time, of either kind; the tokens go once.
  const int64_t tokens = Balance(anna, "tokens");
  EXPECT_TRUE(Buy(anna, "league_guarantee"));
  EXPECT_FALSE(Buy(anna, "league_guarantee"));
  EXPECT_FALSE(Buy(anna, "league_promotion"));
  // The difference spans all three attempts, so 40 shows that the two refused ones cost nothing.
  EXPECT_EQ(tokens - Balance(anna, "tokens"), 40);
  EXPECT_EQ(Balance(anna, "leagueGuarantee"), 1);

  // Anna's prize is hers alone, and is paid once.
  Play(anna, "Table_1");
  ToNextRound();
  const int64_t brunos = Balance(bruno, "coins");
  EXPECT_FALSE(Redeem(bruno)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(bruno, "coins"), brunos);
  // Taken after the round has closed, which shows that the prize comes with the redemption and not
  // with the closing.
  const int64_t coins = Balance(anna, "coins");
  EXPECT_TRUE(Redeem(anna)["Redeemed"].AsBool());
  EXPECT_FALSE(Redeem(anna)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins") - coins, 1000);
  // The guarantee is spent even though Anna came first and did not need it.
  EXPECT_EQ(Balance(anna, "leagueGuarantee"), 0) << "used up";
  EXPECT_TRUE(Buy(anna, "league_promotion")) << "the next round's";

  // The clock set back into the closed round finds it closed.
  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());
  Play(anna, "Table_1");
  EXPECT_EQ(Board(anna)["leaderboard"].Count(), 0);
  // Still the league reached by the one promotion from 0; neither the late win nor the clock's
  // return moves her again.
  EXPECT_EQ(Data(anna, "league"), "1");
}

}  // namespace
}  // namespace tresk::server
