#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "journeys/account_journeys.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

constexpr char kHome[] = "New Home";
constexpr char kRules[] = "LeaguesInfoPanel";
constexpr char kGroup[] = "LeaguesPanel";
constexpr char kReload[] = "ReloadOverlay/Card/Reload";
constexpr char kChampions[] = "League Champions Popup";

/// A player whose built-in server has a first table played over a single hand against weak bots,
/// and, when asked, league groups whose bots hardly score.
class Leagues : public testing::Test {
 public:
  Leagues() { Configure(anna); }

  void Configure(Player& player) {
    WriteFile(JoinPath(player.ProfileFolder(), "settings.json"),
              Json::Object({{"server.config", config.Path()}}).ToString());
    WriteFile(config.Path("table.json"),
              R"({"type": "table", "name": "Table_1", "tags": ["startup"],
        "content": {"_id": "Table_1", "material": "Table_1", "playMode": "Multiplayer",
          "players": 2, "points": 1, "visible": true, "betWinMulti": 2, "sortOrder": 1,
          "bet": {"type": "Coins", "value": 100}, "fee": {"type": "Tokens", "value": 0}}})");
    WriteFile(config.Path("bots.json"), R"({"type": "botDifficulties", "tags": ["startup"],
        "content": {"training": "weak", "multiplayer": "weak", "multiplayer_treskone": "weak"}})");
  }

  /// Bots that end the week with a point or two, so that any win leads the group.
  void SlowBots() {
    std::string leagues;
    for (int league = 0; league < 8; ++league) {
      leagues += Format(R"({0}{{"league": {1}, "promoted": 5, "demoted": 5, "botMaxScore": 2,
          "botLevel": 4, "prizes": [[{{"type": "Coins", "value": 1000}}],
          [{{"type": "Coins", "value": 500}}], [{{"type": "Coins", "value": 250}}]]}})",
                        league ? "," : "", league);
    }
    WriteFile(config.Path("league_rounds.json"),
              Format(R"({{"type": "leagueRounds", "serverOnly": true, "content": {{
        "groupSize": 30, "asyncJoinConfig": "league",
        "bots": {{"leastShare": 0.1, "pace": 1.4, "lateStart": 0.35, "step": 1}},
        "leagues": [{0}]}}}})",
                     leagues));
  }

  /// Newcomers who start in the top league.
  void NewcomersInTheTopLeague() {
    Json newcomer = Json::Parse(ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json")));
    Json content = newcomer["content"];
    Json userdata = content["userdata"];
    userdata.Set("league", "7");
    content.Set("userdata", userdata);
    WriteFile(config.Path("new_player.json"), newcomer.Set("content", content).ToString());
  }

  /// Newcomers who hold enough tokens for a booster.
  void RichInTokens() {
    WriteFile(config.Path("new_player.json"), NewPlayerWith(R"("tokens": 200)"));
  }

  /// Starts anna at home, wins a match, and opens her league's group from home's button.
  void OpenTheGroupAfterAWin() {
    anna.StartAtHome();
    WinAMatch(anna);
    anna.Tap("LeagueButton");
    anna.WaitFor(kGroup);
    anna.Step(2);
  }

  /// Plays at "Table_1" until a match is won, and comes back to home.
  void WinAMatch(Player& player) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      player.Do("choose Table_1");
      const Json hand = PlayTheMatchOut(player, 20);
      const bool won = hand["won"].AsBool();
      player.Tap("Choices/Leave");
      player.WaitFor("ChooseTablePanel");
      player.Step(1);
      if (won) {
        // Home may greet the player with a popup of its own: it is closed.
        for (int backs = 0; backs < 4 && !player.CanTap("LeagueButton"); ++backs) {
          player.Back();
          player.Step(2);
        }
        player.WaitFor(kHome);
        return;
      }
    }
    throw InvalidOperationError("No match was won");
  }

  /// Anna, at home on the slow bots' server, wins a match and looks at her group.
  void LookAtTheGroupAfterAWin() {
    SlowBots();
    anna.StartAtHome();
    WinAMatch(anna);
    anna.Tap("LeagueButton");
    anna.WaitFor(kGroup);
    anna.Step(2);
  }

  /// Anna's points in her group, as the server counts them; -1 outside any group.
  int Score() {
    const Json board = Json::Parse(anna.Do("call League_GetLeaderboard {}")["answer"].AsString());
    const Json me = Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"];
    for (const Json& row : board["leaderboard"].Items()) {
      if (row["userId"] == me["id"]) return row["score"].AsInt();
    }
    return -1;
  }

  /// The group's screen has moved on to the new round, where Anna has no points yet, and its Back
  /// still leads home.
  void ExpectTheNewRoundAndGoHome() {
    EXPECT_FALSE(anna.Sees(kGroup));
    EXPECT_TRUE(anna.Sees("NoMatches/Leagues"));
    anna.Back();
    anna.WaitFor(kHome);
  }

  TemporaryDirectory config;
  Player anna{{.leaguePopups = true, .quickBots = true}};
};

// The rules' Back leads out, also while they wait for a group that does not come.
TEST_F(Leagues, TheRulesAreLeftByBackEvenWhileTheyReload) {
  anna.StartAtHome();
  anna.Do("stall League_GetLeaderboard");
  anna.Tap("LeagueButton");
  anna.Step(5);
  anna.Tap(kReload);
  anna.Step(1);
  anna.Back();
  anna.WaitFor(kHome);

  anna.Do("heal");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees(kRules));
  anna.Tap("LeagueButton");
  anna.WaitFor(kRules);
  EXPECT_FALSE(anna.Sees(kReload));
  anna.Back();
  anna.WaitFor(kHome);
}

// While the leagues' configuration rests them, home's league button says so in place of the
// player's place, and opens nothing; once they are back, it opens the leagues again.
TEST_F(Leagues, WhileTheLeaguesRestHomesButtonSaysSoAndOpensNothing) {
  const std::string shipped =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/leagues/league.json"));
  Json league = Json::Parse(shipped);
  league.Edit("content").Set(
      "deactivatedBlocks",
      Json::Object({{"startingDate", "2020-01-01T00:00:00Z"}, {"general", true}}));
  WriteFile(config.Path("league.json"), league.ToString());
  anna.StartAtHome();
  anna.WaitFor("LeagueButton/Maintenance");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/leagues_resting.png");
  EXPECT_EQ(anna.Text("LeagueButton/Maintenance"), "RESTING");
  EXPECT_FALSE(anna.Sees("LeagueButton/Place"));
  EXPECT_FALSE(anna.CanTap("LeagueButton"));

  anna.Kill();
  WriteFile(config.Path("league.json"), shipped);
  anna.StartAtHome();
  anna.Tap("LeagueButton");
  anna.WaitFor(kRules);
  EXPECT_FALSE(anna.Sees("LeagueButton/Maintenance"));
}

// The rules' Play now, tapped as the rules come back from the tables and are still coming in, opens
// the tables once the rules are in, where the tap did nothing. The rules' invitation names the
// first table, whose coins count for no league.
TEST_F(Leagues, PlayNowTappedAsTheRulesComeBackOpensTheTables) {
  constexpr char kPlayNow[] = "NoMatches/Intro/PlayNow";
  anna.StartAtHome();
  anna.Tap("LeagueButton");
  anna.WaitFor(kRules);
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/leagues_join.png");
  EXPECT_THAT(anna.Text("NoMatches/Intro/Text"), testing::HasSubstr("other than the Osteria"));
  anna.Tap(kPlayNow);
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Back();
  anna.WaitFor(kRules);
  anna.Tap(kPlayNow);
  EXPECT_TRUE(anna.SeesWithin("ChooseTablePanel", 5));
}

// A newcomer's first visit to the leagues explains the ladder, from the lowest league's frame to
// the highest's and its chest; a tap closes it, and it comes no more, nor after a restart.
TEST_F(Leagues, TheFirstVisitExplainsTheLadderOnceAndATapClosesIt) {
  constexpr char kTutorial[] = "LeagueTutorial/Card";
  Player bea{{.leaguePopups = true, .leagueTutorial = true, .quickBots = true}};
  Configure(bea);
  bea.StartAtHome();
  bea.Tap("LeagueButton");
  bea.WaitFor(kRules);
  ASSERT_TRUE(bea.SeesWithin(kTutorial, 5));
  bea.Step(1);
  EXPECT_TRUE(bea.Sees("LeagueTutorial/Card/Ladder/Lowest/Start/LeagueRoundFrame"));
  EXPECT_TRUE(bea.Sees("LeagueTutorial/Card/Ladder/Highest/End/LeagueRoundFrame"));
  bea.Shot("/tmp/tresk/build/leagues_tutorial.png");
  bea.Tap(kTutorial);
  bea.Step(1);
  EXPECT_FALSE(bea.Sees(kTutorial));
  EXPECT_TRUE(bea.CanTap("NoMatches/Intro/PlayNow"));
  for (int visit = 0; visit < 2; ++visit) {
    bea.Back();
    bea.WaitFor(kHome);
    if (visit == 1) {
      bea.Quit();
      bea.StartAtHome();
    }
    bea.Tap("LeagueButton");
    bea.WaitFor(kRules);
    bea.Step(3);
    EXPECT_FALSE(bea.Sees(kTutorial)) << "visit " << visit;
  }
}

// A player who joined before the version from which the configuration shows the tutorial never
// sees it.
TEST_F(Leagues, APlayerWhoJoinedBeforeTheTutorialsVersionNeverSeesIt) {
  Json league = Json::Parse(
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/leagues/league.json")));
  Json content = league["content"];
  WriteFile(config.Path("league.json"),
            league.Set("content", content.Set("tutorialMinimalVersion", "99.0.0")).ToString());
  Player bea{{.leaguePopups = true, .leagueTutorial = true, .quickBots = true}};
  Configure(bea);
  bea.StartAtHome();
  bea.Tap("LeagueButton");
  bea.WaitFor(kRules);
  bea.Step(3);
  EXPECT_FALSE(bea.Sees("LeagueTutorial/Card"));
  EXPECT_TRUE(bea.CanTap("NoMatches/Intro/PlayNow"));
}

// In the top league, the group tells the round under way once a calendar week: its dates and the
// player's row, over the group, which a tap on Continue shows again; a second visit that week
// leaves the group alone.
TEST_F(Leagues, TheTopLeaguesGroupTellsItsRoundOnceAWeek) {
  constexpr char kElite[] = "EliteLeagueContinuePopup";
  NewcomersInTheTopLeague();
  SlowBots();
  for (const char* size : {"450x800", "1080x2400"}) {
    Player bea{{.size = size, .quickBots = true}};
    Configure(bea);
    bea.StartAtHome();
    WinAMatch(bea);
    bea.Tap("LeagueButton");
    bea.WaitFor(Format("{0}/Continue", kElite));
    bea.Step(2);
    EXPECT_THAT(bea.Text(Format("{0}/Dates", kElite)),
                testing::MatchesRegex("[0-9][0-9]/[0-9][0-9] - [0-9][0-9]/[0-9][0-9]"))
        << size;
    EXPECT_TRUE(bea.Sees(Format("{0}/Row", kElite))) << size;
    bea.Shot(Format("/tmp/tresk/build/league_elite_{0}.png", size));
    bea.Tap(Format("{0}/Continue", kElite));
    bea.WaitUntilGone(kElite);
    EXPECT_TRUE(bea.CanTap("Boosters/Guarantee")) << size;
    bea.Back();
    bea.WaitFor(kHome);
    bea.Tap("LeagueButton");
    bea.WaitFor(kGroup);
    bea.Step(3);
    EXPECT_FALSE(bea.Sees(kElite)) << size;
  }
}

// A newcomer of the top league whose first visit explains the ladder hears of the round under way
// at the next visit, once the explanation has gone, never over it.
TEST_F(Leagues, TheTopLeaguesRoundIsNotToldOverTheLeaguesTutorial) {
  constexpr char kElite[] = "EliteLeagueContinuePopup";
  constexpr char kTutorial[] = "LeagueTutorial/Card";
  NewcomersInTheTopLeague();
  SlowBots();
  Player bea{{.leagueTutorial = true, .quickBots = true}};
  Configure(bea);
  bea.StartAtHome();
  WinAMatch(bea);
  bea.Tap("LeagueButton");
  bea.WaitFor(kGroup);
  ASSERT_TRUE(bea.SeesWithin(kTutorial, 5));
  bea.Step(10);
  bea.Shot("/tmp/tresk/build/league_elite_tutorial_first.png");
  EXPECT_FALSE(bea.Sees(kElite)) << "told over the tutorial";
  bea.Tap(kTutorial);
  bea.Step(1);
  EXPECT_FALSE(bea.Sees(kTutorial));
  bea.Back();
  bea.WaitFor(kHome);
  bea.Tap("LeagueButton");
  bea.WaitFor(Format("{0}/Continue", kElite));
}

/// The rows of the group that are on screen: the place and the name of each, top to bottom.
struct ShownRow {
  int position;
  std::string name;
  double top;
};

List<ShownRow> ShownRows(Player& player) {
  const Json screen = player.Screen();
  List<ShownRow> rows;
  for (const Json& text : screen["texts"].Items()) {
    const std::string path = text["path"].AsString();
    if (path.find("GroupPage/Leaderboard") == std::string::npos) continue;
    if (path.ends_with("LeagueRow/Position")) {
      rows.Add({.position = static_cast<int>(ParseInt64(text["text"].AsString())),
                .top = text["rect"][1].AsDouble()});
    } else if (path.ends_with("LeagueRow/Badge/Lines/PlayerName") && !rows.IsEmpty()) {
      rows[rows.Count() - 1].name = text["text"].AsString();
    }
  }
  return rows.OrderBy([](const ShownRow& row) { return row.top; });
}

Json AskServer(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

int64_t ServerCoins(Player& player) {
  return AskServer(player, "OpenApp")["user"]["coins"].IntOr(0);
}

std::string MyName(Player& player) { return player.Text("PlayerBadge/Lines/PlayerName"); }

TEST_F(Leagues, FirstPointsEnterAGroupOfThirty) {
  anna.StartAtHome();
  anna.Tap("LeagueButton");
  anna.WaitFor(kRules);
  EXPECT_TRUE(anna.Sees("NoMatches/Leagues"));
  anna.Back();
  anna.WaitFor(kHome);
  EXPECT_TRUE(anna.Sees("LeagueButton/NoRank"));

  WinAMatch(anna);
  const std::string rank = anna.Text("LeagueButton/RankLabel");
  ASSERT_TRUE(rank.ends_with("°")) << rank;
  const std::string me = MyName(anna);
  anna.Tap("LeagueButton");
  anna.WaitFor(kGroup);
  anna.Step(2);
  // The list opens on the player's own row.
  const auto own =
      ShownRows(anna).FirstOrDefault([&](const ShownRow& row) { return row.name == me; });
  ASSERT_FALSE(own.name.empty());
  EXPECT_EQ(Format("{0}°", own.position), rank);

  // At the top, the promotion bar lies under the fifth row.
  for (int drags = 0; drags < 6; ++drags) anna.Drag("GroupPage/Leaderboard", 0, -900);
  anna.Step(2);
  const auto top = ShownRows(anna);
  ASSERT_GE(top.Count(), 6);
  EXPECT_EQ(top[0].position, 1);
  const Json bar = anna.Where("GroupPage/Leaderboard/LeagueBar");
  ASSERT_TRUE(bar.IsArray());
  EXPECT_GT(bar[1].AsDouble(), top[4].top);
  EXPECT_LT(bar[1].AsDouble(), top[5].top);

  for (int drags = 0; drags < 8; ++drags) anna.Drag("GroupPage/Leaderboard", 0, 900);
  anna.Step(2);
  EXPECT_EQ(ShownRows(anna).Last().position, 30);
}

// Anna looks at her group and goes home, where the game stays open while the group's bots score
// on and take her place: home's shield, and her group's table, then read the place that the server
// gives her, where they kept the one of her look.
TEST_F(Leagues, HomesShieldFollowsThePlaceThatTheOthersPointsMove) {
  OpenTheGroupAfterAWin();
  anna.Back();
  anna.WaitFor(kHome);
  const std::string looked = anna.Text("LeagueButton/RankLabel");
  anna.Skip(TimeSpan::FromHours(60));
  anna.Step(3);
  const Json board = AskServer(anna, "League_GetLeaderboard");
  const std::string me = AskServer(anna, "OpenApp")["user"]["id"].AsString();
  const Json own = board["leaderboard"].Items().FirstOrDefault(
      [&](const Json& row) { return row["userId"] == Json(me); });
  ASSERT_TRUE(own.IsObject());
  const std::string place = Format("{0}°", own["rank"].AsInt());
  ASSERT_NE(looked, place) << "the bots have moved her place";
  EXPECT_EQ(anna.Text("LeagueButton/RankLabel"), place);
  const std::string name = MyName(anna);
  // An event that the days brought greets her with its popup: it is closed.
  for (int backs = 0; backs < 4 && !anna.CanTap("LeagueButton"); ++backs) {
    anna.Back();
    anna.Step(2);
  }
  anna.Tap("LeagueButton");
  anna.WaitFor(kGroup);
  anna.Step(2);
  const auto row =
      ShownRows(anna).FirstOrDefault([&](const ShownRow& shown) { return shown.name == name; });
  EXPECT_EQ(Format("{0}°", row.position), place);
}

// A won match whose end fails until the game is closed at its sheet counts in the group at the
// next start, which sends the end again, and once: the start after adds nothing.
TEST_F(Leagues, AWinWhoseEndFailedUntilTheGameClosedCountsOnceAtTheNextStart) {
  SlowBots();
  anna.StartAtHome();
  for (const char* text : {"RpcAsync(EndMatch)", "Cannot connect"}) anna.Expect(text);
  anna.Do("fail EndMatch always");
  WinAtTheFirstTable(anna);
  EXPECT_TRUE(anna.Sees("NotRecorded"));
  for (int start = 0; start < 2; ++start) {
    anna.Kill();
    anna.StartAtHome();
    anna.Step(3);
    EXPECT_EQ(Score(), 200) << "the points of one win";
  }
}

// A table built again while the server's answer to a won match's end is awaited asks again: the
// sheet shows once the answer comes, and the win counts once in the player's group.
TEST_F(Leagues, AWinWhoseTableIsBuiltAgainWhileItsEndIsAwaitedCountsOnce) {
  SlowBots();
  anna.StartAtHome();
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Request timeout");
  anna.Do("late EndMatch always");
  ASSERT_NO_FATAL_FAILURE(WinAtTheFirstTableWithTheEndHeld(anna, "Choices/Leave"));
  HealTheHeldEnd(anna, false, 2, "Choices/Leave");
  EXPECT_EQ(anna.Text("WonCoins"), "+200");
  EXPECT_EQ(Score(), 200) << "the points of one win";
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
  anna.Back();
  anna.WaitFor(kHome);
  EXPECT_EQ(anna.Text("LeagueButton/RankLabel"), "1°");
}

// A booster dearer than the player's 30 tokens is told by the store's "Not enough!" alone: neither
// a toast nor a logged error follows, and nothing is paid.
TEST_F(Leagues, ABoosterThePlayerCannotAffordSaysWhatIsLackingAndNothingElse) {
  OpenTheGroupAfterAWin();
  const int64_t tokens = anna.Balance("Tokens");
  ASSERT_LT(tokens, 40);
  anna.Tap("Boosters/Guarantee");
  anna.WaitFor("Booster Popup");
  anna.Step(1);
  anna.Tap("Booster Popup/Buy");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_EQ(anna.ToastsWithin(4), "");
  EXPECT_EQ(AskServer(anna, "OpenApp")["user"]["tokens"].IntOr(0), tokens);
}

TEST_F(Leagues, ABoosterIsBoughtOnce) {
  RichInTokens();
  OpenTheGroupAfterAWin();
  const int64_t tokens = anna.Balance("Tokens");
  anna.Tap("Boosters/Guarantee");
  anna.WaitFor("Booster Popup");
  EXPECT_EQ(anna.Text("Guarantee/Price"), "40");
  anna.Step(1);
  anna.Shot("/tmp/journey_league_booster_popup.png");
  anna.Tap("Booster Popup/Buy");
  anna.WaitUntilGone("Booster Popup");
  anna.Step(3);
  EXPECT_EQ(anna.Balance("Tokens"), tokens - 40);
  EXPECT_TRUE(anna.Sees("GroupPage/Leaderboard/LeagueBar"));
  anna.Shot("/tmp/journey_league_booster.png");

  anna.Tap("Boosters/Guarantee");
  anna.Tap("Booster Popup/Buy");
  EXPECT_THAT(anna.ToastsWithin(3), testing::HasSubstr("You already have a booster on!"));
  EXPECT_FALSE(anna.Sees("Booster Popup"));
  EXPECT_EQ(anna.Balance("Tokens"), tokens - 40);
  EXPECT_EQ(AskServer(anna, "OpenApp")["user"]["tokens"].IntOr(0), tokens - 40);
}

// Buy tapped again and again as the booster's popup goes buys the booster once: no second
// purchase begins, which the server would refuse as the booster is held.
TEST_F(Leagues, ABoosterTappedAgainAndAgainAsItsPopupGoesIsBoughtOnce) {
  RichInTokens();
  OpenTheGroupAfterAWin();
  const int64_t tokens = anna.Balance("Tokens");
  anna.Tap("Boosters/Guarantee");
  anna.WaitFor("Booster Popup/Buy");
  anna.Step(1);
  for (int frame = 0; frame < 60 && anna.Sees("Booster Popup/Buy"); ++frame) {
    anna.Try("tap-now Booster Popup/Buy");
    anna.Do("frame");
  }
  EXPECT_EQ(anna.ToastsWithin(4), "PURCHASE COMPLETE;");
  EXPECT_EQ(AskServer(anna, "OpenApp")["user"]["tokens"].IntOr(0), tokens - 40);
}

/// Wins, lets the week end, and comes home to the round's result.
void CloseTheRound(Player& player, Leagues& test) {
  player.StartAtHome();
  test.WinAMatch(player);
  player.Kill();
  player.Skip(TimeSpan::FromDays(7));
  player.StartAtHome();
}

TEST_F(Leagues, TheRoundClosesPaysOnceAndMovesThePlayerUp) {
  SlowBots();
  CloseTheRound(anna, *this);
  anna.WaitFor("LeaguePrize");
  const int64_t coins = ServerCoins(anna);
  const int64_t shown = anna.Balance();
  anna.Shot("/tmp/journey_league_prize.png");
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Continue");
  anna.WaitFor("LeagueChange");
  anna.Step(2);
  anna.Shot("/tmp/journey_league_change.png");
  // Both sides name their league the same way.
  EXPECT_EQ(anna.Text("LeagueChange/From/Name"), "Wood League");
  EXPECT_EQ(anna.Text("LeagueChange/To/Name"), "Copper League");
  EXPECT_EQ(ServerCoins(anna), coins + 1000);
  anna.Tap("LeagueChange/Continue");
  anna.WaitUntilGone("LeagueChange");
  EXPECT_TRUE(anna.WaitForBalance(shown + 1000));

  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("LeaguePrize"));
  EXPECT_FALSE(anna.Sees("LeagueChange"));
  EXPECT_EQ(ServerCoins(anna), coins + 1000);
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_TRUE(anna.CanTap("Table_1/PlayNow")) << "the chooser opens on the new league's table";
}

// The week's reminders fall due while the game is closed: as it starts again, their banners wait
// for the round's popups that home opens, and show once they have gone, one after another.
TEST_F(Leagues, AReminderDueAtTheRestartWaitsForTheRoundsPopups) {
  SlowBots();
  anna.StartAtHome();
  WinAMatch(anna);
  anna.Do("pause");  // the device takes the game's reminders, the week's among them
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
  anna.StartAtHome();
  anna.WaitFor("LeaguePrize");
  anna.Step(6);
  EXPECT_FALSE(anna.Sees("SystemNotification/Banner")) << "not over the prize";
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Continue");
  anna.WaitFor("LeagueChange");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SystemNotification/Banner")) << "nor over the new league";
  anna.Tap("LeagueChange/Continue");
  anna.WaitUntilGone("LeagueChange");
  // The day's, the three days' and the week's reminders, one banner after another.
  List<std::string> titles;
  for (int shown = 0; shown < 3; ++shown) {
    anna.WaitFor("SystemNotification/Banner");
    titles.Add(anna.Text("SystemNotification/Banner/Title"));
    anna.WaitUntilGone("SystemNotification/Banner");
  }
  // The week's campaign, whichever of its two reminders was drawn.
  EXPECT_THAT((List<std::string>{"We miss you at the table", "The cards are waiting"}),
              testing::Contains(titles.Last()));
}

// A reminder that falls due while the rules are read waits until the player has left them.
TEST_F(Leagues, AReminderWaitsWhileTheRulesAreRead) {
  anna.StartAtHome();
  anna.Do("pause");  // the device takes the game's reminders
  anna.Do("resume");
  anna.Tap("LeagueButton");
  anna.WaitFor(kRules);
  anna.Skip(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
  anna.Step(8);
  EXPECT_TRUE(anna.Sees(kRules));
  EXPECT_FALSE(anna.Sees("SystemNotification/Banner")) << "not over the rules";
  anna.Back();
  anna.WaitFor(kHome);
  anna.WaitFor("SystemNotification/Banner");
}

// The place that home's shield shows, kept from a look at the group, goes with the round: at its
// end the shield asks again, and the new round has no place for her yet.
TEST_F(Leagues, HomesShieldLetsThePlaceGoWhenItsRoundEnds) {
  LookAtTheGroupAfterAWin();
  anna.Back();
  anna.WaitFor(kHome);
  ASSERT_EQ(anna.Text("LeagueButton/RankLabel"), "1°");
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(3);
  EXPECT_TRUE(anna.Sees("LeagueButton/NoRank"));
  EXPECT_FALSE(anna.Sees("LeagueButton/RankLabel"));
}

// Anna looks at her group as its round ends: the screen moves on to the new round, where she has
// no points yet, and its Back still leads home.
TEST_F(Leagues, TheOpenGroupMovesOnToTheNewRoundAsItsRoundEnds) {
  LookAtTheGroupAfterAWin();
  // The round closes at an instant that is no longer played: its last day is the one before.
  const Json status = AskServer(anna, "League_GetStatusLast");
  const DateTime start = DateTime::Parse(status["startTime"].AsString()).ToUniversalTime();
  const DateTime end = DateTime::Parse(status["endTime"].AsString()).ToUniversalTime();
  EXPECT_EQ(anna.Text("Dates/Text"),
            Format("{0:dd/MM} - {1:dd/MM}", start, end - TimeSpan::FromSeconds(1)));
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(70);
  ExpectTheNewRoundAndGoHome();
}

// The same with the boosters' popup open over the group: the popup stays as the round ends, and
// the screen under it moves on to the new round behind it, where it kept the ended round until
// the popup closed. The popup offers the booster for the new round, where Anna has no row yet: it
// no longer shows her row of the round that has ended.
TEST_F(Leagues, TheGroupUnderAPopupMovesOnToTheNewRoundBehindIt) {
  LookAtTheGroupAfterAWin();
  anna.Tap("Boosters/Guarantee");
  anna.WaitFor("Booster Popup");
  anna.Step(1);
  ASSERT_TRUE(anna.Sees("Booster Popup/Row"));
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(70);
  EXPECT_TRUE(anna.Sees("Booster Popup")) << "the player's popup stays";
  EXPECT_FALSE(anna.Sees("Booster Popup/Row")) << "the row of the round that has ended";
  EXPECT_TRUE(anna.Sees("Booster Popup/Buy"));
  EXPECT_FALSE(anna.Sees(kGroup));
  EXPECT_TRUE(anna.Sees("NoMatches/Leagues"));
  anna.Tap("Booster Popup/Close");
  anna.WaitUntilGone("Booster Popup");
  anna.Step(3);
  ExpectTheNewRoundAndGoHome();
}

// The champions' popup of Anna's league stands over her group as its round ends: it shows the best
// of the round that has just ended, Anna's win among them, where it kept the round before it,
// which nobody played.
TEST_F(Leagues, TheChampionsOverTheGroupAreThoseOfTheRoundThatHasJustEnded) {
  LookAtTheGroupAfterAWin();
  anna.Tap("Tabs/Champions");
  anna.Step(1);
  anna.Tap("Crests/Crest0");
  anna.WaitFor(kChampions);
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("League Champions Popup/NoScores"));
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(70);
  EXPECT_TRUE(anna.Sees(kChampions)) << "the player's popup stays";
  EXPECT_FALSE(anna.Sees("League Champions Popup/NoScores"));
  EXPECT_TRUE(anna.Sees("League Champions Popup/List/Leaderboard/ChampionRow"));
}

TEST_F(Leagues, WeeksAwayCloseTheirRoundOnce) {
  SlowBots();
  anna.StartAtHome();
  WinAMatch(anna);
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(21));
  anna.StartAtHome();
  anna.WaitFor("LeaguePrize");
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Continue");
  anna.WaitFor("LeagueChange");
  EXPECT_EQ(anna.Text("LeagueChange/To/Name"), "Copper League");
  anna.Tap("LeagueChange/Continue");
  anna.WaitUntilGone("LeagueChange");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("LeaguePrize"));
  EXPECT_FALSE(anna.Sees("LeagueNoPrize"));
  EXPECT_FALSE(anna.Sees("LeagueChange"));
}

// The first place of the top league, once its prize is collected, goes on to the championship
// badges, the one it earned added to none.
TEST_F(Leagues, TheTopLeaguesWinnerGoesOnToHerNewChampionshipBadge) {
  SlowBots();
  Json player = Json::Parse(NewPlayerWith(R"("tokens": 30)"));
  Json content = player["content"];
  content.Set("userdata", Json(content["userdata"]).Set("league", "7"));
  WriteFile(config.Path("new_player.json"), player.Set("content", content).ToString());
  CloseTheRound(anna, *this);
  anna.WaitFor("LeaguePrize");
  EXPECT_FALSE(anna.Sees("LeaguePrize/Heroic")) << "not before the prize is collected";
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Heroic");
  anna.WaitFor("HeroicLeagueWinner");
  anna.Step(2);
  EXPECT_EQ(anna.Text("HeroicLeagueWinner/Badges/Old"), "0");
  EXPECT_EQ(anna.Text("HeroicLeagueWinner/Badges/New/Value"), "1");
  anna.Tap("HeroicLeagueWinner/Close");
  anna.WaitUntilGone("HeroicLeagueWinner");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("HeroicLeagueWinner")) << "shown once";
  EXPECT_FALSE(anna.Sees("LeaguePrize"));
}

TEST_F(Leagues, APrizeRedeemedAsTheGameDiesIsPaidOnce) {
  SlowBots();
  CloseTheRound(anna, *this);
  anna.WaitFor("LeaguePrize");
  const int64_t coins = ServerCoins(anna);
  anna.Do("lose RedeemReward");
  anna.Tap("LeaguePrize/Redeem");
  anna.Step(1);
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("LeagueNoPrize");
  EXPECT_EQ(ServerCoins(anna), coins + 1000);
}

// A round's end that another screen takes the place of before any tap of the player's is shown
// again at the next home; once she has left it by its Continue, it is not.
TEST_F(Leagues, ARoundsEndThatAnotherScreenHidAtOnceIsShownAtTheNextHome) {
  SlowBots();
  CloseTheRound(anna, *this);
  anna.WaitFor("LeaguePrize");
  anna.Do("lose RedeemReward");  // paid, with the answer lost: the round's end is still to be seen
  anna.Tap("LeaguePrize/Redeem");
  anna.Step(1);
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("LeagueNoPrize");
  anna.Do("open Store");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("LeagueNoPrize")) << "the store took its place";
  anna.Back();
  anna.WaitFor(kHome);
  for (int wait = 0; wait < 10 && !anna.Sees("LeagueNoPrize"); ++wait) anna.Step(1);
  ASSERT_TRUE(anna.Sees("LeagueNoPrize")) << "shown again at the next home";
  anna.Step(1);
  anna.Tap("LeagueNoPrize/Continue");
  anna.Step(3);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(5);
  EXPECT_FALSE(anna.Sees("LeagueNoPrize")) << "seen once left by its button";
}

// The device has put the leagues' pictures away, and home is entered twice while they come back:
// the round's end is asked for once, and its popup, once closed, leaves the player at home.
TEST_F(Leagues, ARoundsEndAskedForAsTheLeaguesLoadOpensOnceAndClosesToHome) {
  anna.StartAtHome();
  WinAMatch(anna);
  anna.Kill();
  anna.Skip(TimeSpan::FromDays(7));
  const std::string cache = JoinPath(anna.ProfileFolder(), "bundles");
  for (const std::string& path : ListFiles(cache)) {
    if (path.find("/league_") == std::string::npos) continue;
    DirectoryExists(path) ? DeleteDirectory(path) : DeleteFile(path);
  }
  anna.Start();
  anna.Do("stall /bundles/Novrise2020/Android/league_");
  anna.StartAtHome();
  anna.Step(2);
  anna.Do("open Store");
  anna.WaitFor("Store");
  anna.Back();
  anna.WaitFor(kHome);
  anna.Step(2);
  anna.Do("heal");
  anna.WaitFor("LeagueNoPrize");
  anna.Step(2);
  anna.Tap("LeagueNoPrize/Close");
  anna.WaitUntilGone("LeagueNoPrize");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("LeagueNoPrize")) << "not opened again by its own close";
  EXPECT_TRUE(anna.Sees(kHome));
}

TEST_F(Leagues, AFailedRedeemIsOfferedAgainAndPaysOnce) {
  SlowBots();
  CloseTheRound(anna, *this);
  anna.WaitFor("LeaguePrize");
  const int64_t coins = ServerCoins(anna);
  anna.Expect("RedeemReward");
  anna.Expect("Cannot connect");
  anna.Do("fail RedeemReward 1");
  anna.Tap("LeaguePrize/Redeem");
  EXPECT_EQ(anna.Text("Toast"), "The prize could not be collected,\ntry again later.");
  anna.Tap("LeagueChange/Continue");
  anna.WaitUntilGone("LeagueChange");
  EXPECT_EQ(ServerCoins(anna), coins);

  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("LeaguePrize");
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Continue");
  anna.WaitUntilGone("LeaguePrize");
  EXPECT_EQ(ServerCoins(anna), coins + 1000);
}

// The device's clock goes around the round's end, the game started again at each stop: an hour
// before it, a week on, a day back, an hour after it, a day back into the round and a week on.
// The round's prize is offered and paid once, and no stop offers it again.
TEST_F(Leagues, AClockThatGoesAWeekOnAndADayBackPaysTheRoundOnce) {
  SlowBots();
  anna.StartAtHome();
  WinAMatch(anna);
  const DateTime end =
      DateTime::Parse(AskServer(anna, "League_GetStatusLast")["endTime"].AsString())
          .ToUniversalTime();
  const int64_t coins = ServerCoins(anna);
  const std::string offered = AroundTheRoundsEnd(anna, end, [&] {
    bool redeem = false;
    for (int popups = 0; popups < 4; ++popups) {
      if (anna.Sees("LeaguePrize/Redeem")) {
        redeem = true;
        anna.Tap("LeaguePrize/Redeem");
        anna.Tap("LeaguePrize/Continue");
      } else if (anna.Sees("LeagueChange")) {
        anna.Tap("LeagueChange/Continue");
      } else if (anna.Sees("LeagueNoPrize")) {
        anna.Tap("LeagueNoPrize/Continue");
      } else {
        break;
      }
      anna.Step(2);
    }
    anna.WaitFor(kHome);
    return redeem;
  });
  EXPECT_EQ(offered, " at 167h;");
  EXPECT_EQ(ServerCoins(anna), coins + 1000);
}

TEST_F(Leagues, ASlowBoardShowsTheRulesUntilItComes) {
  anna.StartAtHome();
  WinAMatch(anna);
  anna.Do("stall League_GetLeaderboard");
  anna.Tap("LeagueButton");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees(kRules));
  anna.Step(2);
  anna.WaitFor(kRules);
  EXPECT_TRUE(anna.Sees(kReload));
  anna.Do("heal");
  anna.Tap(kReload);
  anna.WaitFor(kGroup);
}

/// Closes a round that moves anna up a league, and comes home past its popups.
void UpALeagueAtHome(Player& anna, Leagues& test) {
  test.SlowBots();
  CloseTheRound(anna, test);
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Continue");
  anna.Tap("LeagueChange/Continue");
  anna.WaitUntilGone("LeagueChange");
  anna.Step(2);
}

/// Wins a match and opens the champions' tab of the group's screen.
void WinAndOpenTheChampionsTab(Player& anna, Leagues& test) {
  test.WinAMatch(anna);
  anna.Tap("LeagueButton");
  anna.WaitFor(kGroup);
  anna.Step(1);
  anna.Tap("Tabs/Champions");
  anna.Step(1);
}

TEST_F(Leagues, TheChampionsOfALeagueAreItsBestOfLastRound) {
  UpALeagueAtHome(anna, *this);
  const std::string me = MyName(anna);
  WinAndOpenTheChampionsTab(anna, *this);
  // The league the player has left: nobody played there last week but the player's group.
  anna.Tap("Crests/Crest1");
  anna.WaitFor(kChampions);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("League Champions Popup/NoScores"));
  anna.Tap("League Champions Popup/CloseStandard");
  anna.WaitUntilGone(kChampions);

  anna.Do("stall League_GetChampions");
  anna.Tap("Crests/Crest0");
  anna.Step(5);
  anna.WaitFor(kChampions);
  EXPECT_TRUE(anna.Sees("League Champions Popup/NoScores")) << "a board that does not come";
  anna.Tap("League Champions Popup/CloseStandard");
  anna.WaitUntilGone(kChampions);
  anna.Do("heal");
  anna.Step(1);
  anna.Tap("Crests/Crest0");
  anna.WaitFor(kChampions);
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("League Champions Popup/NoScores"));
  const Json screen = anna.Screen();
  const bool listed = screen["texts"].Items().Any([&](const Json& text) {
    return text["path"].AsString().find(kChampions) != std::string::npos &&
           text["text"].AsString() == me;
  });
  EXPECT_TRUE(listed) << "last round's winner is among the champions";
  anna.Shot("/tmp/journey_league_champions.png");
}

/// A league's champions on a phone, a tablet and a tall phone.
class LeagueChampionsAtASize : public Leagues, public testing::WithParamInterface<const char*> {};

// The champions' rows stand on the popup's paper, clear of its golden rim, as the booster's row
// does: none runs under the rim.
TEST_P(LeagueChampionsAtASize, ItsRowsKeepClearOfThePopupsRim) {
  anna.SetWindow(GetParam(), "en");
  UpALeagueAtHome(anna, *this);
  WinAndOpenTheChampionsTab(anna, *this);
  anna.Tap("Crests/Crest0");
  anna.WaitFor(kChampions);
  anna.Step(2);
  const Json card = anna.Where(Format("{0}/Screen/Card", kChampions));
  const double left = card[0].AsDouble(), right = left + card[2].AsDouble();
  const double rim = 0.04 * card[2].AsDouble();
  for (const char* name : {"Body/List", "Body/List/Leaderboard/Content/ChampionRow"}) {
    const Json rows = anna.Where(Format("{0}/Screen/Card/{1}", kChampions, name));
    EXPECT_GE(rows[0].AsDouble(), left + rim) << name << rows.ToString() << card.ToString();
    EXPECT_LE(rows[0].AsDouble() + rows[2].AsDouble(), right - rim)
        << name << rows.ToString() << card.ToString();
  }
}
INSTANTIATE_TEST_SUITE_P(Sizes, LeagueChampionsAtASize,
                         testing::Values("450x800", "768x1024", "1080x2400"));

/// The names on the group's rows, once the panel is open.
List<std::string> GroupNames(Player& player) {
  player.Tap("LeagueButton");
  player.WaitFor(kGroup);
  player.Step(2);
  List<std::string> names;
  for (const ShownRow& row : ShownRows(player)) names.Add(row.name);
  player.Back();
  player.WaitFor(kHome);
  player.Step(1);
  return names;
}

/// Closes any popup that home greets the player with.
void BackToTheLeagueButton(Player& player) {
  player.WaitFor("New Home/TeamButton");
  for (int backs = 0; backs < 4 && !player.CanTap("LeagueButton"); ++backs) {
    player.Back();
    player.Step(2);
  }
}

TEST_F(Leagues, AnotherAccountSeesItsOwnGroup) {
  // The first account moves up a league, so that the two race in groups of their own.
  SlowBots();
  CloseTheRound(anna, *this);
  anna.Tap("LeaguePrize/Redeem");
  anna.Tap("LeaguePrize/Continue");
  anna.Tap("LeagueChange/Continue");
  anna.WaitUntilGone("LeagueChange");
  anna.Step(2);
  WinAMatch(anna);
  // Linked to a social account, and signed out: a new guest.
  anna.Do("sdk social-login usual");
  account_journeys::SignInFromTheProfile(anna);
  BackToTheLeagueButton(anna);
  const std::string first = MyName(anna);
  ASSERT_TRUE(GroupNames(anna).Contains(first));
  account_journeys::SignOutFromTheProfile(anna);
  BackToTheLeagueButton(anna);
  WinAMatch(anna);
  const std::string second = MyName(anna);
  ASSERT_NE(first, second);
  const List<std::string> secondGroup = GroupNames(anna);
  EXPECT_TRUE(secondGroup.Contains(second));
  EXPECT_FALSE(secondGroup.Contains(first));

  // Signed in again: the linked account.
  account_journeys::SignInFromTheProfile(anna);
  BackToTheLeagueButton(anna);
  ASSERT_EQ(MyName(anna), first);
  const List<std::string> shown = GroupNames(anna);
  EXPECT_TRUE(shown.Contains(first));
  EXPECT_FALSE(shown.Contains(second)) << "none of the other account's rows";
  EXPECT_NE(shown, secondGroup);
}

// A round of two, Laura promoted first with a prize and the player second, on one line: the driver
// reads a command a line.
constexpr char kRoundOfTwo[] =
    R"({"leaderboard": [{"userId": "b1", "score": 14800, "rank": 1, "promotionStatus": 1, )"
    R"("user": {"id": "b1", "name": "Laura B.", "lvl": 4}, )"
    R"("prize": {"type": "Coins", "value": 1000}}, {"userId": "ME", "score": 200, "rank": 2}], )"
    R"("roundInfo": {"league": 0, "nextLeague": 1, "promoted": 1, "prizesCount": 1}})";

// The round popup's card is narrower than the leagues panel: at a tablet's size and a small phone's
// a promoted row's score and prize stand clear of the player's level bar, beside the crest.
TEST(LeagueRows, TheScoreAndPrizeStandClearOfTheLevelBarInTheRoundPopup) {
  const std::string round = kRoundOfTwo;
  for (const std::string size : {"768x1024", "450x800"}) {
    Player anna({.size = size});
    anna.StartAtHome();
    anna.Do("league-last-group " + round);
    anna.WaitFor("Row1/Numbers/Prize");
    anna.Step(1);
    anna.Shot("/tmp/league_round_popup_" + size + ".png");
    const Json bar = anna.Where("Row1/Badge/Lines/Experience");
    const double barEnd = bar[0].AsDouble() + bar[2].AsDouble();
    for (const char* number : {"Row1/Numbers/Score", "Row1/Numbers/Prize"}) {
      const Json rect = anna.Where(number);
      EXPECT_LE(barEnd, rect[0].AsDouble())
          << size << ": " << number << " " << rect.ToString() << " over the bar " << bar.ToString();
    }
  }
}

// A round of four, the first two promoted with a prize, one of them with a long name.
constexpr char kRoundOfFour[] =
    R"({"leaderboard": [{"userId": "b1", "score": 14800, "rank": 1, "promotionStatus": 1, )"
    R"("user": {"id": "b1", "name": "Laura B.", "lvl": 4}, )"
    R"("prize": {"type": "Coins", "value": 1000}}, {"userId": "b2", "score": 9800, "rank": 2, )"
    R"("promotionStatus": 1, "user": {"id": "b2", "name": "Massimiliano R.", "lvl": 12}, )"
    R"("prize": {"type": "Coins", "value": 500}}, {"userId": "ME", "score": 200, "rank": 3}, )"
    R"({"userId": "b3", "score": 100, "rank": 4, "promotionStatus": -1, )"
    R"("user": {"id": "b3", "name": "Zia", "lvl": 1}}], )"
    R"("roundInfo": {"league": 1, "nextLeague": 2, "promoted": 2, "prizesCount": 2}})";

// In the round popup's narrower card every row's name is whole and drawn at the same size, the
// promoted rows' beside their score and prize as the player's own.
TEST(LeagueRows, TheRoundPopupDrawsEveryNameWholeAndAlike) {
  Player anna;
  anna.StartAtHome();
  anna.AtEverySize([&](const char* size, const char* language) {
    anna.Do(std::string("league-last-group ") + kRoundOfFour);
    anna.WaitFor("Row1/Numbers/Prize");
    anna.Step(1);
    const Json screen = anna.Screen();
    List<std::string> names;
    double fontSize = 0;
    for (const Json& text : screen["texts"].Items()) {
      const std::string path = text["path"].AsString();
      if (!path.starts_with("LeagueLeaderboard/") || !path.ends_with("/PlayerName")) continue;
      names.Add(text["text"].AsString());
      EXPECT_FALSE(text["overflows"].AsBool()) << size << " " << language << ": " << path;
      if (fontSize == 0) fontSize = text["fontSize"].AsDouble();
      EXPECT_EQ(text["fontSize"].AsDouble(), fontSize)
          << size << " " << language << ": " << text["text"].AsString();
    }
    EXPECT_EQ(names.Count(), 4) << size << " " << language;
    anna.Back();
    anna.Step(1);
  });
}

// The strip between the promoted rows and the others says how many move up in one line that fits
// its band, in the round popup's narrower card too, and in Italian, whose words are longer.
TEST(LeagueRows, ThePromotionStripsWordsFitTheirBandInThePanelAndTheRoundPopup) {
  const std::string round = kRoundOfTwo;
  for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
    Player anna({.language = "it", .size = size});
    anna.StartAtHome();
    for (const char* command : {"league-group ", "league-last-group "}) {
      anna.Do(command + round);
      anna.Step(3);
      int strips = 0;
      const Json texts = anna.Screen()["texts"];
      for (const Json& text : texts.Items()) {
        if (!text["path"].AsString().ends_with("/Band/Text")) continue;
        ++strips;
        EXPECT_FALSE(text["overflows"].AsBool())
            << size << ", " << command << ": " << text["text"].AsString() << " "
            << text["rect"].ToString();
      }
      EXPECT_GE(strips, 1) << size << ", " << command;
      anna.Back();
      anna.Step(1);
    }
  }
}

// A round of thirty with the player at PLACE: "See the final standings" opens on the player's row
// whole in the list's view, near its middle where the list lets it, at the top and at the bottom.
std::string RoundOfThirtyWithThePlayerAt(int place) {
  std::string rows;
  for (int rank = 1; rank <= 30; ++rank) {
    if (!rows.empty()) rows += ", ";
    if (rank == place) {
      rows += Format(R"({{"userId": "ME", "score": {0}, "rank": {1}}})", 10000 - rank * 100, rank);
      continue;
    }
    rows += Format(R"({{"userId": "b{0}", "score": {1}, "rank": {0}, "promotionStatus": {2}, )"
                   R"("user": {{"id": "b{0}", "name": "Paola{0}", "lvl": 3}}}})",
                   rank, 10000 - rank * 100, rank <= 3 ? 1 : 0);
  }
  return R"({"leaderboard": [)" + rows +
         R"(], "roundInfo": {"league": 1, "nextLeague": 2, "promoted": 3, "prizesCount": 0}})";
}

TEST(LeagueRows, TheFinalStandingsOpenOnThePlayersRowInTheMiddleOfTheView) {
  for (const int place : {2, 6, 15, 26, 29}) {
    // A popup keeps the group of its round, so each group has a game of its own.
    Player anna({.size = "1080x2400"});
    anna.StartAtHome();
    anna.Do("league-last-group " + RoundOfThirtyWithThePlayerAt(place));
    anna.WaitFor("Rows/Row1/Numbers/Score");
    anna.Step(3);
    const Json view = anna.Where("Leaderboard/Rows");
    const Json row = anna.Where(Format("Rows/Row{0}", place));
    const double viewTop = view[1].AsDouble(), viewBottom = viewTop + view[3].AsDouble();
    const double rowTop = row[1].AsDouble(), rowBottom = rowTop + row[3].AsDouble();
    EXPECT_GE(rowTop, viewTop - 0.5)
        << place << ": row " << row.ToString() << " view " << view.ToString();
    EXPECT_LE(rowBottom, viewBottom + 0.5)
        << place << ": row " << row.ToString() << " view " << view.ToString();
    if (place == 15) {
      const double middle = (rowTop + rowBottom) / 2, viewMiddle = (viewTop + viewBottom) / 2;
      EXPECT_NEAR(middle, viewMiddle, row[3].AsDouble())
          << row.ToString() << " " << view.ToString();
    }
  }
}

}  // namespace
}  // namespace tresk
