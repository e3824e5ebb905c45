/*
 * Follows the weekly division rounds of clubs from a match's points to the close, the promotion
 * and the chest. The fixture sets the clock to a fixed Tuesday, writes the round configuration and
 * puts two of three players in one club. Tests play whole matches through StartMatch and EndMatch,
 * move the clock with At, and read the result through the same calls the game makes. The clock
 * decides which round is current, so the order of matches, jumps and reads matters in each test.
 * Most of them silence the bots, which makes ranks and scores exact; the last fixture keeps the
 * bots as shipped.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "server/clubs/club_store.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// The codes sent as the match's result; they do not run in order of merit, as a loss is the
// highest.
constexpr int kWon = 1, kDraw = 0, kLost = 2;
constexpr int kAsyncJoinEvent = 15001;

/// The shipped rounds, whose bots score nothing unless a test keeps them as they ship.
std::string Rounds(bool weakBots) {
  // The path starts from the executable, not the working directory, so the tests read the same
  // file wherever they are run from.
  Json rounds = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(),
                        "../assets/server/config/competitions/divisions/division_rounds.json")));
  if (weakBots) {
    // With every bot at zero, a single win worth 10 is enough to put the club first.
    for (Json& tier : rounds.Edit("content").Edit("divisions").EditItems())
      tier.Set("botMaxScore", 0);
  }
  return rounds.ToString();
}

/// anna and bruno in one club of the lowest division, and carla without a club, on a Tuesday.
class Divisions : public ServerTest {
 public:
  // The clock and the configuration are set here, before SetUp signs anyone in, so the club is
  // founded within the round that began on Monday, 3 March.
  explicit Divisions(bool weakBots = true) {
    Clock::SetUtcTicks(Utc("2025-03-04T10:00:00Z").Ticks());
    server.WriteConfig("division_rounds.json", Rounds(weakBots));
  }

  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
    Give(anna, "tokens", 100);
    Give(anna, "coins", 100'000);
    clubId = NewClub(anna, Json::Object({{"name", "I Lupi"}}));
    ASSERT_FALSE(clubId.empty());
    JoinClub(bruno, clubId);
  }

  /// The clock at that moment, with everyone signed in again.
  void At(const char* moment) {
    // The clock moves first, so the new sessions belong to the new time. The user handles are
    // replaced: a test that needs an earlier socket must keep its own copy. The moment may also
    // lie in the past.
    Clock::SetUtcTicks(Utc(moment).Ticks());
    anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  }

  // Writes the level straight to the store, in place of weeks of promotions. The level is the
  // number of the division: 0 is division0 and 4 is the championship, division4.
  void SetLevel(int level) {
    server.Run(anna->Id(), [&](Call& call) {
      ClubStore store(call);
      auto club = *store.Find(clubId);
      club.level = level;
      store.Save(club);
    });
  }

  Json Start(const Ref<TestUser>& user, const std::string& table, const std::string& matchId,
             const Json& extra = Json::Object()) {
    Json request = Json::Object({{"matchConfigKey", table}, {"matchId", matchId}});
    // The extra members are set after the usual two, so a test can add a table multiplier to an
    // otherwise ordinary request.
    for (const auto& [key, value] : extra.Members()) request.Set(key, value);
    return Rpc(user, "StartMatch", request.ToString());
  }
  /// A whole match against bots; its answer at the end.
  Json Play(const Ref<TestUser>& user, int result, const std::string& table = "Table_1",
            const Json& extra = Json::Object()) {
    // Each match gets a new id, so two matches in one test are never taken for the same one.
    const std::string matchId = Format("m{0}", ++matches_);
    const Json started = Start(user, table, matchId, extra);
    // A start that is not confirmed ends here and returns its own answer, which is not that of a
    // finished match.
    if (!started["Confirm"].AsBool()) return started;
    // The score must agree with the result. The player is team 0, whose points come first, so a
    // win is 11 to 4 and a loss 4 to 11.
    const Json scores = result == kWon    ? Json::Array({11, 4})
                        : result == kLost ? Json::Array({4, 11})
                                          : Json::Array({6, 6});
    return Rpc(
        user, "EndMatch",
        Json::Object({{"matchConfigKey", table},
                      {"matchId", matchId},
                      {"matchResult",
                       Json::Object({{"result", result}, {"teamId", 0}, {"matchScore", scores}})}})
            .ToString());
  }

  // An empty id asks for the current round. Asking also enters the club in it, so even this read
  // can leave a round in the history.
  Json Round(const Ref<TestUser>& user, const std::string& roundId = "") {
    return Rpc(user, "ClubDivision_GetRoundLeaderboard",
               Json::Object({{"roundId", roundId}}).ToString());
  }
  Json Players(const Ref<TestUser>& user) {
    return Rpc(user, "ClubDivision_GetClubPlayersLeaderboard", R"({"roundId": ""})");
  }
  // Gives an empty value when the club is not on the board, so a comparison with a score then
  // fails.
  Json ClubRow(const Json& round) {
    for (const Json& row : round["Leaderboard"].Items()) {
      if (row["team"]["id"] == Json(clubId)) return row;
    }
    return {};
  }
  // The round's id travels in the data field, and the answer's Redeemed tells whether anything was
  // paid.
  Json Redeem(const Ref<TestUser>& user, const std::string& roundId) {
    return Rpc(user, "RedeemReward",
               Json::Object({{"reward", "ClubDivisionReward"}, {"data", roundId}}).ToString());
  }
  // This overload hides the base's StatusOf, which takes a running call, so the base's one has to
  // be named in full.
  int StatusOf(const Ref<TestUser>& user, const std::string& id, const std::string& payload) {
    return ServerTest::StatusOf(user->client->RpcAsync(user->session, id, payload));
  }

  Ref<TestUser> anna, bruno, carla;
  std::string clubId;

 private:
  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Divisions);

TEST_P(Divisions, AMembersMatchesScoreForTheClubAmongItsBots) {
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(10));
  const Json round = Round(bruno);
  ASSERT_EQ(round["Leaderboard"].Count(), 10) << "nine bot clubs fill the round";
  EXPECT_EQ(ClubRow(round)["score"], Json(10));
  EXPECT_EQ(ClubRow(round)["team"]["name"], Json("I Lupi"));
  EXPECT_EQ(round["RoundInfo"]["division"], Json("division0"));
  // bruno belongs to the club but has not scored yet, so he is not a participant.
  EXPECT_EQ(round["RoundInfo"]["participants"], Json::Array({anna->Id()}));
  EXPECT_EQ(round["RoundInfo"]["active"]["start"], Json("2025-03-03T00:00:00.0000000Z"));

  // A win is worth 10, a draw 4 and a loss 1 before any booster.
  EXPECT_EQ(Play(anna, kDraw)["divisionPoints"], Json(4));
  EXPECT_EQ(Play(bruno, kLost)["divisionPoints"], Json(1));
  server.Run(bruno->Id(), [](Call& call) { Player(call).AddItem("items.boosterDivisionX2"); });
  EXPECT_EQ(Play(bruno, kWon)["divisionPoints"], Json(20)) << "the booster doubles";

  const Json players = Players(anna)["leaderboard"];
  ASSERT_EQ(players.Count(), 2);
  EXPECT_EQ(players[0]["userId"], Json(bruno->Id()));
  // bruno has 1 for the loss and 20 for the doubled win, and anna 10 and 4. The club's row is
  // their sum, 35.
  EXPECT_EQ(players[0]["score"], Json(21));
  EXPECT_EQ(players[1]["score"], Json(14));
  EXPECT_EQ(ClubRow(Round(anna))["score"], Json(35));

  EXPECT_TRUE(Play(carla, kWon)["divisionPoints"].IsNull()) << "no club, no points";
  EXPECT_EQ(Round(carla)["Leaderboard"].Count(), 0) << "an empty answer, not a refusal";
  EXPECT_EQ(Players(carla)["leaderboard"].Count(), 0);
}

TEST_P(Divisions, TheGlobalChampionsRankAllPlayersOrFriendsByDivisionPoints) {
  Play(anna, kWon);
  Play(bruno, kWon);
  Play(bruno, kDraw);
  // The friendship is made from both sides before the friends' board is read.
  Await(carla->client->Request(carla->session, "AddFriends",
                               Json::Object({{"ids", Json::Array({anna->Id()})}})));
  Await(anna->client->Request(anna->session, "AddFriends",
                              Json::Object({{"ids", Json::Array({carla->Id()})}})));
  // Turns each row into rank, name, score and whether the user's record came with it. Missing
  // numbers become 0 and -1, values that no expected row has in those places.
  const auto board = [&](const Ref<TestUser>& user, bool friendsOnly) {
    List<std::string> rows;
    const Json answer = Rpc(user, "Leaderboard_GetGlobalChampionsLeaderboard",
                            Json::Object({{"friendsOnly", friendsOnly}}).ToString());
    for (const Json& row : answer["leaderboard"].Items()) {
      const std::string id = row["userId"].AsString();
      const std::string who = id == anna->Id()    ? "anna"
                              : id == bruno->Id() ? "bruno"
                              : id == carla->Id() ? "carla"
                                                  : id;
      rows.Add(Format("{0} {1} {2} {3}", row["rank"].Int64Or(0), who, row["score"].Int64Or(-1),
                      row["user"]["id"] == Json(id) ? "badge" : "none"));
    }
    return rows;
  };
  EXPECT_EQ(board(carla, false), (List<std::string>{"1 bruno 14 badge", "2 anna 10 badge"}))
      << "only players who scored";
  EXPECT_EQ(board(carla, true), (List<std::string>{"1 anna 10 badge", "2 carla 0 badge"}))
      << "the caller and the friends";
  // bruno has no friends, so he stands alone on his own board, still first.
  EXPECT_EQ(board(bruno, true), (List<std::string>{"1 bruno 14 badge"}));

  const auto position = [&](const Ref<TestUser>& user) {
    const Json answer = Rpc(user, "Leaderboard_GetGlobalChampionsLeaderboardPosition", "{}");
    return List<int64_t>{answer["rank"].Int64Or(0), answer["score"].Int64Or(-1)};
  };
  EXPECT_EQ(position(bruno), (List<int64_t>{1, 14}));
  EXPECT_EQ(position(anna), (List<int64_t>{2, 10}));
  // carla has not scored and is missing from the global board, yet her own position is given,
  // after all who scored.
  EXPECT_EQ(position(carla), (List<int64_t>{3, 0}));
  EXPECT_EQ(StatusOf(anna, "Leaderboard_GetGlobalChampionsLeaderboard", R"({"friendsOnly": "1"})"),
            400);
}

TEST_P(Divisions, ABoughtBoosterMultipliesForItsDayAndThenEnds) {
  const auto tokens = [&] {
    int64_t left = 0;
    server.Run(anna->Id(), [&](Call& call) { left = Player(call).Balance("tokens"); });
    return left;
  };
  Give(anna, "tokens", 200);
  const int64_t before = tokens();
  EXPECT_TRUE(Buy(anna, "division_booster_x2"));
  // The double booster costs 60 tokens.
  EXPECT_EQ(tokens(), before - 60);
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(20));
  EXPECT_TRUE(Buy(anna, "division_booster_x3"));
  // Both boosters are held now, and they do not multiply each other, which would give 60.
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(30)) << "the triple wins over the double";
  At("2025-03-05T11:00:00Z");  // a day and an hour later
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(10)) << "both have run out";
}

TEST_P(Divisions, ATripleBoosterBoughtAloneHoldsTheDoubleItemThatTellsTheGameABoosterRuns) {
  Give(anna, "tokens", 200);
  ASSERT_TRUE(Buy(anna, "division_booster_x3"));
  // Returns the count together with the expiry, so comparing two results checks that both items
  // end at the same moment.
  const auto held = [&](const char* item) {
    std::pair<int, DateTime> kept;
    server.Run(anna->Id(), [&](Call& call) {
      const Player player(call);
      kept = {player.ItemCount(item), player.LastExpiration(item)};
    });
    return kept;
  };
  const auto triple = held("items.boosterDivisionX3");
  EXPECT_EQ(triple.first, 1);
  EXPECT_EQ(held("items.boosterDivisionX2"), triple) << "the double item ends with the triple";
  // The double item held beside the triple must not lower the points to 20 or raise them to 60.
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(30));
  At("2025-03-05T11:00:00Z");
  EXPECT_EQ(held("items.boosterDivisionX2").first, 0);
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(10));
}

TEST_P(Divisions, ABoosterBoughtWhileOneRunsLengthensIt) {
  Give(anna, "tokens", 200);
  ASSERT_TRUE(Buy(anna, "division_booster_x2"));
  // Six hours into the first day. The second day is added to the end of the first, so the booster
  // runs to 10:00 on 6 March.
  At("2025-03-04T16:00:00Z");
  ASSERT_TRUE(Buy(anna, "division_booster_x2"));
  const auto held = [&] {
    int count = 0;
    server.Run(anna->Id(),
               [&](Call& call) { count = Player(call).ItemCount("items.boosterDivisionX2"); });
    return count;
  };
  EXPECT_EQ(held(), 1) << "one booster, whose countdown shows all the time bought";
  // Counted from its own purchase, the second booster would have ended at 16:00, so the doubled
  // points here come from the added day.
  At("2025-03-05T20:00:00Z");  // past a day from either purchase
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(20)) << "the second day runs on";
  // Half an hour after the two days that started at 10:00 on 4 March.
  At("2025-03-06T10:30:00Z");
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"], Json(10)) << "two days, and no more";
}

TEST_P(Divisions, TheRoundClosesOnceMovesTheClubAndPaysEachScorerOnce) {
  Play(anna, kWon);
  const std::string roundId = Round(anna)["RoundInfo"]["round"].AsString();
  // The next sign-in replaces bruno, and the push may go to the socket he has now, so this handle
  // is kept for the wait below.
  const auto brunoBefore = bruno;
  At("2025-03-10T10:00:00Z");  // the next Monday
  const Json history = Rpc(bruno, "ClubDivision_GetHistory")["history"];
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history[0]["round"], Json(roundId));
  EXPECT_EQ(history[0]["leaderboardEntry"]["rank"], Json(1));
  EXPECT_EQ(history[0]["leaderboardEntry"]["promotionStatus"], Json(1));
  // The chest is for those who scored, so bruno is not listed although his club came first.
  EXPECT_EQ(history[0]["rewardedPlayers"], Json::Array({anna->Id()}));
  EXPECT_EQ(Data(anna, "club.level"), "1") << "promoted";
  // The minute's timer may close it before the new sockets are open.
  ASSERT_TRUE(StepUntil([&] {
    return !bruno->Notified(kAsyncJoinEvent).IsEmpty() ||
           !brunoBefore->Notified(kAsyncJoinEvent).IsEmpty();
  }));

  const Json round = Round(anna);
  EXPECT_EQ(round["RoundInfo"]["division"], Json("division1"));
  EXPECT_NE(round["RoundInfo"]["round"], Json(roundId));
  // The closed round can still be read by its id, while the empty id would now give the new one.
  EXPECT_EQ(ClubRow(Round(anna, roundId))["score"], Json(10)) << "the old round by its id";

  const int64_t coins = Balance(anna, "coins"), tokens = Balance(anna, "tokens");
  const Json redeemed = Redeem(anna, roundId);
  EXPECT_TRUE(redeemed["Redeemed"].AsBool());
  // The first place pays 600 coins and 5 tokens. The second redeem must answer false and leave the
  // balance alone.
  EXPECT_EQ(Balance(anna, "coins") - coins, 600);
  EXPECT_EQ(Balance(anna, "tokens") - tokens, 5);
  EXPECT_FALSE(Redeem(anna, roundId)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins") - coins, 600);
  const int64_t brunos = Balance(bruno, "coins");
  EXPECT_FALSE(Redeem(bruno, roundId)["Redeemed"].AsBool()) << "no points, no chest";
  EXPECT_EQ(Balance(bruno, "coins"), brunos);

  const Json champions =
      Rpc(carla, "ClubDivision_GetChampionsLeaderboard", R"({"division": "division0"})");
  EXPECT_EQ(champions["Leaderboard"][0]["team"]["id"], Json(clubId));
  // Its places are the division's, across its groups: no group's promotion or relegation lines.
  EXPECT_EQ(champions["RoundInfo"]["promoted"], Json(0));
  EXPECT_EQ(champions["RoundInfo"]["demoted"], Json(0));
  // A day back into the closed round: a win counts in it no more, and it pays nobody again.
  At("2025-03-09T10:00:00Z");
  Play(anna, kWon);
  EXPECT_EQ(ClubRow(Round(anna, roundId))["score"], Json(10));
  EXPECT_FALSE(Redeem(anna, roundId)["Redeemed"].AsBool());
  const int64_t before = Balance(anna, "coins");
  At("2025-04-10T10:00:00Z");
  // The rounds of the weeks in between, which nobody looked at, leave no entry.
  EXPECT_EQ(Rpc(anna, "ClubDivision_GetHistory")["history"].Count(), 2)
      << "the round looked at in the second week closes too, once, after a jump";
  EXPECT_FALSE(Redeem(anna, roundId)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), before);
}

// A club that has only looked at its round stands in it with no points: no place there shows it a
// way up, and the close leaves it in its division.
TEST_P(Divisions, AClubThatScoredNothingIsShownNoWayUpAndStaysAtTheClose) {
  // Reading the round is what enters the club in it; no match is played. The silent bots have no
  // points either, so its place alone could look like a promotion.
  const Json row = ClubRow(Round(anna));
  ASSERT_EQ(row["score"], Json(0));
  EXPECT_EQ(row["promotionStatus"], Json(0)) << row.ToString();
  At("2025-03-10T10:00:00Z");  // the next Monday
  const Json history = Rpc(anna, "ClubDivision_GetHistory")["history"];
  ASSERT_EQ(history.Count(), 1);
  EXPECT_EQ(history[0]["leaderboardEntry"]["promotionStatus"], Json(0));
  EXPECT_EQ(Data(anna, "club.level"), "0") << "not promoted";
}

TEST_P(Divisions, AWinOfDivisionACountsOnTheProfileOfEachOfItsScorersOnce) {
  SetLevel(3);  // Division A
  Play(anna, kWon);
  At("2025-03-10T10:00:00Z");
  // A second week passes without a match, so a win counted again at a later close would show as 2.
  At("2025-03-17T10:00:00Z");  // and a week on
  const auto divisionAWon = [&](const Ref<TestUser>& user) {
    // carla, who is outside the club, asks for the profile, so the count is checked as other
    // players see it.
    return Rpc(carla, "TreskUser_Get",
               Json::Object({{"targetUserId", user->Id()}}).ToString())["profile"]["divisionAWon"];
  };
  EXPECT_EQ(divisionAWon(anna), Json(1));
  EXPECT_EQ(divisionAWon(bruno), Json(0)) << "a member who did not score";
  EXPECT_EQ(Data(anna, "divisionAWon"), "1");
}

TEST_P(Divisions, TheRoundsNewsIsDueToAPlayerWhoseClockIsASecondBehind) {
  // The game's clock is set by a web date, to the second: it may run that much behind the server's.
  const auto dueTo = [&](const Ref<TestUser>& user, const char* type, const char* now) {
    const Json answer = Rpc(user, "OpenApp", "{}");
    for (const Json& hook : answer["notificationsHooks"].Items()) {
      if (hook["type"].StringOr("") != type) continue;
      const Json& notification = hook["notification"];
      // The news must be scheduled at least a second before the given time; a schedule equal to
      // the server's present would fail. The first hook of the type decides.
      return notification["count"].AsInt() > 0 &&
             Utc(notification["scheduled"].AsString().c_str()) <=
                 Utc(now) - TimeSpan::FromSeconds(1);
    }
    return false;
  };
  Play(anna, kWon);
  // The half second makes the server's time differ from a clock that knows whole seconds.
  At("2025-03-05T10:00:00.5Z");
  EXPECT_TRUE(dueTo(bruno, "TeamDivisions", "2025-03-05T10:00:00.5Z")) << "the club's place";
  At("2025-03-10T10:00:00.5Z");
  // anna scored and bruno did not, and the end of the round is news to both.
  for (const auto& member : {anna, bruno}) {
    EXPECT_TRUE(dueTo(member, "DivisionRoundOver", "2025-03-10T10:00:00.5Z")) << member->Id();
  }
}

// anna scores in one round and then stays away while her club plays the next: the news of both
// waits for her, the earlier round's first, with its chest, and each goes once it is acknowledged.
TEST_P(Divisions, AMemberAwayForTwoRoundsIsToldOfThemInTheOrderTheyWerePlayed) {
  // Gives the id of the round the news is about, or an empty string when nothing is waiting. The
  // notification's data is itself JSON text, so it is parsed a second time.
  const auto roundOver = [&](const Ref<TestUser>& user) {
    const Json answer = Rpc(user, "OpenApp", "{}");
    for (const Json& hook : answer["notificationsHooks"].Items()) {
      if (hook["type"].StringOr("") != "DivisionRoundOver") continue;
      if (hook["notification"]["count"].AsInt() <= 0) return std::string();
      return Json::Parse(hook["notification"]["data"].AsString())["round"].AsString();
    }
    return std::string();
  };
  Play(anna, kWon);
  const std::string first = Round(anna)["RoundInfo"]["round"].AsString();
  // anna is signed in again here but does not open the app, so she has not been told of the first
  // round when the second one closes.
  At("2025-03-10T10:00:00Z");
  const std::string second = Round(bruno)["RoundInfo"]["round"].AsString();  // the club joins it
  ASSERT_NE(first, second);
  At("2025-03-17T10:00:00Z");
  ASSERT_EQ(Rpc(bruno, "ClubDivision_GetHistory")["history"].Count(), 2);
  EXPECT_EQ(roundOver(anna), first);
  EXPECT_TRUE(Redeem(anna, first)["Redeemed"].AsBool()) << "its chest";
  EXPECT_EQ(roundOver(anna), second);
  // The redeem pays nothing, as anna did not score in the second round, but it still acknowledges
  // the news and the next check finds none.
  EXPECT_FALSE(Redeem(anna, second)["Redeemed"].AsBool()) << "acknowledged, nothing to pay";
  EXPECT_EQ(roundOver(anna), "");

  // bruno leaves with both rounds untold, for carla's new club: its round is the one he is told of.
  EXPECT_EQ(roundOver(bruno), first);
  ASSERT_EQ(
      Rpc(bruno, "Club_Leave", Json::Object({{"clubId", clubId}}).ToString())["operationCompleted"],
      Json(true));
  Give(carla, "tokens", 100);
  JoinClub(bruno, NewClub(carla, Json::Object({{"name", "Gli Orsi"}})));
  // Reading the round enters the new club in it, so that there is a round to close a week later.
  const std::string third = Round(bruno)["RoundInfo"]["round"].AsString();
  At("2025-03-24T10:00:00Z");
  ASSERT_EQ(Rpc(carla, "ClubDivision_GetHistory")["history"].Count(), 1);
  EXPECT_EQ(roundOver(bruno), third);
}

/// Rounds whose places have no chest at all.
class NoChests : public Divisions {
 public:
  NoChests() {
    // The base constructor has already written this file, so it is written again whole, with the
    // bots kept silent and the prizes emptied.
    Json rounds = Json::Parse(Rounds(true));
    for (Json& tier : rounds.Edit("content").Edit("divisions").EditItems()) {
      tier.Set("prizes", Json::Array());
    }
    server.WriteConfig("division_rounds.json", rounds.ToString());
  }
};
TRESK_OVER_BOTH_TRANSPORTS(NoChests);

TEST_P(NoChests, AScorerOfAPlaceWithoutAChestHasNothingToRedeem) {
  Play(anna, kWon);
  const std::string roundId = Round(anna)["RoundInfo"]["round"].AsString();
  At("2025-03-10T10:00:00Z");
  const Json history = Rpc(anna, "ClubDivision_GetHistory")["history"];
  ASSERT_EQ(history.Count(), 1);
  // The game offers a chest to the round's rewarded players, and this place has none.
  EXPECT_EQ(history[0]["rewardedPlayers"], Json::Array());
  const int64_t coins = Balance(anna, "coins");
  // The club came first and anna scored, so only the missing chest can explain the refusal.
  EXPECT_FALSE(Redeem(anna, roundId)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), coins);
}

TEST_P(Divisions, TheChampionshipMultipliesItsTablesForItsClubsAlone) {
  At("2025-04-26T10:00:00Z");  // a championship weekend: the month's last
  // anna and carla get the same unlock, so the refusals below do not come from a difference in
  // their progress.
  for (const auto& user : {anna, carla}) {
    server.Run(user->Id(),
               [](Call& call) { Player(call).SetData("unlockActions.wins2.Table_4", "10"); });
  }
  Give(carla, "coins", 100'000);
  Give(carla, "tokens", 100);
  const Json three = Json::Object({{"tableMultiplier", 3}});
  const int64_t carlas = Balance(carla, "coins");
  EXPECT_FALSE(Start(carla, "Table_5", "c1", three)["Confirm"].AsBool()) << "no club in it";
  EXPECT_EQ(Balance(carla, "coins"), carlas);
  EXPECT_FALSE(Start(anna, "Table_5", "a0", three)["Confirm"].AsBool()) << "not in it yet";

  // From here the club is in the championship, and the same table with the same multiplier is
  // accepted.
  SetLevel(4);
  const int64_t coins = Balance(anna, "coins");
  // The multiplier has to be the championship's own, 3: a 2 is refused on the right table, and a 3
  // on the wrong one.
  EXPECT_FALSE(
      Start(anna, "Table_5", "a1", Json::Object({{"tableMultiplier", 2}}))["Confirm"].AsBool());
  EXPECT_FALSE(Start(anna, "Table_1", "a2", three)["Confirm"].AsBool()) << "not its table";
  // The refused starts took no entry fee.
  EXPECT_EQ(Balance(anna, "coins"), coins);
  const Json won = Play(anna, kWon, "Table_5", three);
  EXPECT_EQ(won["divisionPoints"], Json(30));
  // The entry of 2500 is paid three times, 7500, and the win returns twice that, 15000, which
  // leaves 7500 more than before.
  EXPECT_EQ(Balance(anna, "coins") - coins, -3 * 2500 + 3 * 2 * 2500);

  At("2025-04-28T10:00:00Z");  // the Monday after it
  // Winning does not keep the club in the championship: from level 4 it returns to 3.
  EXPECT_EQ(Data(anna, "club.level"), "3") << "every club goes back below it";
  // Its first wears the medal, which each member's record tells the game, with the titles.
  EXPECT_GT(
      DateTime::Parse(Data(anna, "club.championshipVanityExpiration"), DateStyle::RoundtripKind),
      DateTime::Parse("2025-04-28T10:00:00Z", DateStyle::RoundtripKind));
  // bruno played no match, yet the medal belongs to the club and ends at the same moment for him.
  EXPECT_EQ(Data(anna, "club.championshipVanityExpiration"),
            Data(bruno, "club.championshipVanityExpiration"));
  const Json history = Rpc(anna, "ClubDivision_GetHistory")["history"];
  ASSERT_EQ(history.Count(), 1);
  // The history keeps the division in which the round was played, not the one the club has now.
  EXPECT_EQ(history[0]["division"], Json("division4"));
}

TEST_P(Divisions, HostileCallsAreRefusedAndChangeNothing) {
  EXPECT_EQ(StatusOf(anna, "ClubDivision_GetRoundLeaderboard", R"({"roundId": 5})"), 400);
  EXPECT_EQ(StatusOf(anna, "ClubDivision_GetRoundLeaderboard",
                     Json::Object({{"roundId", std::string(500, 'x')}}).ToString()),
            400);
  // An id of the right type that names no round is 404, while a wrong type or an overlong text is
  // 400.
  EXPECT_EQ(StatusOf(anna, "ClubDivision_GetRoundLeaderboard", R"({"roundId": "nope"})"), 404);
  EXPECT_EQ(StatusOf(anna, "ClubDivision_GetClubPlayersLeaderboard", R"({"roundId": []})"), 400);
  EXPECT_EQ(StatusOf(anna, "ClubDivision_GetChampionsLeaderboard", R"({"division": "division9"})"),
            400);
  EXPECT_EQ(StatusOf(anna, "ClubDivision_GetChampionsLeaderboard", "{}"), 400);
  EXPECT_EQ(StatusOf(anna, "RedeemReward", R"({"reward": "ClubDivisionReward", "data": 7})"), 400);
  EXPECT_EQ(
      StatusOf(anna, "Developer_ForceChangeClubRank", R"({"id": "teamDivision", "amount": 3})"),
      403);
  // The refused change of rank left the club in the lowest division.
  EXPECT_EQ(Data(anna, "club.level"), "0");
  EXPECT_EQ(StatusOf(anna, "StartMatch",
                     R"({"matchConfigKey": "Table_1", "matchId": "x", "tableMultiplier": "3"})"),
            400);
  const int64_t coins = Balance(anna, "coins");
  // A multiplier that is a number but is not on offer gets an ordinary answer without
  // confirmation, unlike the text above, and costs nothing.
  EXPECT_FALSE(
      Start(anna, "Table_1", "y", Json::Object({{"tableMultiplier", 5}}))["Confirm"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), coins);
}

class ShippedBots : public Divisions {
 public:
  ShippedBots() : Divisions(false) {}
};
TRESK_OVER_BOTH_TRANSPORTS(ShippedBots);

TEST_P(ShippedBots, BotClubsScoreMoreAsTheWeekGoesOnTheSameForEveryone) {
  const Json tuesday = Round(anna);
  const Json again = Round(bruno);
  // Two members ask at the same moment and must see equal boards, so the bots' scores cannot
  // depend on who is asking.
  EXPECT_EQ(tuesday["Leaderboard"], again["Leaderboard"]);
  int64_t before = 0, after = 0;
  // Nobody plays in this test, so the club's own row adds zero and the sums are those of the bots.
  for (const Json& row : tuesday["Leaderboard"].Items()) before += row["score"].Int64Or(0);
  At("2025-03-08T10:00:00Z");
  const Json saturday = Round(anna);
  for (const Json& row : saturday["Leaderboard"].Items()) after += row["score"].Int64Or(0);
  EXPECT_GT(after, before);
}

TEST_P(ShippedBots, TheChampionshipsBotsScoreOnlyOnItsWeekendWhenItsClubsCanToo) {
  At("2025-04-24T18:00:00Z");  // the week of a championship, before its weekend
  SetLevel(4);
  // Leaves the club's own row out, as its points would hide whether the bots have scored.
  const auto botPoints = [&](const Json& round) {
    int64_t sum = 0;
    for (const Json& row : round["Leaderboard"].Items()) {
      if (row["team"]["id"] != Json(clubId)) sum += row["score"].Int64Or(0);
    }
    return sum;
  };
  const Json thursday = Round(anna);
  // Without this check a board with no bots would also add up to zero and prove nothing.
  ASSERT_GT(thursday["Leaderboard"].Count(), 1) << thursday.ToString();
  EXPECT_EQ(botPoints(thursday), 0) << "no club scores before the weekend";
  // A win before the weekend brings the club nothing either; the default lets a missing value
  // count as zero.
  EXPECT_EQ(Play(anna, kWon)["divisionPoints"].Int64Or(0), 0);
  // The Sunday of the same week, so the round is the one seen on Thursday.
  At("2025-04-27T10:00:00Z");
  EXPECT_GT(botPoints(Round(anna)), 0);
}

}  // namespace
}  // namespace tresk::server
