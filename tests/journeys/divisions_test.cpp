#include <gmock/gmock.h>

#include <functional>
#include <iostream>
#include <random>

#include "journeys/account_journeys.h"
#include "journeys/club_journeys.h"
#include "journeys/friend_journeys.h"
#include "journeys/kills.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/online.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// anna and bruno in "I Lupi", whose division rivals are bots that score nothing unless the
/// journey keeps them as they ship.
class Divisions : public club_journeys::OneClub {
 protected:
  explicit Divisions(PlayerOptions options = {}) : OneClub(3, 130, std::move(options)) {}

  static void WeakRivals(Online& online) {
    Json rounds = Json::Parse(
        ReadFile(JoinPath(ExecutableDirectory(),
                          "../assets/server/config/competitions/divisions/division_rounds.json")));
    for (Json& tier : rounds.Edit("content").Edit("divisions").EditItems()) {
      tier.Set("botMaxScore", 0);
    }
    online.server.WriteConfig("division_rounds.json", rounds.ToString());
  }

  /// From home to the club's divisions page.
  static void OpenDivisions(Player& player) {
    player.Step(1);
    player.Tap("TeamButton");
    player.WaitFor("TeamMainPanel");
    player.Step(2);
    player.Tap("TeamMainPanel/Tabs/Divisions");
    player.Step(2);
  }
  static void Home(Player& player) {
    while (!player.Sees("New Home/TeamButton")) {
      player.Back();
      player.Step(1);
    }
  }
  /// Plays one-hand matches at "Table_1" until one is won, and goes home; `atTheEnd` looks at
  /// the end screen of the won one. Each is dealt the hand that the driver's play wins against
  /// its bot, so the first is won.
  static void WinOnce(Player& player, const std::function<void(const Json& hand)>& atTheEnd = {}) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      player.Do(Format("deal {0}", kWonDeal));
      player.Do("choose Table_1");
      const Json hand = PlayTheMatchOut(player, 20);
      const bool won = hand["won"].AsBool();
      if (won && atTheEnd) atTheEnd(hand);
      player.Tap("Choices/Leave");
      player.WaitFor("ChooseTablePanel");
      player.Step(1);
      if (won) break;
    }
    Home(player);
  }
  /// The club's row of the running round, as the server tells it; null if it has none.
  Json ClubRow(Player& player) {
    const Json round = club_journeys::Call(player, "ClubDivision_GetRoundLeaderboard",
                                           Json::Object({{"roundId", ""}}));
    for (const Json& row : round["Leaderboard"].Items()) {
      if (row["team"]["id"] == Json(clubId)) return row;
    }
    return Json();
  }
  int ClubScore(Player& player) { return ClubRow(player)["score"].IntOr(-1); }
  /// The club's place as home's club button writes it, "3°", by the server's round.
  std::string ClubPlace(Player& player) {
    return std::to_string(ClubRow(player)["rank"].IntOr(0)) + "°";
  }
  /// From the ended round's popup, opens its chest and collects each of its prizes; `eachPrize`
  /// looks at the screen before each is collected.
  static void EmptyTheRoundsChest(Player& player, const std::function<void()>& eachPrize = {}) {
    player.Tap("DivisionUpdatePopup/Redeem");
    OpenTheChest(player);
    for (int prizes = 0; prizes < 6 && player.Sees("ChestRedeemPanel"); ++prizes) {
      if (eachPrize) eachPrize();
      player.Tap(player.CanTap("Collect") ? "Collect" : "Next");
      player.Step(2);
    }
  }
  /// Goes to the store and back home, which asks home for its figures again.
  static void VisitTheStore(Player& player) {
    player.Tap("StoreButton");
    player.WaitFor("Store");
    player.Step(1);
    Home(player);
    player.Step(2);
  }
};

class DivisionPoints : public Divisions {
 protected:
  DivisionPoints() : Divisions({.quickBots = true}) {
    WeakRivals(online);  // the club's first place has a chest for its scorers
    MeetWeakBots(online.server);
    online.SetTable("Table_1", R"({"points": 1})");
  }
};

TEST_F(DivisionPoints, AMembersWinScoresForTheClubOnItsMatesBoards) {
  online.PlayOnly({&anna, &bruno});
  anna.Kill();  // the game learns of its club at the next open-app
  anna.StartAtHome();
  anna.Do("sdk ads fail");  // no full-screen ad over the match's end
  std::string counted;
  WinOnce(anna, [&](const Json& hand) {
    // The end screen counts the hand's points for the club while it is in view.
    anna.WaitFor("DivisionPoints/Content/Points");
    anna.Step(0.5);
    anna.Shot("/tmp/divisions_end_match.png");
    counted = anna.Text("DivisionPoints/Content/Points");
    EXPECT_EQ(counted, "+" + std::to_string(hand["Ours"]["MatchScore"].AsInt()));
    // The win's step toward a table comes in over the sheet's lower rows once the points are told.
    for (int shown = 0; shown < 40 && anna.Sees("DivisionPoints/Content/Points"); ++shown) {
      if (anna.Sees("TableProgress/Card")) {
        EXPECT_FALSE(
            Overlap(anna.Where("TableProgress/Card"), anna.Where("DivisionPoints/Content")))
            << "after " << shown * 0.25 << " s";
      }
      anna.Step(0.25);
    }
    anna.WaitFor("TableProgress/Card");
    anna.Step(0.5);
    anna.Shot("/tmp/divisions_end_match_table.png");
  });
  EXPECT_FALSE(counted.empty());
  online.PlayOnly({&bruno});
  const int score = ClubScore(bruno);
  ASSERT_GE(score, 10) << "a win scores ten";
  OpenDivisions(bruno);
  bruno.WaitFor("Club_I Lupi");
  EXPECT_EQ(bruno.Text("Club_I Lupi/Score"), std::to_string(score));
  bruno.Shot("/tmp/divisions_round.png");
  bruno.Tap("Round/Header/Players");
  bruno.WaitFor("DivisionsTeamLeaderboard");
  bruno.Step(2);
  bruno.Shot("/tmp/divisions_players.png");
  EXPECT_EQ(bruno.Text("Member_" + ids[0] + "/Points"), std::to_string(score));
  EXPECT_EQ(bruno.Text("Member_" + ids[1] + "/Points"), "0");
  // anna scored for the club's first place: her chest shows what it holds.
  bruno.Tap("Member_" + ids[0] + "/Chest/Reward");
  bruno.WaitFor("DivisionTeamBalloonPanel");
  bruno.Step(1);
  bruno.Shot("/tmp/divisions_players_chest.png");
  EXPECT_TRUE(bruno.Sees("DivisionTeamBalloonPanel/Prizes"));
  EXPECT_TRUE(bruno.Sees("DivisionsTeamLeaderboard")) << "the board stays beneath";
}

// A member who leaves a won match's sheet at its first frame, before the club's points come, still
// sees them counted there before the table goes.
TEST_F(DivisionPoints, AWinsSheetLeftAtItsFirstFrameStillCountsTheClubsPoints) {
  online.PlayOnly({&anna});
  anna.Kill();  // the game learns of its club at the next open-app
  anna.StartAtHome();
  anna.Do(Format("deal {0}", kWonDeal));
  anna.Do("choose Table_1");
  // The last `hand` answers at the first frame that offers the sheet's Leave.
  const Json hand = PlayTheMatchOut(anna, 20);
  ASSERT_TRUE(hand["won"].AsBool());
  anna.Tap("Choices/Leave");
  anna.WaitFor("DivisionPoints/Content/Points");
  EXPECT_EQ(anna.Text("DivisionPoints/Content/Points"),
            "+" + std::to_string(hand["Ours"]["MatchScore"].AsInt()));
  EXPECT_THAT(anna.Screen()["panels"].ToString(), testing::HasSubstr("GameTablePanel"));
  anna.WaitFor("ChooseTablePanel");
}

/// A won match of the player's, told to the server as the game tells it.
void ScoreAWin(Player& player, int number) {
  const std::string request = Format(
      R"({{"matchConfigKey": "Table_1", "matchId": "champion{0}", "matchResult": {{"result": 1,)"
      R"( "handsPlayed": 1, "teamId": 0, "matchScore": [11, 4]}}}})",
      number);
  player.Do("call StartMatch " + request);
  player.Do("call EndMatch " + request);
}

class RoundEnd : public Divisions {
 protected:
  explicit RoundEnd(PlayerOptions options = {.quickBots = true}) : Divisions(std::move(options)) {
    WeakRivals(online);
    MeetWeakBots(online.server);
    online.SetTable("Table_1", R"({"points": 1})");
  }
  static void OpenChest(Player& player) {
    OpenTheChest(player);
    Home(player);
  }
  /// Whether the division's end comes within ten seconds, a question over home declined.
  static bool ToldTheRoundIsOver(Player& player) {
    for (int frames = 0; frames < 40; ++frames) {
      player.Step(0.25);
      if (player.Sees("SystemDialog/Decline")) player.Tap("SystemDialog/Decline");
      if (player.Sees("DivisionEndPopup/Continue")) return true;
    }
    return false;
  }
  /// Anna alone plays the club's round and wins a match in it; the week then passes, its round
  /// over.
  void WinTheRoundAloneAndLetItEnd() {
    online.PlayOnly({&anna});
    anna.Kill();  // the game learns of its club at the next open-app
    anna.StartAtHome();
    WinOnce(anna);
    anna.Skip(TimeSpan::FromDays(8));
  }
  /// The same, and the game started again comes home to the round's popup.
  void WinARoundAndSeeItsEnd() {
    WinTheRoundAloneAndLetItEnd();
    anna.Kill();
    anna.StartAtHome();
    anna.WaitFor("DivisionUpdatePopup/Redeem");
  }
  int ServerCoins(Player& player) {
    const Json me = club_journeys::Call(player, "OpenApp")["user"];
    const auto request = Json::Object({{"userIds", Json::Array({me["id"]})}});
    return club_journeys::Call(player, "TreskUser_GetFriendsByIds", request)["profiles"]
        .Items()[0]["coins"]
        .AsInt();
  }
};

TEST_F(RoundEnd, TheClubGoesUpTheScorerRedeemsItsChestOnceAndTheHistoryShowsTheRound) {
  Player& carla = online[2];
  ASSERT_EQ(club_journeys::Call(carla, "Club_JoinRequest",
                                Json::Object({{"clubId", clubId}}))["operationCompleted"],
            true);
  WinOnce(anna);
  ScoreAWin(carla, 1);
  anna.Skip(TimeSpan::FromDays(8));
  for (Player* player : online.All()) {
    player->Kill();
    player->StartAtHome();
  }
  anna.WaitFor("DivisionUpdatePopup/Redeem");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DivisionUpdatePopup/Numbers/Position/Value"), "1");
  anna.Shot("/tmp/divisions_update.png");
  // The round's board, whose close leads back to the popup with its chest still to open. The
  // round closed at midnight, after its last day.
  anna.Tap("DivisionUpdatePopup/Leaderboard");
  anna.WaitFor("Club_I Lupi");
  anna.Step(1);
  const Json round = club_journeys::Call(anna, "ClubDivision_GetRoundLeaderboard",
                                         Json::Object({{"roundId", ""}}))["RoundInfo"];
  const DateTime ended = DateTime::Parse(round["active"]["start"].AsString()).ToUniversalTime();
  EXPECT_EQ(anna.Text("DivisionRoundLeaderboardPopup/Header/Info/Date"),
            Format("{0:dd/MM} - {1:dd/MM}", ended - TimeSpan::FromDays(7),
                   ended - TimeSpan::FromSeconds(1)));
  anna.Tap("DivisionRoundLeaderboardPopup/Close");
  anna.WaitUntilGone("DivisionRoundLeaderboardPopup");
  anna.WaitFor("DivisionUpdatePopup/Redeem");
  anna.Step(2);
  const int coins = ServerCoins(anna);
  anna.Tap("DivisionUpdatePopup/Redeem");
  OpenChest(anna);
  EXPECT_EQ(ServerCoins(anna) - coins, 600) << "the first place's chest of the lowest division";
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DivisionUpdatePopup")) << "redeemed once";
  EXPECT_EQ(ServerCoins(anna) - coins, 600);

  // carla's redeem is paid, but its answer never comes back before the game is killed.
  carla.WaitFor("DivisionUpdatePopup/Redeem");
  carla.Step(1);
  const int carlas = ServerCoins(carla);
  carla.Tap("DivisionUpdatePopup/Redeem");
  carla.WaitFor("ChestRedeemPanel");
  carla.Step(1);
  carla.Do("lose RedeemReward");
  carla.Tap("Stage");
  carla.Step(2);
  carla.Kill();
  carla.StartAtHome();
  carla.Step(3);
  EXPECT_FALSE(carla.Sees("DivisionUpdatePopup")) << "nothing more to redeem";
  EXPECT_EQ(ServerCoins(carla) - carlas, 600) << "paid once";
  carla.Kill();  // her part is over

  bruno.WaitFor("DivisionUpdatePopup/Close");
  EXPECT_FALSE(bruno.Sees("DivisionUpdatePopup/Redeem")) << "no points, no chest";
  bruno.Tap("DivisionUpdatePopup/Close");
  bruno.WaitUntilGone("DivisionUpdatePopup");
  OpenDivisions(bruno);
  EXPECT_EQ(bruno.Text("Crest/Name"), "Division C") << "promoted";
  bruno.Tap("DivisionTabs/History");
  bruno.WaitFor("History/Round/Teams");
  bruno.Step(1);
  bruno.Shot("/tmp/divisions_history.png");
  bruno.Tap("History/Round/Teams");
  bruno.WaitFor("DivisionRoundLeaderboardPopup");
  bruno.WaitFor("Club_I Lupi");
  bruno.Step(1);
  EXPECT_EQ(bruno.Text("Club_I Lupi/Rank"), "1");
  bruno.Shot("/tmp/divisions_round_popup.png");
  bruno.Step(2);

  // The round's players, whose board the network fails to fetch: the popup opens empty, and the
  // game logs no error of its own.
  bruno.Back();
  bruno.WaitUntilGone("DivisionRoundLeaderboardPopup");
  bruno.Expect("RpcAsync(ClubDivision_GetClubPlayersLeaderboard)");
  bruno.Expect("Cannot connect to destination host");
  bruno.Do("fail ClubDivision_GetClubPlayersLeaderboard 1");
  bruno.Tap("History/Round/Players");
  bruno.WaitFor("DivisionsHistoryContributionPopup");
  bruno.Step(2);
  EXPECT_FALSE(bruno.Sees("Member_" + ids[1]));
}

// A round's popup shown without a chest is the player's own: bruno, who scored nothing, closes
// his, and his game then signs in to anna's account, whose chest of that round home offers.
TEST_F(RoundEnd, ARoundsPopupClosedWithoutAChestHidesNoChestOfTheAccountSignedInAfter) {
  anna.Do("sdk social-login succeed");
  anna.Do("login Facebook");
  WinTheRoundAloneAndLetItEnd();
  anna.Kill();
  const std::string settingsFile = JoinPath(bruno.ProfileFolder(), "settings.json");
  Json settings =
      Json::TryParse(TryReadFile(settingsFile).ValueOrDefault()).ValueOr(Json::Object());
  settings.Set("social.account", Trim(ReadFile(JoinPath(anna.ProfileFolder(), "device_id"))));
  WriteFile(settingsFile, settings.ToString());
  bruno.StartAtHome();
  bruno.WaitFor("DivisionUpdatePopup/Close");
  bruno.Tap("DivisionUpdatePopup/Close");
  bruno.WaitUntilGone("DivisionUpdatePopup");
  bruno.Do("sdk social-login usual");
  account_journeys::SignInFromTheProfile(bruno);
  ASSERT_EQ(club_journeys::Call(bruno, "OpenApp")["user"]["id"], Json(ids[0])) << "anna's";
  EXPECT_TRUE(bruno.SeesWithin("DivisionUpdatePopup/Redeem", 15)) << "her chest, at home";
}

/// anna, whose club leads its division, plays one won match in the week of the league and of
/// the divisions, which both end while her game runs; the league's round-over popups are on.
class BothRoundsEnd : public RoundEnd {
 protected:
  BothRoundsEnd() : RoundEnd({.leaguePopups = true, .quickBots = true}) {}

  /// Both weeks end as anna is at home; her next visit there tells her that the game starts
  /// again, and it does, on the division's round-over popup.
  void EndBothWeeksAndStartAgain() {
    WinTheRoundAloneAndLetItEnd();
    anna.Step(70);  // past the minute in which the server closes both rounds
    anna.Tap("StoreButton");
    anna.WaitFor("Store");
    anna.Step(1);
    anna.Back();
    anna.WaitFor("DivisionEndPopup/Continue");
    anna.Step(1);
    anna.Tap("DivisionEndPopup/Continue");
    anna.WaitFor("DivisionUpdatePopup");
    anna.Step(2);
    EXPECT_FALSE(anna.Sees("LeaguePrize") || anna.Sees("LeagueNoPrize")) << "one at a time";
  }
  /// Both weeks end under the climb's invitation. Its close leads home, where home asks for the
  /// league's round once more; the answer is held back (until `heal`) while anna looks at the
  /// store, and she is on her way back home from it.
  void EndBothWeeksUnderTheClimbsInvitationAndComeBackFromTheStore() {
    online.PlayOnly({&anna});
    anna.Kill();
    anna.StartAtHome();
    WinOnce(anna);
    anna.Step(2);
    anna.Do("open AYCWJoinPopUp");
    anna.WaitFor("AYCWJoinPopUp");
    anna.Step(1);
    anna.Skip(TimeSpan::FromDays(8));
    anna.Step(70);  // past the minute in which the server closes both rounds
    anna.Do("stall League_GetStatusLast");
    anna.Back();
    anna.WaitUntilGone("AYCWJoinPopUp");
    anna.Tap("StoreButton");
    anna.WaitFor("Store");
    anna.Step(1);
    anna.Back();
  }
  /// On the division's "the game starts again": it stays, with no league's round over it, until
  /// its Continue; the round follows once the division's chest is emptied.
  void TheRestartStaysAndTheLeaguesRoundFollowsTheChest() {
    anna.Step(5);
    EXPECT_TRUE(anna.Sees("DivisionEndPopup")) << "in place";
    EXPECT_FALSE(SeesTheLeaguesRound());
    anna.Tap("DivisionEndPopup/Continue");
    anna.WaitFor("DivisionUpdatePopup");
    anna.Step(2);
    EmptyTheRoundsChest(anna);
    for (int frames = 0; frames < 10 && !SeesTheLeaguesRound(); ++frames) anna.Step(1);
    EXPECT_TRUE(anna.Sees("LeagueNoPrize")) << "once the division's popups are over";
  }
  bool SeesTheLeaguesRound() { return anna.Sees("LeaguePrize") || anna.Sees("LeagueNoPrize"); }
};

// The division's popup leads on to its chest, which the league's round does not cover; once the
// chest is emptied, home shows the league's round at once, not at a later visit. Its end with no
// prize stays until the player leaves it by a button: the game ended under it shows it again at
// the next start.
TEST_F(BothRoundsEnd, TheLeaguesRoundFollowsTheDivisionsChestAndStaysUntilItIsLeft) {
  EndBothWeeksAndStartAgain();
  EmptyTheRoundsChest(anna, [&] { EXPECT_FALSE(SeesTheLeaguesRound()) << "not over the chest"; });
  EXPECT_FALSE(anna.Sees("ChestRedeemPanel"));
  for (int frames = 0; frames < 10 && !SeesTheLeaguesRound(); ++frames) anna.Step(1);
  ASSERT_TRUE(anna.Sees("LeagueNoPrize")) << "thirtieth of the group, far from its prizes";
  anna.Step(20);
  EXPECT_TRUE(anna.Sees("LeagueNoPrize")) << "no tap, no other screen";

  anna.Kill();
  anna.StartAtHome();
  for (int frames = 0; frames < 10 && !anna.Sees("LeagueNoPrize"); ++frames) anna.Step(1);
  ASSERT_TRUE(anna.Sees("LeagueNoPrize")) << "never left, so shown again";
  anna.Step(1);
  anna.Tap("LeagueNoPrize/Close");
  anna.WaitUntilGone("LeagueNoPrize");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(5);
  EXPECT_FALSE(SeesTheLeaguesRound()) << "left by its button";
}

// Both weeks end under the climb's invitation. Its close leads home, where home asks for the
// league's round once more; the answer is held back while anna looks at the store, and comes once
// home, back from the store, shows that the game starts again. That popup stays until its
// Continue, and the league's round follows the division's chest after the start.
TEST_F(BothRoundsEnd, ALeaguesRoundThatComesLateLeavesTheDivisionsRestartInPlace) {
  EndBothWeeksUnderTheClimbsInvitationAndComeBackFromTheStore();
  anna.WaitFor("DivisionEndPopup/Continue");
  anna.Step(1);
  anna.Do("heal");
  TheRestartStaysAndTheLeaguesRoundFollowsTheChest();
}

// As above, but the league's answer comes as home, back from the store, is still asking its
// authorities: the division's "the game starts again" that they open comes after it, and the
// league's round waits for it rather than open under it and be replaced.
TEST_F(BothRoundsEnd, ALeaguesRoundThatComesWhileHomeAsksAgainWaitsForTheDivisionsRestart) {
  EndBothWeeksUnderTheClimbsInvitationAndComeBackFromTheStore();
  anna.Do("heal");
  bool roundSeen = false;
  for (int frames = 0; frames < 60 && !anna.Sees("DivisionEndPopup/Continue"); ++frames) {
    anna.Step(0.05);
    roundSeen |= SeesTheLeaguesRound();
  }
  EXPECT_FALSE(roundSeen) << "not before the division's popup";
  ASSERT_TRUE(anna.Sees("DivisionEndPopup/Continue"));
  TheRestartStaysAndTheLeaguesRoundFollowsTheChest();
}

// On a tablet's screen as on a phone's, in either language, the round's popup shows every shipped
// club's name whole, at the size of the others, on two lines at most where it is long, beside its
// rank, crest, score and prize.
TEST_F(RoundEnd, TheRoundsPopupKeepsEveryClubsNameWholeAtEverySize) {
  online.PlayOnly({&anna});
  WinOnce(anna);
  anna.Skip(TimeSpan::FromDays(8));
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        anna.Tap("DivisionUpdatePopup/Leaderboard");
        anna.WaitFor("DivisionRoundLeaderboardPopup");
        anna.WaitFor("Club_I Lupi");
        anna.Step(2);
        // Each name at the size of the shortest's, on two of its lines at most, and not cut.
        List<Json> names;
        const Json screen = anna.Screen();
        for (const Json& text : screen["texts"].Items()) {
          const std::string path = text["path"].AsString();
          if (path.starts_with("DivisionRoundLeaderboardPopup/") && path.ends_with("/Club/Name")) {
            names.Add(text);
          }
        }
        ASSERT_GE(names.Count(), 4) << size << " " << language;
        const Json line = anna.Where("Club_I Lupi/Club/Name");
        for (const Json& name : names) {
          EXPECT_FALSE(name["overflows"].AsBool())
              << size << " " << language << ": " << name.ToString();
          EXPECT_LE(name["rect"][3].AsDouble(), line[3].AsDouble() * 2.2)
              << size << " " << language << ": " << name.ToString() << " beside "
              << line.ToString();
          EXPECT_EQ(name["fontSize"].AsDouble(), names[0]["fontSize"].AsDouble())
              << size << " " << language << ": " << name.ToString();
        }
      },
      {"768x1024", "450x800", "1080x2400"});
}

// The round ends while anna's game runs on another of the club's tabs: the divisions tab then
// rests on the division that the round moved the club to, and counts the round it played below.
TEST_F(RoundEnd, TheDivisionsTabFollowsARoundThatEndsWhileTheGameRuns) {
  online.PlayOnly({&anna});
  anna.Kill();  // the game learns of its club at the next open-app
  anna.StartAtHome();
  WinOnce(anna);
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Round/Leaderboard/RoundsPlayed"), "Rounds played in Division D: 0");
  anna.Tap("TeamMainPanel/Tabs/Club");
  anna.Skip(TimeSpan::FromDays(8));
  anna.Step(70);  // past the minute in which the server closes the round
  anna.Tap("TeamMainPanel/Tabs/Divisions");
  anna.Step(3);
  EXPECT_EQ(anna.Text("Round/Header/Crest/Name"), "Division C");
  EXPECT_EQ(anna.Text("Round/Leaderboard/RoundsPlayed"), "Rounds played in Division C: 0");
  anna.Drag("Round/Leaderboard/Divisions", 132, 0);
  anna.Step(2);
  EXPECT_EQ(anna.Text("Round/Leaderboard/RoundsPlayed"), "Rounds played in Division D: 1");
}

// The same, while anna looks at the round on the divisions tab: the tab moves on to the new round.
TEST_F(RoundEnd, TheOpenDivisionsTabMovesOnToTheNextRoundAsTheRoundEnds) {
  online.PlayOnly({&anna});
  anna.Kill();
  anna.StartAtHome();
  WinOnce(anna);
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  const std::string dates = anna.Text("Round/Header/Info/Dates");
  anna.Skip(TimeSpan::FromDays(8));
  anna.Step(70);
  EXPECT_NE(anna.Text("Round/Header/Info/Dates"), dates);
  EXPECT_EQ(anna.Text("Round/Header/Crest/Name"), "Division C");
  EXPECT_EQ(anna.Text("Round/Leaderboard/RoundsPlayed"), "Rounds played in Division C: 0");
}

// On a tablet, in Italian, the round's board after its end shows three rows whose last ends at
// the list's edge: a sign at its foot tells that more clubs lie below, until the list's end. The
// sign stands under the rows, on a small phone and a tall one too, and covers no club's name.
TEST_F(RoundEnd, TheDivisionsTabShowsThatMoreClubsLieBelowItsLastRow) {
  online.PlayOnly({&anna});
  anna.Kill();
  anna.SetWindow("768x1024", "it");
  anna.StartAtHome();
  WinOnce(anna);
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  anna.Skip(TimeSpan::FromDays(8));
  anna.Step(70);
  anna.Step(2);
  const auto underTheRows = [&](const char* where) {
    const Json list = anna.Where("Round/Leaderboard/List/RoundLeaderboard");
    const Json sign = anna.Where("Round/Leaderboard/List/Foot/MoreBelow");
    EXPECT_GE(sign[1].AsDouble(), list[1].AsDouble() + list[3].AsDouble() - 0.5)
        << where << ": " << sign.ToString() << " over " << list.ToString();
  };
  ASSERT_TRUE(anna.Sees("Round/Leaderboard/List/Foot/MoreBelow"));
  underTheRows("768x1024 it");
  anna.Drag("Round/Leaderboard/List/RoundLeaderboard", 0, 3000);
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("Round/Leaderboard/List/Foot/MoreBelow")) << "at the list's end";
  for (const char* size : {"450x800", "1080x2400"}) {
    anna.Kill();
    anna.SetWindow(size, "en");
    anna.StartAtHome();
    if (anna.Sees("DivisionUpdatePopup/Redeem")) {  // the ended round's chest, once
      EmptyTheRoundsChest(anna);
      Home(anna);
    }
    OpenDivisions(anna);
    anna.WaitFor("Club_I Lupi");
    anna.Step(2);
    if (std::string_view(size) == "450x800") {
      ASSERT_TRUE(anna.Sees("Round/Leaderboard/List/Foot/MoreBelow")) << size;
    }
    if (anna.Sees("Round/Leaderboard/List/Foot/MoreBelow")) underTheRows(size);
  }
}

// Anna's clock goes around the end of the round that she scored in, her game started again at
// each stop: an hour before it, a week on, a day back, an hour after it, a day back into the
// round and a week on. The round's chest is offered and paid once, and no stop offers it again.
TEST_F(RoundEnd, AClockThatGoesAWeekOnAndADayBackPaysTheChestOnce) {
  online.PlayOnly({&anna});
  WinOnce(anna);
  const Json round = club_journeys::Call(anna, "ClubDivision_GetRoundLeaderboard",
                                         Json::Object({{"roundId", ""}}))["RoundInfo"];
  const DateTime end = DateTime::Parse(round["active"]["end"].AsString()).ToUniversalTime();
  const int coins = ServerCoins(anna);
  const std::string offered = AroundTheRoundsEnd(anna, end, [&] {
    const bool redeem = anna.Sees("DivisionUpdatePopup/Redeem");
    if (redeem) {
      EmptyTheRoundsChest(anna);
      Home(anna);
    } else if (anna.Sees("DivisionUpdatePopup")) {
      anna.Tap("DivisionUpdatePopup/Close");
      anna.WaitUntilGone("DivisionUpdatePopup");
    }
    Home(anna);
    return redeem;
  });
  EXPECT_EQ(offered, " at 167h;");
  EXPECT_EQ(ServerCoins(anna) - coins, 600) << "the first place's chest of the lowest division";
}

// The chest whose answer is lost was paid all the same: it opens on the round's prizes, with no
// toast and no tap refused, and the popup does not offer it again.
TEST_F(RoundEnd, AChestWhoseAnswerIsLostOpensOnItsPrizesPaidOnce) {
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  WinARoundAndSeeItsEnd();
  anna.Step(2);
  const int coins = ServerCoins(anna);
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "DivisionUpdatePopup/Redeem", "600"));
  EXPECT_EQ(ServerCoins(anna) - coins, 600) << "paid once";
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("DivisionUpdatePopup")) << "nothing more to redeem";
}

/// Anna alone plays her club's rounds, week after week, and opens each round's chest from its
/// popup with the game, the server or both killed around its redeem.
class KilledDivisionChest : public RoundEnd {
 protected:
  void SetUp() override {
    RoundEnd::SetUp();
    kills::ExpectTheNetworkToFail(anna);
    for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
    online.PlayOnly({&anna});
    anna.Kill();  // the game learns of its club at the next open-app
    anna.StartAtHome();
    id = club_journeys::Call(anna, "OpenApp")["user"]["id"].AsString();
    database = online.server.DatabaseFile();
  }

  /// What the chests of the rounds that the server holds unopened pay, every currency summed.
  int64_t Owed() {
    int64_t owed = 0;
    for (const std::string& prizes : kills::Texts(
             database, "SELECT prizes FROM division_results WHERE user_id = ? AND cleared = 0",
             {id})) {
      const Json chest = Json::Parse(prizes);
      for (const Json& prize : chest.Items())
        owed += prize["value"].Int64Or(prize["amount"].Int64Or(0));
    }
    return owed;
  }
  /// From wherever the game stands, through an open chest to its end and home.
  void CollectAndGoHome() {
    for (int tries = 0; tries < 12 && anna.Sees("ChestRedeemPanel"); ++tries) {
      if (anna.CanTap("ChestRedeemPanel/Collect")) {
        anna.Tap("ChestRedeemPanel/Collect");
      } else if (anna.CanTap("ChestRedeemPanel/Next")) {
        anna.Tap("ChestRedeemPanel/Next");
      }
      anna.Step(1.5);
    }
    Home(anna);
  }

  std::string id, database;
};

// Each week's chest is paid once: by the tap around the kill, or else by the chest that the popup
// offers again at the next start, and a chest paid is offered no more.
TEST_F(KilledDivisionChest, ARoundsChestOpenedAroundAKillIsPaidOnce) {
  std::mt19937 random(kills::Seed());
  for (int round = 0; round < std::max(kills::Rounds() / 5, 3); ++round) {
    WinOnce(anna);
    anna.Skip(TimeSpan::FromDays(7));
    anna.Kill();
    anna.StartAtHome();
    if (!anna.SeesWithin("DivisionUpdatePopup/Redeem", 10) && Owed() == 0) {
      // A week of the championship, whose rounds hold no chest for a club outside it.
      std::cout << Format("seed {0}, week {1}: no chest", kills::Seed(), round) << std::endl;
      if (anna.CanTap("DivisionUpdatePopup/Close")) anna.Tap("DivisionUpdatePopup/Close");
      anna.WaitUntilGone("DivisionUpdatePopup");
      Home(anna);
      continue;
    }
    anna.WaitFor("DivisionUpdatePopup/Redeem");
    anna.Step(2);
    const int64_t chest = Owed();
    ASSERT_GT(chest, 0) << "the round's chest";
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = kills::Told(round, "division chest", instant, victim);
    SCOPED_TRACE(what);
    const int64_t held = kills::AllHeld(database, id);
    anna.Tap("DivisionUpdatePopup/Redeem");
    anna.WaitFor("ChestRedeemPanel/Stage");
    anna.Step(1);
    kills::TapAroundAKill(online.server, anna, "ChestRedeemPanel/Stage", "RedeemReward", instant,
                          victim, random);
    anna.Step(victim == 1 ? 35 : 3);
    if (instant == kills::Instant::Unanswered) EXPECT_EQ(Owed(), 0) << "paid with the lost answer";
    CollectAndGoHome();
    if (Owed() > 0) {
      // Not paid: the next start offers the chest again, which pays.
      anna.Kill();
      anna.StartAtHome();
      anna.WaitFor("DivisionUpdatePopup/Redeem");
      anna.Step(2);
      EmptyTheRoundsChest(anna);
      Home(anna);
    }
    EXPECT_EQ(Owed(), 0);
    EXPECT_EQ(kills::AllHeld(database, id), held + chest) << "paid once";
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("DivisionUpdatePopup/Redeem")) << "offered again";
    EXPECT_EQ(kills::AllHeld(database, id), held + chest);
  }
}

// A round ends while the last round's result is open; its close asks home again, and the first
// popup that comes tells that the game starts again for the new round, and that round's result
// follows the start.
TEST_F(RoundEnd, ARoundThatEndsUnderTheLastOnesResultIsToldOverBeforeItsOwn) {
  WinTheRoundAloneAndLetItEnd();
  online.PlayOnly({&bruno});
  bruno.StartAtHome();
  bruno.WaitFor("DivisionUpdatePopup/Close");
  bruno.Skip(TimeSpan::FromDays(7));
  bruno.Step(70);  // past the minute in which the server closes the round
  bruno.Tap("DivisionUpdatePopup/Close");
  bruno.WaitUntilGone("DivisionUpdatePopup");
  std::string first;
  for (int frames = 0; frames < 40 && first.empty(); ++frames) {
    bruno.Step(0.25);
    if (bruno.Sees("DivisionEndPopup")) first = "DivisionEndPopup";
    if (bruno.Sees("DivisionUpdatePopup")) first = "DivisionUpdatePopup";
  }
  ASSERT_EQ(first, "DivisionEndPopup");
  bruno.Step(1);
  bruno.Tap("DivisionEndPopup/Continue");
  bruno.WaitFor("DivisionUpdatePopup/Close");  // the round just ended, once the game is back
}

// A round ends, the clock jumping a week on, while a popup that home opened by itself stands (the
// week's broadcast, whose authority names no panel of its own to come back from); its close tells
// that the round is over, not the next visit.
TEST_F(RoundEnd, ARoundThatEndsUnderABroadcastHomeOpenedIsToldOverAsItCloses) {
  online.PlayOnly({&anna});
  anna.Kill();  // the game learns of its club at the next open-app
  online.server.Kill();
  online.server.WriteConfig("broadcasts.json", R"({"type": "broadcasts", "serverOnly": true,
      "content": {"broadcasts": [{"id": "welcome",
        "content": [{"language": "en", "title": "Welcome to Tresk!", "text": "Enjoy the table!"}],
        "rewards": [{"type": "Currency", "shortCode": "coins", "value": 200}],
        "daysFromFirstStart": 7}]}})");
  online.server.Start();
  anna.StartAtHome();
  anna.Do("broadcast-popups on");  // before home asks its authorities
  anna.WaitFor("RewardBroadcastNotificationPopup/Close");
  anna.Skip(TimeSpan::FromDays(8));
  anna.Step(70);  // past the minute in which the server closes the round
  anna.Tap("RewardBroadcastNotificationPopup/Close");
  anna.WaitUntilGone("RewardBroadcastNotificationPopup");
  EXPECT_TRUE(ToldTheRoundIsOver(anna)) << anna.Screen()["panels"].ToString();
}

/// Each player holds three of the tombola's token cards, and every draw is dealt so that two of
/// them win a prize.
class RoundEndUnderTheTombolasWinnings : public RoundEnd {
 protected:
  RoundEndUnderTheTombolasWinnings() {
    online.server.Kill();
    online.server.DealFrom(7);
    online.server.WriteConfig("new_player.json",
                              NewPlayerWith(R"("tokens": 130, "tombola.tokenCard": 3)"));
    online.server.Start();
  }
};

// The game was closed during a tombola draw; started again, home offers the draw's winnings, which
// it learns of from the server after its moment's pass has begun. A round ends, the clock jumping
// a week on, while that popup stands: its close tells that the round is over.
TEST_F(RoundEndUnderTheTombolasWinnings, ARoundThatEndsUnderTheDrawsWinningsIsToldOverAsTheyClose) {
  online.PlayOnly({&anna});
  anna.Kill();  // the game learns of its club at the next open-app
  anna.StartAtHome();
  anna.Step(2);
  TapTheTombolaOnTheHub(anna);
  anna.WaitFor("JoinTombolaPanel");
  anna.Step(2);
  OpenTheTokenCardsQuantity(anna);
  anna.Tap("Less");
  anna.Tap("TombolaSelectCardQuantityPanel/Screen/Card/Play");
  anna.WaitFor("WaitingTombolaPanel");
  anna.Skip(TimeSpan::FromMinutes(5));
  anna.WaitFor("TombolaPanel");
  anna.Step(2);
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("TombolaRecoverRewardsPopup/Ok");
  anna.Step(1);
  anna.Skip(TimeSpan::FromDays(8));
  anna.Step(70);  // past the minute in which the server closes the round
  anna.Shot("/tmp/divisions_end_under_tombola.png");
  anna.Tap("TombolaRecoverRewardsPopup/Close");  // kept for the next home entry
  anna.WaitUntilGone("TombolaRecoverRewardsPopup");
  EXPECT_TRUE(ToldTheRoundIsOver(anna)) << anna.Screen()["panels"].ToString();
  anna.Step(1);
  anna.Shot("/tmp/divisions_end_after_tombola.png");
}

// The round ends while anna's club is low among the shipped bots; her game starts again on the
// round's popup, and behind it home's club button reads the club's place in the round just begun,
// as the server's board has it, not the place it finished at.
TEST_F(Divisions, HomeReadsTheNewRoundsPlaceOnceTheGameStartsAgainAfterARoundsEnd) {
  online.PlayOnly({&anna});
  anna.Kill();  // the game learns of its club at the next open-app
  anna.StartAtHome();
  const Json round = club_journeys::Call(anna, "ClubDivision_GetRoundLeaderboard",
                                         Json::Object({{"roundId", ""}}))["RoundInfo"];
  const DateTime end = DateTime::Parse(round["active"]["end"].AsString()).ToUniversalTime();
  anna.Do("clock " + (end + TimeSpan::FromSeconds(5)).ToString("O"));
  anna.Step(70);  // past the minute in which the server closes the round
  anna.Tap("StoreButton");
  anna.WaitFor("Store");
  anna.Step(1);
  anna.Back();
  anna.WaitFor("DivisionEndPopup/Continue");
  anna.Tap("DivisionEndPopup/Continue");
  anna.WaitFor("DivisionUpdatePopup/Close");
  anna.Step(1);
  const std::string finished = anna.Text("DivisionUpdatePopup/Numbers/Position/Value") + "°";
  anna.Tap("DivisionUpdatePopup/Close");
  Home(anna);
  anna.Step(2);
  const std::string shown = anna.Text("TeamButton/Rank");
  const bool up = anna.Sees("TeamButton/Up");
  const bool down = anna.Sees("TeamButton/Down");
  const Json row = ClubRow(anna);
  ASSERT_NE(finished, ClubPlace(anna)) << "the new round must place the club elsewhere";
  EXPECT_EQ(shown, ClubPlace(anna)) << "finished " << finished;
  EXPECT_EQ(up, row["promotionStatus"].IntOr(0) > 0);
  EXPECT_EQ(down, row["promotionStatus"].IntOr(0) < 0);
}

/// anna's round ends as the championship's announcement is due at home, whose popup comes first.
class RoundEndUnderTheChampionship : public RoundEnd {
 protected:
  RoundEndUnderTheChampionship() : RoundEnd({.championshipPopups = true, .quickBots = true}) {}
};

// The division's round-over popup, which the championship's announcement comes before at the
// first home after the round, follows it once it is closed, not at a later visit.
TEST_F(RoundEndUnderTheChampionship, TheRoundsPopupFollowsTheAnnouncementAtTheSameHome) {
  WinTheRoundAloneAndLetItEnd();
  anna.Step(70);  // past the minute in which the server closes the round
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("ClubDivisionChampionshipIncomingPopup/Later");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("DivisionUpdatePopup")) << "one at a time";
  anna.Tap("ClubDivisionChampionshipIncomingPopup/Later");
  anna.WaitUntilGone("ClubDivisionChampionshipIncomingPopup");
  ASSERT_TRUE(anna.SeesWithin("DivisionUpdatePopup/Redeem", 5));
  anna.Step(2);
  EmptyTheRoundsChest(anna);
  Home(anna);
  EXPECT_FALSE(anna.SeesWithin("DivisionUpdatePopup", 5)) << "told once";
}

// The first of the club to start on a new round finds it not entered yet; once the server's
// board enters the club, home's club button reads its place without waiting for the next start.
TEST_F(Divisions, HomesClubButtonReadsThePlaceOnceTheClubEntersTheRound) {
  online.PlayOnly({&anna});
  anna.Kill();  // the game learns of its club at the next open-app
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("TeamButton/NoRank")) << "the club has not entered the round yet";
  const std::string place = ClubPlace(anna);  // asking for the round's board enters the club
  anna.Step(2);
  anna.Shot("/tmp/divisions_home_first_place.png");
  EXPECT_FALSE(anna.Sees("TeamButton/NoRank"));
  EXPECT_EQ(anna.Text("TeamButton/Rank"), place);
}

// Once a round of Division D has ended, its crest on the divisions tab opens the division's
// champions: the club that won the round heads them.
TEST_F(RoundEnd, ADivisionsCrestOpensItsChampions) {
  WinARoundAndSeeItsEnd();
  EmptyTheRoundsChest(anna);
  Home(anna);
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  anna.Tap("Round/Leaderboard/Divisions/Content/crestOnly/Crest/Crest/Image");  // the first: D
  anna.WaitFor("DivisionChampionsPopup/List");
  anna.WaitFor("DivisionChampionsPopup/List/Club_I Lupi");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DivisionChampionsPopup/Header/Crest/Name"), "Division D");
  EXPECT_EQ(anna.Text("DivisionChampionsPopup/List/Club_I Lupi/Rank"), "1");
  // Division C, where the club plays now and no round has ended yet, says so under its name.
  anna.Back();
  anna.WaitUntilGone("DivisionChampionsPopup");
  anna.Tap("Round/Header/Crest/Crest/Image");
  anna.WaitFor("DivisionChampionsPopup/NoData");
  anna.Step(1);
  EXPECT_EQ(anna.Text("DivisionChampionsPopup/Header/Crest/Name"), "Division C");
  EXPECT_TRUE(anna.Sees("DivisionChampionsPopup/Header/Info/Current")) << "the club's division";
  EXPECT_FALSE(anna.Sees("DivisionChampionsPopup/List/Club_I Lupi")) << "Division D's champion";
  // The card ends under its words: no empty room is kept for a list that has no rows.
  const Json card = anna.Where("DivisionChampionsPopup/Screen/Card");
  const Json words = anna.Where("DivisionChampionsPopup/NoData");
  const double below =
      card[1].AsDouble() + card[3].AsDouble() - words[1].AsDouble() - words[3].AsDouble();
  EXPECT_LT(below, 0.3 * card[3].AsDouble()) << words.ToString() << " in " << card.ToString();
}

/// A round's end on a phone and on a tall phone, whose windows are as narrow as a popup's room.
class RoundEndAtASize : public RoundEnd, public testing::WithParamInterface<const char*> {
 protected:
  RoundEndAtASize() : RoundEnd({.size = GetParam(), .quickBots = true}) {}
};

/// The clubs' names in a popup's rows, each drawn at the size of the others and whole.
void ExpectTheClubsNamesAlike(Player& player, const std::string& popup, const char* size) {
  player.Shot(Format("/tmp/tresk/build/{0}_{1}.png", popup, size));
  const Json texts = player.Screen()["texts"];
  List<std::pair<std::string, double>> names;
  for (int i = 0; i < texts.Count(); ++i) {
    const std::string path = texts[i]["path"].AsString();
    if (path.find(popup) == std::string::npos || !path.ends_with("/Club/Name")) continue;
    names.Add({texts[i]["text"].AsString(), texts[i]["fontSize"].AsDouble()});
    EXPECT_FALSE(texts[i]["overflows"].AsBool()) << path;
  }
  ASSERT_GE(names.Count(), 4) << popup;
  for (const auto& [name, size] : names) {
    EXPECT_EQ(size, names[0].second) << name << " beside " << names[0].first << " in " << popup;
  }
}

// The round's board and a division's champions stand clear of the window's sides, their close
// buttons too, as the other popups do; a long club name keeps the size of the others.
TEST_P(RoundEndAtASize, TheBoardsPopupsAndTheirCloseButtonsKeepClearOfTheWindowsSides) {
  WinARoundAndSeeItsEnd();
  anna.Tap("DivisionUpdatePopup/Leaderboard");
  anna.WaitFor("Club_I Lupi");
  anna.Step(1);
  club_journeys::ExpectClearOfTheSides(anna, "DivisionRoundLeaderboardPopup");
  ExpectTheClubsNamesAlike(anna, "DivisionRoundLeaderboardPopup", GetParam());
  anna.Tap("DivisionRoundLeaderboardPopup/Close");
  anna.WaitUntilGone("DivisionRoundLeaderboardPopup");
  anna.WaitFor("DivisionUpdatePopup/Redeem");
  anna.Step(2);
  EmptyTheRoundsChest(anna);
  Home(anna);
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  anna.Tap("Round/Leaderboard/Divisions/Content/crestOnly/Crest/Crest/Image");  // the first: D
  anna.WaitFor("DivisionChampionsPopup/List/Club_I Lupi");
  anna.Step(1);
  club_journeys::ExpectClearOfTheSides(anna, "DivisionChampionsPopup");
  ExpectTheClubsNamesAlike(anna, "DivisionChampionsPopup", GetParam());
}
INSTANTIATE_TEST_SUITE_P(Sizes, RoundEndAtASize, testing::Values("450x800", "1080x2400"));

TEST_F(Divisions, WithoutAClubTheTabShowsTheDivisionsAndTheServerAnswers) {
  Player& carla = online[2];
  online.PlayOnly({&carla});
  OpenDivisions(carla);
  carla.WaitFor("NoTeam/Crests");
  carla.Shot("/tmp/divisions_noclub.png");
  const Json round = club_journeys::Call(carla, "ClubDivision_GetRoundLeaderboard",
                                         Json::Object({{"roundId", ""}}));
  EXPECT_EQ(round["Leaderboard"].Count(), 0);
}

// A club that has finished no round yet is told so just under the history's subtitle, at a
// phone's size as at a tablet's.
TEST_F(Divisions, AClubWithNoFinishedRoundIsToldSoUnderTheHistorysSubtitle) {
  online.PlayOnly({&anna});
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    OpenDivisions(anna);
    anna.Tap("DivisionTabs/History");
    anna.WaitFor("History/NoHistory/Empty/Title");
    anna.Step(1);
    anna.Shot(Format("/tmp/divisions-no-history-{0}-{1}.png", size, language));
    const Json subtitle = anna.Where("DivisionsPage/History/SubTitle");
    const Json empty = anna.Where("DivisionsPage/History/NoHistory");
    const double gap = GapBelow(subtitle, empty);
    EXPECT_GE(gap, 0) << at << ": " << empty.ToString() << " under " << subtitle.ToString();
    EXPECT_LT(gap, subtitle[3].AsDouble() * 2)
        << at << ": " << empty.ToString() << " under " << subtitle.ToString();
  });
}

TEST_F(Divisions, ABoosterBoughtRunsItsDayAndItsPopupSaysWhenItIsOver) {
  online.PlayOnly({&bruno});
  // bruno, whose tokens did not found the club, buys the double booster as the store does, and the
  // game starts again with it.
  const std::string transaction =
      club_journeys::Call(bruno, "Purchasing_StartPurchase",
                          Json::Object({{"purchasableId", "division_booster_x2"},
                                        {"platform", "android"},
                                        {"amount", 1},
                                        {"containerId", ""}}))["transactionId"]
          .StringOr("");
  const Json bought = club_journeys::Call(bruno, "Purchasing_CompletePurchase",
                                          Json::Object({{"transactionId", transaction},
                                                        {"platform", "android"},
                                                        {"productId", ""},
                                                        {"receipt", ""},
                                                        {"price", 0},
                                                        {"currCode", "EUR"}}));
  ASSERT_TRUE(bought["transactionResult"]["success"].BoolOr(false)) << bought.ToString();
  bruno.Kill();
  bruno.StartAtHome();
  OpenDivisions(bruno);
  bruno.Tap("Round/Header/Booster");
  bruno.WaitFor("DivisionBoosterPopup/Booster/Countdown");
  // The popup stays open while the booster's day runs out.
  bruno.Skip(TimeSpan::FromDays(1));
  bruno.Step(2);
  EXPECT_TRUE(bruno.Sees("DivisionBoosterPopup/NoBooster/Text"));
  EXPECT_FALSE(bruno.Sees("DivisionBoosterPopup/Booster/Countdown")) << "no countdown at 00:00";
}

// A game left at home: the club's place on its button follows the round while the mates and the
// rivals play on, without the player leaving home.
TEST_F(Divisions, HomeLeftOpenReadsTheClubsPlaceAgainOnceItGoesStale) {
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  Home(anna);
  anna.Step(2);
  const std::string before = anna.Text("TeamButton/Rank");
  for (int match = 1; match <= 5; ++match) ScoreAWin(bruno, match);
  const std::string now = ClubPlace(anna);
  ASSERT_NE(before, now) << "the wins move the club";
  anna.Skip(TimeSpan::FromMinutes(2));
  anna.Step(3);
  anna.Shot("/tmp/tresk/build/divisions_home_left_open.png");
  EXPECT_EQ(anna.Text("TeamButton/Rank"), now);
}

TEST_F(Divisions, HomeShowsTheClubsPlaceAsItIsNowNotAsItWasWhenTheRoundWasLastOpened) {
  online.PlayOnly({&anna, &bruno});
  OpenDivisions(anna);
  anna.WaitFor("Club_I Lupi");
  Home(anna);
  const std::string before = anna.Text("TeamButton/Rank");
  // bruno's wins lift the club while anna stays away from its screens.
  for (int match = 1; match <= 5; ++match) ScoreAWin(bruno, match);
  const std::string place = ClubPlace(anna);
  ASSERT_NE(before, place) << "the wins move the club";
  anna.Skip(TimeSpan::FromMinutes(2));
  VisitTheStore(anna);
  EXPECT_EQ(anna.Text("TeamButton/Rank"), place);
}

TEST_F(Divisions, EveryMembersHomeShowsTheClubsPlaceOfTheMomentThoughTheyNeverOpenedTheRound) {
  Player& carla = online[2];
  ASSERT_EQ(club_journeys::Call(carla, "Club_JoinRequest",
                                Json::Object({{"clubId", clubId}}))["operationCompleted"],
            true);
  // Each member's last match leaves the place of that moment with the member; the mates play on.
  ScoreAWin(anna, 1);
  anna.Step(2);
  const std::string annas = anna.Text("TeamButton/Rank");
  for (int match = 2; match <= 4; ++match) ScoreAWin(bruno, match);
  for (int match = 5; match <= 8; ++match) ScoreAWin(carla, match);
  const std::string place = ClubPlace(anna);
  ASSERT_NE(annas, place) << "the mates' wins move the club";
  for (Player* player : online.All()) VisitTheStore(*player);
  for (Player* player : {&anna, &bruno, &carla}) {
    EXPECT_EQ(player->Text("TeamButton/Rank"), place);
  }
}

TEST_F(Divisions, APlayerWhoLookedWithoutAClubSeesTheRoundOfTheClubHeJoinsOnceTheTabExpires) {
  Player& carla = online[2];
  online.PlayOnly({&anna, &carla});
  OpenDivisions(carla);
  carla.WaitFor("NoTeam/Crests");
  Home(carla);
  ASSERT_EQ(club_journeys::Call(carla, "Club_JoinRequest",
                                Json::Object({{"clubId", clubId}}))["operationCompleted"],
            true);
  ScoreAWin(anna, 1);
  carla.Skip(TimeSpan::FromSeconds(90));
  OpenDivisions(carla);
  carla.WaitFor("Club_I Lupi");
  EXPECT_EQ(carla.Text("Club_I Lupi/Score"), std::to_string(ClubScore(carla)));
}

void OpenGlobalChampions(Player& player) {
  player.Tap("PlayerBadge/Place/Content");
  player.WaitFor("NewProfile");
  player.Step(1);
  player.Tap("Figures/GlobalRank");
  player.WaitFor("NewGlobalLeaderboardPopup");
  player.Step(2);
}

TEST_F(Divisions, TheGlobalChampionsRankByDivisionPointsAndTheFriendsSwitchLastsARestart) {
  Player& carla = online[2];
  ScoreAWin(anna, 1);
  online.PlayOnly({&bruno, &carla});
  ScoreAWin(bruno, 2);
  ScoreAWin(bruno, 3);
  friend_journeys::BeFriends(carla, bruno, names[1], Home);
  online.PlayOnly({&carla});

  OpenGlobalChampions(carla);
  const auto row = [&](int index) { return "Champion_" + ids[index]; };
  carla.WaitFor(row(1));
  carla.Shot("/tmp/divisions_global.png");
  EXPECT_EQ(carla.Text(row(1) + "/Position"), "1");
  EXPECT_EQ(carla.Text(row(1) + "/Score/Value"), "20");
  EXPECT_EQ(carla.Text(row(0) + "/Position"), "2");
  EXPECT_EQ(carla.Text(row(0) + "/Score/Value"), "10");
  EXPECT_FALSE(carla.Sees(row(2))) << "carla has no points";

  carla.Tap("FriendsOnly");
  carla.WaitFor(row(2));
  carla.Step(1);
  carla.Shot("/tmp/divisions_global_friends.png");
  EXPECT_EQ(carla.Text(row(1) + "/Position"), "1");
  EXPECT_EQ(carla.Text(row(2) + "/Score/Value"), "0") << "carla herself";
  EXPECT_FALSE(carla.Sees(row(0))) << "anna is no friend";

  carla.Kill();
  carla.StartAtHome();
  OpenGlobalChampions(carla);
  carla.WaitFor(row(2));
  EXPECT_TRUE(carla.Sees(row(1)));
  EXPECT_FALSE(carla.Sees(row(0))) << "the friends alone again";
}

/// anna's club plays the championship: anna is a developer who moves it there, at the start of
/// the championship's weekend, and "Table_5" is open to all.
class ChampionshipStakes : public Divisions {
 protected:
  ChampionshipStakes() : Divisions({.quickBots = true}) {
    WeakRivals(online);
    MeetWeakBots(online.server);
    online.SetTable("Table_5", R"({"points": 1})");
  }
  void SetUp() override {
    Divisions::SetUp();
    ToTheWeekend();
    IntoTheChampionship();
    // Anna's screens show the championship; the others' games are started again by the tests
    // that look at them.
    anna.Kill();
    anna.StartAtHome();
  }
  /// anna becomes a developer, and the clock goes to the championship's weekend.
  void ToTheWeekend() {
    for (Player* player : online.All()) player->Kill();
    online.server.Kill();
    online.server.WriteDevelopers({ids[0]});
    online.server.Start();
    online.StartAtHome();
    // To the championship's weekend.
    const Json events = club_journeys::Call(anna, "OpenApp")["unifiedSpecialEvents"];
    std::string start;
    for (const Json& each : events.Items()) {
      if (each["eventType"] == Json("clubDivisionChampionship"))
        start = each["active"]["start"].AsString();
      if (!start.empty()) break;
    }
    ASSERT_FALSE(start.empty()) << events.ToString();
    const DateTime now =
        DateTime::Parse(anna.Do("clock")["now"].AsString(), DateStyle::RoundtripKind);
    anna.Skip(DateTime::Parse(start, DateStyle::RoundtripKind) - now + TimeSpan::FromHours(2));
    // "Table_5" opens with five wins at the table before it.
    club_journeys::Call(anna, "Developer_ChangeUserData",
                        Json::Object({{"id", "unlockActions.wins2.Table_4"}, {"amount", 10}}));
  }
  /// The developer page moves anna's club into the championship's division.
  void IntoTheChampionship() {
    ASSERT_EQ(club_journeys::Call(anna, "Developer_ForceChangeClubRank",
                                  Json::Object({{"amount", 4}}))["result"],
              Json("ok"));
    // anna has been through the chooser's own tour, so the switch explains itself once.
    club_journeys::Call(anna, "Ftue_SetFtueStep",
                        Json::Object({{"stepId", "CHOOSE_TABLE_FTUE_00"}}));
  }
  int ServerCoins(Player& player, int index) {
    const auto request = Json::Object({{"userIds", Json::Array({ids[index]})}});
    return club_journeys::Call(player, "TreskUser_GetFriendsByIds", request)["profiles"]
        .Items()[0]["coins"]
        .AsInt();
  }
};

/// The championship's weekend has begun, and anna's club is not in its division yet.
class ChampionshipReached : public ChampionshipStakes {
 protected:
  void SetUp() override {
    Divisions::SetUp();
    ToTheWeekend();
    online.PlayOnly({&anna});
    anna.Kill();
    anna.StartAtHome();
  }
};

TEST_F(ChampionshipReached, TheSwitchShowsAsSoonAsTheClubIsMovedIntoTheChampionship) {
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Championship/Switch")) << "the club is not in the championship yet";
  anna.Back();
  anna.WaitFor("New Home/TeamButton");
  IntoTheChampionship();
  anna.Step(2);
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.WaitFor("Championship/Switch");
}

// In the championship, whose long name wraps under its crest, the round's dates keep one line; its
// last places are shown going to prison, and a tap on one's prison tells what that means.
TEST_F(ChampionshipStakes, TheRoundsDatesKeepTheirLineAndAPrisonTappedTellsWhatItMeans) {
  online.PlayOnly({&anna});
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  OpenDivisions(anna);
  anna.WaitFor("TeamChampionshipInfoPanel");  // the championship's first visit explains it
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("TeamChampionshipInfoPanel");
  anna.WaitFor("Club_I Lupi");
  const Json screen = anna.Screen();
  for (const Json& text : screen["texts"].Items()) {
    if (!text["path"].AsString().ends_with("Round/Header/Info/Dates")) continue;
    EXPECT_LT(text["rect"][3].AsDouble(), 1.6 * text["fontPixels"].AsDouble()) << text.ToString();
  }
  anna.Drag("Round/Leaderboard/List/RoundLeaderboard", 0, 3000);
  anna.Step(3);
  ASSERT_TRUE(anna.Sees("PrisonPreview/Prison"));
  EXPECT_FALSE(anna.Sees("PreviewBalloon/Text"));
  anna.Tap("PrisonPreview/Prison");
  anna.Step(1);
  ASSERT_TRUE(anna.Sees("PreviewBalloon/Text"));
  // Whole within the list, which cuts what lies past its edges.
  const Json list = anna.Where("Round/Leaderboard/List/RoundLeaderboard");
  const Json text = anna.Where("PreviewBalloon/Text");
  for (const int axis : {0, 1}) {
    EXPECT_GE(text[axis].AsDouble(), list[axis].AsDouble()) << text.ToString() << list.ToString();
    EXPECT_LE(text[axis].AsDouble() + text[axis + 2].AsDouble(),
              list[axis].AsDouble() + list[axis + 2].AsDouble())
        << text.ToString() << " in " << list.ToString();
  }
}

/// Whether the divisions' crests rest on the club's division: the line under them names it.
void ExpectTheCrestsOnTheClubsDivision(Player& player, const std::string& when) {
  player.Step(2);
  const std::string division = player.Text("Round/Header/Crest/Name");
  ASSERT_TRUE(player.Sees("Round/Leaderboard/RoundsPlayed")) << when;
  EXPECT_THAT(player.Text("Round/Leaderboard/RoundsPlayed"), testing::HasSubstr(division + ":"))
      << when;
}

// The crests of the divisions rest on the club's own, also after a restart on their tab once the
// championship's weekend has ended and the round has moved the club up.
TEST_F(ChampionshipReached, TheCrestsRestOnTheClubsNewDivisionAfterARestartOnTheirTab) {
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");
  OpenDivisions(anna);
  ExpectTheCrestsOnTheClubsDivision(anna, "on the weekend");
  const std::string before = anna.Text("Round/Header/Crest/Name");
  ScoreAWin(anna, 1);  // a club goes up with points alone
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(3));
  anna.StartAtHome();
  anna.Step(3);
  while (anna.Sees("DivisionUpdatePopup/Close") || anna.Sees("DivisionUpdatePopup/Redeem")) {
    if (anna.Sees("DivisionUpdatePopup/Redeem")) {
      EmptyTheRoundsChest(anna);
    } else {
      anna.Tap("DivisionUpdatePopup/Close");
    }
    anna.Step(1);
  }
  OpenDivisions(anna);
  ASSERT_NE(anna.Text("Round/Header/Crest/Name"), before) << "the round moves the club";
  ExpectTheCrestsOnTheClubsDivision(anna, "after a restart");
}

TEST_F(ChampionshipStakes, AMemberPlaysTheChampionshipTableThreeTimesOverAndAnotherClubCannot) {
  // Bruno looks at the medal at the end, from a game of his started again.
  online.PlayOnly({&anna, &online[2]});
  // The climb of the same weekend invites the player first.
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  // The switch explains itself as the chooser opens, once.
  anna.Tap("Play");
  anna.WaitFor("Championship/FtueBalloon/Text");
  anna.Step(1);  // past the stakes' fade while the tables settle
  anna.Shot("/tmp/divisions_championship_balloon.png");
  anna.WaitUntilGone("Championship/FtueBalloon");
  anna.Step(1);
  EXPECT_THAT(anna.Do("call Ftue_GetFtueUser {}")["answer"].AsString(),
              testing::HasSubstr("CHAMPIONSHIP_MULTIPLIER_FTUE_00"));
  anna.Do("centre Table_5");
  anna.WaitFor("Championship/Switch");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Championship/Switch/Label"), "x1");
  anna.Tap("Championship/Switch");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Championship/Switch/Label"), "x3");
  anna.Shot("/tmp/divisions_championship_chooser.png");
  const int before = ServerCoins(anna, 0);
  EXPECT_EQ(anna.Text("Table_5/Costs/Bet/Value"), "300") << "the entry of 100, three times";
  // A developer ends the match at once, with a win.
  anna.Do("choose Table_5");
  anna.Tap("Win");
  anna.WaitUntilGone("Win");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(3);
  EXPECT_EQ(ServerCoins(anna, 0) - before, 3 * (200 - 100)) << "the prize of 200 less the entry";
  EXPECT_FALSE(anna.Sees("Championship/FtueBalloon/Text")) << "the switch explained itself once";

  Player& carla = online[2];
  const int carlas = ServerCoins(carla, 2);
  const Json refused = club_journeys::Call(
      carla, "StartMatch",
      Json::Object({{"matchConfigKey", "Table_5"}, {"matchId", "stolen"}, {"tableMultiplier", 3}}));
  EXPECT_FALSE(refused["Confirm"].AsBool());
  EXPECT_EQ(ServerCoins(carla, 2), carlas);

  // The round's boosters are on sale beside its dates.
  Home(anna);
  OpenDivisions(anna);
  anna.WaitFor("TeamChampionshipInfoPanel");  // the championship tells its rules once
  anna.Tap("TeamChampionshipInfoPanel/Close");
  anna.WaitUntilGone("TeamChampionshipInfoPanel");
  anna.Tap("Round/Header/Booster");
  anna.WaitFor("DivisionBoosterPopup");
  anna.Step(1);
  anna.Shot("/tmp/divisions_boosters.png");
  anna.Back();

  // Once the championship's round is over, its first club wears the medal beside its name.
  anna.Skip(TimeSpan::FromDays(3));
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("DivisionUpdatePopup");
  anna.Step(1);
  anna.Shot("/tmp/divisions_championship_update.png");
  // A member's card, as another player opens it, shows the club with its medal.
  const Json profile =
      club_journeys::Call(carla, "TreskUser_GetFriendsByIds",
                          Json::Object({{"userIds", Json::Array({ids[0]})}}))["profiles"][0];
  EXPECT_FALSE(profile["team"]["championshipVanityExpiration"].StringOr("").empty())
      << profile.ToString();
  const std::string name = profile["name"].AsString();
  carla.Kill();  // her part is over
  bruno.StartAtHome();
  bruno.Step(3);
  while (bruno.Sees("DivisionUpdatePopup/Close")) {
    bruno.Tap("DivisionUpdatePopup/Close");
    bruno.Step(1);
  }
  bruno.Tap("TeamButton");
  bruno.WaitFor("TeamMainPanel");
  bruno.Step(2);
  club_journeys::ShowClubTab(bruno);
  club_journeys::OpenTheMembers(bruno);
  bruno.Tap("TeamInfoMembersPopup/Member_" + name + "/Badge/Picture");
  bruno.WaitFor("NewUserProfilePopup");
  bruno.Step(2);
  bruno.Shot("/tmp/divisions_medal_card.png");
  EXPECT_TRUE(bruno.Sees("NewUserProfilePopup/Club/Vanity/Medal"));
}

// A match at three times the table's entry, in which the game is killed: home offers back the three
// entries that it cost, and gives them.
TEST_F(ChampionshipStakes, AMultipliedMatchThatNeverEndedOffersBackWhatItCost) {
  online.PlayOnly({&anna});
  anna.Step(2);
  if (anna.Sees("AYCWJoinPopUp/Close")) anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.Tap("Play");
  anna.WaitFor("Championship/FtueBalloon/Text");
  anna.WaitUntilGone("Championship/FtueBalloon");
  anna.Do("centre Table_5");
  anna.WaitFor("Championship/Switch");
  anna.Tap("Championship/Switch");
  anna.Step(2);
  ASSERT_EQ(anna.Text("Championship/Switch/Label"), "x3");
  const int before = ServerCoins(anna, 0);
  anna.Do("choose Table_5");
  anna.Tap("Play");  // the developer's match is played, not ended at once
  anna.WaitFor("GameTablePanel");
  anna.Step(3);
  EXPECT_EQ(ServerCoins(anna, 0), before - 300) << "the entry of 100, three times";
  anna.Kill();
  anna.StartAtHome();
  AtTheRefundsOffer(anna);
  EXPECT_EQ(anna.Text("RefundCoins/Amount"), "300");
  TakeTheRefund(anna);
  EXPECT_EQ(ServerCoins(anna, 0), before);
}

// A player without a club takes no part in a division round: the week's end leaves the game as it
// is, at home and once home is entered again.
TEST(DivisionsWithoutAClub, TheWeeksEndDoesNotStartTheGameAgain) {
  Player carla;
  carla.StartAtHome();
  carla.Do("clock 2030-01-20T23:59:00Z");
  carla.Kill();  // the division's week, nearly over, is the one the game starts with
  carla.StartAtHome();
  carla.Step(2);
  if (carla.Sees("AYCWJoinPopUp/Close")) carla.Tap("AYCWJoinPopUp/Close");
  carla.Skip(TimeSpan::FromSeconds(120));
  EXPECT_FALSE(carla.SeesWithin("DivisionEndPopup", 3)) << "at home";
  carla.Tap("StoreButton");
  carla.WaitFor("Store");
  carla.Step(1);
  carla.Back();
  carla.WaitFor("New Home/TeamButton");
  EXPECT_FALSE(carla.SeesWithin("DivisionEndPopup", 3)) << "back home";
}

}  // namespace
}  // namespace tresk
