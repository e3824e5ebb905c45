#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/online_table.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

// A match against bots, as the device reports one: it starts, and ends in a win.
void PlayOneMatch(Player& player, int number) {
  const std::string request = Format(
      R"({{"matchConfigKey": "TableT_2", "matchId": "journey-{0}", "matchResult": {{"result": 1,)"
      R"( "handsPlayed": 2, "teamId": 0, "matchScore": [11, 4], "treske": 1}}}})",
      number);
  player.Do("call StartMatch " + request);
  player.Do("call EndMatch " + request);
}

void OpenOwnProfile(Player& player) {
  player.Tap("PlayerBadge/Place/Content");
  player.WaitFor("NewProfile");
  player.Step(1);
}

TEST(Profiles, TheOwnProfileShowsTheRecordAndATrophyThatLastsARestart) {
  // Matches of one point against bots, so that one is soon played.
  ServerProcess server;
  server.WriteTable("Table_1", {R"({"points": 1, "fallbackToOffline": true})"});
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  OpenOwnProfile(anna);
  EXPECT_EQ(anna.Text("WinsTotal/Value"), "0");
  EXPECT_TRUE(anna.Sees("NoTrophies"));
  EXPECT_FALSE(anna.Sees("Trophies/Grid/Trophy"));
  anna.Drag("Content", 0, 900);
  anna.Step(1);
  anna.Shot("/tmp/journey_own_profile_bottom.png");
  anna.Tap("CopyCode");
  EXPECT_EQ(anna.Text("Toast"), "Code copied");
  const std::string code = anna.Do("clipboard")["text"].AsString();
  EXPECT_EQ(code.size(), 8u) << code;
  anna.Back();
  anna.WaitUntilGone("NewProfile");

  // Nine reported as a device reports a match against bots, and the tenth played by taps: the
  // trophy comes with the tenth, whatever the nine were.
  for (int match = 0; match < 9; ++match) PlayOneMatch(anna, 100 + match);
  anna.PlayMatch("Table_1");
  anna.Tap("ChooseTablePanel/Back");
  anna.WaitUntilGone("ChooseTablePanel");
  anna.Step(1);
  OpenOwnProfile(anna);
  anna.Drag("Content", 0, 400);
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("NoTrophies"));
  EXPECT_EQ(anna.Text("Trophies/Grid/Trophy/Description"), "Loyalty: 10 matches played");
  anna.Shot("/tmp/journey_own_profile.png");

  anna.Kill();
  anna.StartAtHome();
  OpenOwnProfile(anna);
  anna.Drag("Content", 0, 400);
  anna.Step(1);
  EXPECT_EQ(anna.Text("Trophies/Grid/Trophy/Description"), "Loyalty: 10 matches played");
  anna.Drag("Content", 0, 900);
  anna.Step(1);
  anna.Tap("CopyCode");
  EXPECT_EQ(anna.Do("clipboard")["text"].AsString(), code);
}

// A new player's first won match unlocks achievements, which its table announces over its end
// screen one after the other, and which her profile then lists as completed.
// The own profile opened while the server does not answer says so, where it showed an empty sheet;
// its Retry tries again, in vain while the server is still silent, and once it answers the record
// shows.
TEST(Profiles, TheOwnProfileThatCannotBeReadOffersAnotherTry) {
  Player anna;
  anna.StartAtHome();
  anna.Expect("No context for NewProfile");
  anna.Do("stall Leaderboard_GetGlobalChampionsLeaderboardPosition");
  anna.Tap("PlayerBadge/Place/Content");
  anna.WaitFor("NewProfile");
  EXPECT_TRUE(anna.SeesWithin("NewProfile/Reload/Card/Buttons/Retry", 30));
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/own_profile_reload.png");
  anna.Tap("NewProfile/Reload/Card/Buttons/Retry");
  EXPECT_TRUE(anna.SeesWithin("NewProfile/Reload/Card/Buttons/Retry", 30)) << "still silent";
  // Once it answers, the late answer fills the profile, or another Retry does.
  anna.Do("heal");
  anna.Step(2);
  if (anna.CanTap("NewProfile/Reload/Card/Buttons/Retry")) {
    anna.Tap("NewProfile/Reload/Card/Buttons/Retry");
  }
  anna.WaitUntilGone("NewProfile/Reload");
  anna.Step(2);
  EXPECT_EQ(anna.Text("WinsTotal/Value"), "0");
}

TEST(Profiles, TheAchievementsThatAMatchUnlocksAreAnnouncedAtItsTable) {
  ServerProcess server;
  server.Kill();
  PlayAgainstWeakBots(server, {{"Table_1", R"({"points": 1, "free": true})"}});
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  EXPECT_FALSE(anna.Sees("AchievementUnlocked/Card"));
  WinAtTheFirstTable(anna);
  anna.WaitFor("AchievementUnlocked/Card");
  anna.Step(0.6);
  EXPECT_EQ(anna.Text("AchievementUnlocked/Title"), "ACHIEVEMENT UNLOCKED!");
  const std::string first = anna.Text("AchievementUnlocked/Description");
  EXPECT_FALSE(first.empty());
  anna.Shot("/tmp/tresk/build/achievement_unlocked.png");
  anna.WaitUntilGone("AchievementUnlocked/Card");
  EXPECT_TRUE(anna.SeesWithin("AchievementUnlocked/Card", 1)) << "the next one unlocked";
  anna.Step(0.6);
  EXPECT_NE(anna.Text("AchievementUnlocked/Description"), first);
  // The outside analytics hear of each unlock once.
  List<std::string> unlocks;
  const Json analytics = anna.Do("sdk-calls analytics");
  for (const Json& call : analytics["calls"].Items()) {
    if (call.AsString().starts_with("unlock_achievement ")) unlocks.Add(call.AsString());
  }
  EXPECT_GE(unlocks.Count(), 2) << "at least the two that the popups announced";
  EXPECT_EQ(unlocks.Distinct().Count(), unlocks.Count()) << Join("\n", unlocks);
}

class AchievementAtASize : public testing::TestWithParam<const char*> {};

// The card of an achievement that the match unlocked keeps clear of the table's score and of the
// sheet of its result, which are read just then, on a short screen as on a tall one, in the
// language of the longer title.
TEST_P(AchievementAtASize, TheCardOfAnUnlockedAchievementLeavesTheSheetClear) {
  ServerProcess server;
  server.Kill();
  // The longest sheet: both variants' rows, at the first table's, which keeps the banner's ads.
  PlayAgainstWeakBots(server, {{"Table_1", R"({"points": 1, "free": true, "material": "Table_0",
      "napola": true, "rebello": true})"}});
  server.Start();
  Player anna({.language = "it", .size = GetParam(), .server = server.Address()});
  anna.StartAtHome();
  WinAtTheFirstTable(anna);
  anna.WaitFor("AchievementUnlocked/Card");
  anna.Step(0.6);
  anna.Shot(Format("/tmp/tresk/build/achievement_over_the_end_{0}.png", GetParam()));
  const Json card = anna.Where("AchievementUnlocked/Card");
  for (const char* read : {"Strip/Score", "EndGameSheet/Outcome", "EndGameSheet/Standing",
                           "EndGameSheet/Details", "Choices"}) {
    EXPECT_FALSE(Overlap(card, anna.Where(read)))
        << read << " " << anna.Where(read).ToString() << " under " << card.ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, AchievementAtASize,
                         testing::Values("450x800", "720x1280", "768x1024", "1080x2400"));

// On a small screen the figures' boxes are narrow: their titles shrink rather than break a word.
TEST(Profiles, TheFiguresTitlesAreWholeOnASmallScreen) {
  Player anna({.size = "450x800"});
  anna.StartAtHome();
  OpenOwnProfile(anna);
  anna.Shot("/tmp/journey_own_profile_small.png");
  int titles = 0;
  const Json screen = anna.Screen();
  for (const Json& text : screen["texts"].Items()) {
    if (!Contains(text["path"].AsString(), "Figures/")) continue;
    ++titles;
    EXPECT_FALSE(text["overflows"].AsBool()) << text.ToString();
  }
  EXPECT_EQ(titles, 6) << "three figures, each with its value and title";
}

TEST(Profiles, TheDeckAndTheCelebrationChosenSurviveARestart) {
  ServerProcess server;
  server.WriteConfig("new_player.json",
                     NewPlayerWith(R"("emoji.Carte": 1, "treskAnimation.fuochi": 1)"));
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  OpenOwnProfile(anna);
  anna.Tap("Customize");
  anna.WaitFor("CustomizationPanel");
  anna.Step(1);
  anna.Shot("/tmp/journey_customization.png");
  anna.Tap("Owned309");
  anna.Step(1);
  anna.Tap("Owned309/Use");
  anna.WaitFor("Placing");
  anna.Tap("Deck/Slot3");
  anna.WaitUntilGone("Placing");
  const std::string placed = anna.Do("call Emoji_GetDeck {}")["answer"].AsString();

  anna.Tap("Tabs/CelebrationsTab");
  anna.Step(1);
  anna.Shot("/tmp/journey_celebrations.png");
  EXPECT_TRUE(anna.Sees("TreskAnimation0/Preview/Selected")) << "the classic one at first";
  anna.Tap("TreskAnimation1/Preview");
  anna.Step(1);
  anna.Tap("TreskAnimation1/Balloon/Use");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("TreskAnimation1/Preview/Selected"));
  EXPECT_FALSE(anna.Sees("TreskAnimation0/Preview/Selected"));

  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(anna.Do("call Emoji_GetDeck {}")["answer"].AsString(), placed);
  EXPECT_NE(placed.find("309"), std::string::npos) << placed;
  OpenOwnProfile(anna);
  anna.Tap("Customize");
  anna.WaitFor("CustomizationPanel");
  anna.Tap("Tabs/CelebrationsTab");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("TreskAnimation1/Preview/Selected"));
  // Corona is not owned: the server refuses it, and Fuochi stays.
  EXPECT_FALSE(
      anna.Do(R"(call TreskAnimation_SetTreskAnimation {"treskId": 3})")["answer"].AsString().find(
          "true") != std::string::npos);
}

TEST(Profiles, TheSummaryOfTheMonthComesOnTheFirstOfTheNext) {
  ServerProcess server;
  server.WriteConfig(
      "broadcasts.json",
      R"({"type": "broadcasts", "serverOnly": true, "content": {"broadcasts": []}})");
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  for (int match = 0; match < 3; ++match) PlayOneMatch(anna, match);
  const auto now = anna.Now();
  const DateTime first =
      DateTime(now.Year(), now.Month(), 1, 0, 5, 0, DateTimeKind::Utc).AddMonths(1);
  anna.Skip(first - now);
  anna.Step(2);
  anna.Tap("Inbox");
  anna.WaitFor("NotificationPanel");
  anna.Step(1);
  EXPECT_EQ(anna.Text("MonthlyStatsNotification/Name"), "Statistics");
  anna.Tap("MonthlyStatsNotification/Positive");
  anna.WaitFor("MonthlyStatsPopup");
  anna.Step(1);
  anna.Shot("/tmp/journey_monthly.png");
  EXPECT_EQ(anna.Text("MonthTitle"), "Your " + now.ToString("MMMM"));
  EXPECT_EQ(anna.Text("Personal_match/Value"), "3");
  EXPECT_EQ(anna.Text("Personal_wins/Value"), "3");
  EXPECT_FALSE(anna.Sees("Personal_match/Difference/Background"))
      << "a first month compares with none";
  anna.Back();
  anna.WaitUntilGone("MonthlyStatsPopup");
  anna.Tap("MonthlyStatsNotification/Negative");
  anna.WaitUntilGone("MonthlyStatsNotification");

  for (int match = 3; match < 5; ++match) PlayOneMatch(anna, match);
  // Halfway, so that the session is refreshed before it expires.
  anna.Skip(TimeSpan::FromDays(16));
  anna.Step(2);
  anna.Skip(first.AddMonths(1) - first - TimeSpan::FromDays(16));
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("NotificationPanel")) << "the new summary joins the list that is open";
  anna.Step(1);
  anna.Tap("MonthlyStatsNotification/Positive");
  anna.WaitFor("MonthlyStatsPopup");
  anna.Step(1);
  anna.Shot("/tmp/journey_monthly2.png");
  EXPECT_EQ(anna.Text("Personal_match/Value"), "2");
  EXPECT_TRUE(anna.Sees("Personal_match/Difference/Background"));
  EXPECT_EQ(anna.Text("Personal_match/Difference/Line/Change"), "-33%");
  EXPECT_EQ(anna.Text("Personal_draws/Difference/Line/Change"), "0");

  // The older full screen, which no button opens, shows the newest summary too.
  anna.Back();
  anna.WaitUntilGone("MonthlyStatsPopup");
  anna.Do("open MonthlyStatsScreen");
  anna.Step(1);
  anna.Shot("/tmp/journey_monthly_screen.png");
  EXPECT_EQ(anna.Text("MonthlyStatsScreen/Head/MonthTitle"), "Your " + first.ToString("MMMM"));
  EXPECT_EQ(anna.Text("MonthlyStatsScreen/Stats/Personal_match/Value"), "2");
  EXPECT_EQ(anna.Text("MonthlyStatsScreen/Stats/Personal_match/Difference/Line/Change"), "-33%");
  EXPECT_FALSE(anna.Sees("MonthlyStatsScreen/Head/None"));
}

class Celebrations : public OnlineTable {};

TEST_F(Celebrations, HerCelebrationPlaysAtHerSweepsOnEveryDeviceAtTheTable) {
  online.server.WriteConfig("new_player.json", NewPlayerWith(R"("treskAnimation.fuochi": 1)"));
  // A deal in whose first hand each side makes a sweep, whichever seat she takes.
  online.server.DealFrom(348);
  StartAt("Table_1", R"({"points": 31})");
  Player& anna = online[0];
  Player& bruno = online[1];
  const std::string chosen =
      anna.Do(R"(call TreskAnimation_SetTreskAnimation {"treskId": 1})")["answer"].AsString();
  ASSERT_NE(chosen.find("true"), std::string::npos) << chosen;
  SitDown();

  // Fuochi is hers alone: Bruno's sweeps play the classic one.
  bool seenByAnna = false, seenByBruno = false;
  int herSweeps = 0;
  for (int hand = 0; hand < 12 && !(seenByAnna && seenByBruno); ++hand) {
    if (hand > 0) {
      anna.Step(2);
      if (!anna.CanTap("Choices/Continue")) break;  // the match is over
      for (Player* player : online.All()) player->Tap("Choices/Continue");
    }
    for (int round = 0; round < 400; ++round) {
      const auto turns = online.Turns();
      if (turns.All([](const Json& turn) { return turn.Contains("score"); })) {
        herSweeps += static_cast<int>(turns[0]["score"]["Ours"]["Treske"].IntOr(0));
        break;
      }
      const int mover =
          turns.FindIndex([](const Json& turn) { return turn["mine"].BoolOr(false); });
      if (mover >= 0) online[mover].Do("move");
      // A celebration shows for a second and a half.
      for (int look = 0; look < 2; ++look) {
        anna.Step(0.4);
        seenByAnna = seenByAnna || anna.Sees("TreskAnimations/Show1");
        seenByBruno = seenByBruno || bruno.Sees("TreskAnimations/Show1");
      }
    }
  }
  EXPECT_GT(herSweeps, 0);
  EXPECT_TRUE(seenByAnna);
  EXPECT_TRUE(seenByBruno);
}

class ProfileCards : public OnlineTable {
 protected:
  Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
    return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
  }
  std::string IdOf(Player& player) { return Call(player, "OpenApp")["user"]["id"].AsString(); }
  Json Report(Player& player, const std::string& target) {
    return Call(player, "UserBan_ReportUser",
                Json::Object({{"playerId", target}, {"reportTypes", Json::Array({"CHAT_ABUSE"})}}));
  }
  void OpenCardOfTheOther(Player& player) {
    player.Tap("PlayersInfo/Far/Picture");
    player.WaitFor("NewUserProfilePopup");
    player.Step(1);
  }
  void OpenReport(Player& player) {
    if (!player.Sees("NewUserProfilePopup")) OpenCardOfTheOther(player);
    player.Tap("NewUserProfilePopup/Report");
    player.WaitFor("ReportPopup");
    player.Step(1);
  }
};

TEST_F(ProfileCards, APlayerAtTheTableIsReportedOnceADayAndThreeReportsBanTheirChat) {
  online.server.WriteConfig("ban_hammer.json", R"({"type": "banHammer", "tags": ["startup"],
      "content": {"maxReportsPerDayPerUser": 3, "waitingTimeForPopupButton": 0}})");
  std::string timeouts =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/match/game_timeouts.json"));
  timeouts = Replace(Replace(timeouts, R"("normalTurn": 20)", R"("normalTurn": 900)"),
                     R"("firstTurn": 25)", R"("firstTurn": 900)");
  online.server.WriteConfig("game_timeouts.json", timeouts);
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  const std::string brunoId = IdOf(bruno);

  OpenCardOfTheOther(anna);
  EXPECT_TRUE(anna.Sees("NewUserProfilePopup/AddFriend"));
  anna.Shot("/tmp/journey_profile_card.png");
  OpenReport(anna);
  EXPECT_EQ(anna.Text("ReportPopup/Counter"), "0/3");
  anna.Tap("ReportPopup/ChatAbuse");
  anna.Step(1);
  anna.Shot("/tmp/journey_report.png");
  anna.Tap("ReportPopup/Confirm");
  anna.WaitUntilGone("ReportPopup");
  OpenReport(anna);
  EXPECT_EQ(anna.Text("ReportPopup/Counter"), "1/3");
  anna.Tap("ReportPopup/Confirm");
  EXPECT_EQ(anna.Text("Toast"), "You have already reported this player");
  anna.WaitUntilGone("ReportPopup");
  OpenReport(anna);
  EXPECT_EQ(anna.Text("ReportPopup/Counter"), "1/3") << "a refusal counts nothing";
  anna.Back();
  anna.WaitUntilGone("ReportPopup");

  Player carla({.server = online.server.Address(), .seed = 3, .with = &anna});
  Player dario({.server = online.server.Address(), .seed = 4, .with = &anna});
  for (Player* other : {&carla, &dario}) {
    other->StartAtHome();
    EXPECT_TRUE(Report(*other, brunoId)["result"].AsBool());
    EXPECT_TRUE(Report(anna, IdOf(*other))["result"].AsBool());
  }
  // Their reports are all that they do: their games would run a frame with each of the others'.
  carla.Kill();
  dario.Kill();

  for (Player* player : online.All()) {
    player->Kill();
    player->StartAtHome();
  }
  bruno.WaitFor("ChatBanNotification");
  bruno.Step(1);
  bruno.Tap("ChatBanNotification/GotIt");
  bruno.WaitUntilGone("ChatBanNotification");
  for (Player* player : online.All()) {
    if (player->Sees("RefundTablePopup/Close")) player->Tap("RefundTablePopup/Close");
  }
  SitDown();
  OpenCardOfTheOther(anna);
  anna.Tap("NewUserProfilePopup/Report");
  EXPECT_EQ(anna.Text("Toast"), "You have reached the most reports a day (3)");
  EXPECT_FALSE(anna.Sees("ReportPopup"));

  anna.Skip(TimeSpan::FromDays(1));
  EXPECT_EQ(Call(anna, "OpenApp")["userBan"]["reportData"]["dailyReports"], Json(0));
}

}  // namespace
}  // namespace tresk
