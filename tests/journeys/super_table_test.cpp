#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "platform/base/format.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// Deals of a one-hand two-player table that the driver's play wins against the weak bot.
constexpr int kWon = 2;

/// The super table's own button, on its card in the panel.
constexpr char kPlayNow[] = "SuperMissionPanel/Table/Button/Table_Vegas/Card/Felt/Unlocked/PlayNow";

/// A player at the super table, on a server that plays it over one hand.
class SuperTable : public testing::Test {
 public:
  SuperTable() {
    server.Kill();
    PlayAgainstWeakBots(server, {{"Table_Vegas", R"({"points": 1, "bet": {"type": "Coins",
        "value": 500}, "visible": false, "canRematch": false, "canInvite": false,
        "fallbackToOffline": true})"}});
    server.Start();
    anna.StartAtHome();
  }

  void OpenPanel() {
    anna.Do("open SuperMissionPanel");
    anna.WaitFor("SuperMissionPanel");
    anna.Step(3);
  }

  /// Wins a match at the super table from its panel, and is back on it.
  void Win(int stars) {
    anna.Do(Format("deal {0}", kWon));
    anna.Tap(kPlayNow);
    ASSERT_TRUE(anna.Do("hand")["won"].AsBool()) << stars;
    // The star plays over the match's end, and the count steps up to the new one.
    anna.WaitFor("SuperMission/Card/V2/MatchesWon");
    anna.Step(1.6);
    if (stars == 1) anna.Shot("/tmp/super_table_star.png");
    EXPECT_EQ(anna.Text("SuperMission/Card/V2/MatchesWon"), Format("WON: {0}", stars));
    anna.Step(3);
    if (anna.Sees("Choices/Leave")) anna.Tap("Choices/Leave");
    anna.Step(3);
    if (anna.Sees("UnlockTablePopup")) {  // a win may open a table of the chooser
      anna.Tap("UnlockTablePopup/Close");
      anna.WaitUntilGone("UnlockTablePopup");
    }
    OpenPanel();
    EXPECT_EQ(anna.Text("SuperMissionPanel/Head/WonMatches"), Format("WON {0}/20", stars));
  }

  int64_t Coins() {
    const Json answer = Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString());
    return answer["user"]["coins"].IntOr(0);
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
};

// Past the week's end the player's run is last week's until the game next opens: its button at home
// goes away whole, never a countdown without its picture, and comes back with the new week's run.
TEST_F(SuperTable, ItsButtonAtHomeIsWholeOrAwayAcrossTheWeeksEnd) {
  // Home shows the button from the first level on.
  anna.Kill();
  server.Kill();
  server.UnlockAt("specialEvents_vegas", 1);
  server.Start();
  anna.StartAtHome();
  anna.WaitFor("vegas/Content/Art");
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(2);
  anna.Shot("/tmp/super_table_week_after.png");
  EXPECT_EQ(anna.Sees("vegas/Content/Countdown"), anna.Sees("vegas/Content/Art"));
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("vegas/Content/Art");
  EXPECT_TRUE(anna.Sees("vegas/Content/Countdown"));
}

// The week runs from Monday to the midnight that ends Sunday: the rules name that Sunday as its
// last day, as the table's countdown ends on it.
TEST_F(SuperTable, ItsRulesNameTheWeeksLastDayThatIsPlayed) {
  const DateTime anchor = DateTime::Parse("2024-01-01T00:00:00Z").ToUniversalTime();
  const DateTime now = anna.Now();
  const DateTime monday = anchor.AddDays(
      static_cast<double>((now - anchor).Ticks() / TimeSpan::FromDays(7).Ticks() * 7));
  OpenPanel();
  anna.Tap("SuperMissionPanel/Info");
  anna.WaitFor("SuperMissionInfoPanel");
  anna.Step(1);
  std::string dates;
  const Json screen = anna.Screen();
  for (const Json& text : screen["texts"].Items()) {
    if (text["text"].AsString().starts_with("The event runs")) dates = text["text"].AsString();
  }
  EXPECT_EQ(dates, Format("The event runs from {0} to {1}.", monday.ToString("dd/MM"),
                          monday.AddDays(6).ToString("dd/MM")));
}

TEST_F(SuperTable, EachWinAddsAStarAndTheThirdOpensTheFirstChestOnce) {
  OpenPanel();
  anna.Shot("/tmp/super_table_panel.png");
  EXPECT_EQ(anna.Text("SuperMissionPanel/WinCounter"), "Matches won for chest 1\n0/3");
  // The time left shows once, on the table's card.
  EXPECT_TRUE(anna.Sees("SuperMissionPanel/Table/Expiration/Time"));
  EXPECT_FALSE(anna.Sees("SuperMissionPanel/Head/Timer"));
  for (int stars = 1; stars <= 3; ++stars) Win(stars);
  anna.Shot("/tmp/super_table_chest_ready.png");
  EXPECT_EQ(anna.Text("SuperMissionPanel/WinCounter"), "Matches won for chest 1\n3/3");
  EXPECT_TRUE(anna.Sees("SuperMissionPanel/Table/Blocker")) << "the table waits for the chest";
  EXPECT_FALSE(anna.CanTap(kPlayNow)) << "the waiting table's own button starts no match";

  // Skipping asks first, and is called off here.
  anna.Tap("SuperMissionPanel/Chests/Skip");
  anna.WaitFor("SuperMissionV2ConfirmPopup");
  anna.Step(1);
  anna.Shot("/tmp/super_table_skip.png");
  EXPECT_THAT(anna.Text("SuperMissionV2ConfirmPopup/MatchesLeft"), testing::HasSubstr("3 MORE"));
  anna.Tap("SuperMissionV2ConfirmPopup/Keep");
  anna.WaitUntilGone("SuperMissionV2ConfirmPopup");

  const int64_t coins = Coins();
  anna.Tap("SuperMissionPanel/Chests/Open");
  OpenTheChest(anna, 4);
  anna.Shot("/tmp/super_table_chest.png");
  EXPECT_EQ(Coins(), coins + 1000);
  CollectTheChest(anna);
  anna.WaitUntilGone("ChestRedeemPanel");
  anna.Step(1);
  // The panel under the chest follows: the opened chest is on offer no more.
  EXPECT_FALSE(anna.Sees("SuperMissionPanel/Table/Blocker")) << "the table opens again";
  EXPECT_TRUE(anna.CanTap(kPlayNow));
  EXPECT_EQ(anna.Text("SuperMissionPanel/WinCounter"), "Matches won for chest 2\n3/6");
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"SuperTableMissionReward"})")["answer"].AsString());
  EXPECT_FALSE(again["Redeemed"].AsBool()) << "paid once";
  EXPECT_EQ(Coins(), coins + 1000);
}

TEST_F(SuperTable,
       ASkippedChestOpensTheTableTheNextCheckpointPaysItsRicherChestAndALostAnswerIsPaidOnce) {
  OpenPanel();
  for (int stars = 1; stars <= 3; ++stars) Win(stars);
  anna.Tap("SuperMissionPanel/Chests/Skip");
  anna.WaitFor("SuperMissionV2ConfirmPopup");
  anna.Tap("SuperMissionV2ConfirmPopup/Skip");
  anna.WaitUntilGone("SuperMissionV2ConfirmPopup");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("SuperMissionPanel/Table/Blocker")) << "played on";
  EXPECT_EQ(anna.Text("SuperMissionPanel/WinCounter"), "Matches won for chest 2\n3/6");
  for (int stars = 4; stars <= 6; ++stars) Win(stars);
  EXPECT_TRUE(anna.Sees("SuperMissionPanel/Table/Blocker"));
  const int64_t coins = Coins();
  anna.Tap("SuperMissionPanel/Chests/Open");
  OpenTheChest(anna, 4);
  EXPECT_EQ(Coins(), coins + 2500) << "the second checkpoint's chest";

  // The third chest's answer is lost: the server paid it, and the restart offers it no more.
  anna.Back();
  anna.Step(2);
  OpenPanel();
  for (int stars = 7; stars <= 10; ++stars) Win(stars);
  EXPECT_TRUE(anna.Sees("SuperMissionPanel/Table/Blocker"));
  const int64_t before = Coins();
  anna.Do("lose RedeemReward");
  anna.Tap("SuperMissionPanel/Chests/Open");
  anna.WaitFor("ChestRedeemPanel");
  anna.Step(1);
  anna.Expect("timeout");
  anna.Tap("Stage");
  anna.Step(4);
  anna.Kill();
  anna.StartAtHome();
  OpenPanel();
  const int64_t paid = Coins() - before;
  EXPECT_GT(paid, 0) << "the lost answer's chest was paid";
  EXPECT_FALSE(anna.Sees("SuperMissionPanel/Table/Blocker")) << "nothing more to open";
  EXPECT_EQ(anna.Text("SuperMissionPanel/WinCounter"), "Matches won for chest 4\n10/20");
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"SuperTableMissionReward"})")["answer"].AsString());
  EXPECT_FALSE(again["Redeemed"].AsBool());
  EXPECT_EQ(Coins() - before, paid) << "paid once";
}

// A chest that the table waited for is the player's: left unopened at the week's end, it is paid
// as the next week starts, once.
TEST_F(SuperTable, AChestLeftUnopenedAtTheWeeksEndIsPaidOnceAsTheNextWeekStarts) {
  OpenPanel();
  for (int stars = 1; stars <= 3; ++stars) Win(stars);
  EXPECT_TRUE(anna.Sees("SuperMissionPanel/Table/Blocker")) << "the table waits for the chest";
  const int64_t coins = Coins();
  anna.Skip(TimeSpan::FromDays(7));
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(Coins(), coins + 1000) << "the waiting chest, paid as its week went";
  OpenPanel();
  EXPECT_EQ(anna.Text("SuperMissionPanel/Head/WonMatches"), "WON 0/20") << "the new week's run";
  EXPECT_FALSE(anna.Sees("SuperMissionPanel/Table/Blocker"));
  anna.Kill();
  anna.StartAtHome();
  EXPECT_EQ(Coins(), coins + 1000) << "paid once";
}

// The device's clock goes around the end of the week whose chest the table waits for, the game
// started again at each stop: an hour before it, a week on, a day back, an hour after it, a day
// back into the week and a week on. The chest is paid once, as its week goes, and no stop pays it
// again.
TEST_F(SuperTable, AClockThatGoesAWeekOnAndADayBackPaysTheWaitingChestOnce) {
  OpenPanel();
  for (int stars = 1; stars <= 3; ++stars) Win(stars);
  const Json run =
      Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"]["superMission"];
  const DateTime end = DateTime::Parse(run["range"]["end"].AsString()).ToUniversalTime();
  const int64_t coins = Coins();
  int64_t held = coins;
  const std::string paid = AroundTheRoundsEnd(anna, end, [&] {
    const int64_t now = Coins();
    return std::exchange(held, now) != now;
  });
  EXPECT_EQ(paid, " at 167h;");
  EXPECT_EQ(Coins(), coins + 1000);
}

TEST(SuperTableHome, OnceItsLockOpensHomeShowsTheSuperTablesButtonWhichOpensItsPanel) {
  ServerProcess server;
  server.Kill();
  server.UnlockAt("specialEvents_vegas", 1);
  server.Start();
  Player anna{{.server = server.Address(), .quickBots = true}};
  anna.StartAtHome();
  anna.Step(3);
  anna.Shot("/tmp/super_table_home.png");
  anna.Tap("vegas");
  anna.WaitFor("SuperMissionPanel");
}

TEST_F(SuperTable, TheTableShowsTheVideoOfferWhenTheNextMatchWouldBringIt) {
  anna.Kill();
  server.Kill();
  server.WriteTable("Table_Vegas", {R"({"points": 1, "bet": {"type": "Coins", "value": 500},
      "visible": false, "canRematch": false, "canInvite": false, "fallbackToOffline": true,
      "videoMultipliers": [{"type": "Coins", "value": 2}]})"});
  server.WriteTable("Table_1", {R"({"points": 1, "material": "Table_1"})"});
  server.WriteConfig("match_video_multiplier.json", R"({"type": "matchVideoMultiplier",
      "tags": ["startup"], "content": {"frequency": 1}})");
  server.Start();
  anna.StartAtHome();
  OpenPanel();
  EXPECT_FALSE(anna.Sees("SuperMissionPanel/Table/VideoMultiplier")) << "no match started yet";

  anna.Kill();
  anna.StartAtHome();
  anna.PlayMatch("Table_1");
  anna.Kill();
  anna.StartAtHome();
  OpenPanel();
  anna.Shot("/tmp/super_table_video.png");
  EXPECT_TRUE(anna.Sees("SuperMissionPanel/Table/VideoMultiplier")) << "every match brings it";
}

/// A rectangle that `Player::Where` reports.
struct Box {
  double x, y, w, h;
  explicit Box(const Json& rect)
      : x(rect[0].AsDouble()),
        y(rect[1].AsDouble()),
        w(rect[2].AsDouble()),
        h(rect[3].AsDouble()) {}
};

// The row of stars opens on the last star won: after its entrance on the first look of a run, and
// at once on later looks, however many stars came in between.
TEST_F(SuperTable, ItsRowOfStarsOpensOnTheLastStarWon) {
  const Json user = Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"];
  anna.Kill();
  server.Kill();
  server.WriteDevelopers({user["id"].AsString()});
  server.Start();
  anna.StartAtHome();
  OpenPanel();
  anna.Step(4);  // the entrance, to the end of the row and back to its start
  const std::string last = "SuperMissionPanel/Stars/V2/Checkpoints/Checkpoint_20";
  const Box start(anna.Where("SuperMissionPanel/Stars"));
  EXPECT_GE(Box(anna.Where(last)).x, start.x + start.w)
      << "no star won: the row stands at its start";
  anna.Back();
  anna.WaitUntilGone("SuperMissionPanel");

  Json run = user["superMission"];
  run.Set("stars", 20);
  anna.Do(Format(R"(call Developer_ChangeUserData {{"id": "superMission", "amount": {0}}})",
                 Json(run.ToString()).ToString()));
  OpenPanel();
  anna.Shot("/tmp/super_table_last_star.png");
  const Box row(anna.Where("SuperMissionPanel/Stars"));
  const Box label(anna.Where(last));
  EXPECT_GE(label.x, row.x) << "the twentieth star in view";
  EXPECT_LE(label.x + label.w, row.x + row.w) << "the twentieth star in view";
}

// On a small phone, a tablet and a tall phone alike, the panel's row of stars lies within the
// screen, the prize's caption on the table's card keeps clear of its name's ribbon, and the strip
// of the table's ingredients lies under the card.
TEST(SuperTablePanel, ItsStarsFitTheScreenAndTheCardsCaptionKeepsOffItsRibbon) {
  ServerProcess server;
  server.Kill();
  PlayAgainstWeakBots(server, {{"Table_Vegas", R"({"points": 1, "bet": {"type": "Coins",
      "value": 500}, "visible": false, "canRematch": false, "canInvite": false,
      "fallbackToOffline": true, "foodTruckIngredients": {"min": 1, "max": 2,
      "ingredients": ["flour", "tomato"]}})"}});
  server.Start();
  for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
    Player anna{{.size = size, .server = server.Address()}};
    anna.StartAtHome();
    anna.Do("open SuperMissionPanel");
    anna.WaitFor("SuperMissionPanel");
    anna.Step(3);
    anna.Shot("/tmp/super_table_panel_" + size + ".png");
    const int width = std::stoi(size.substr(0, size.find('x')));
    const Box stars(anna.Where("SuperMissionPanel/Stars"));
    EXPECT_GE(stars.x, 0) << size;
    EXPECT_LE(stars.x + stars.w, width) << size;
    const Box ribbon(anna.Where("SuperMissionPanel/Table/Button/Table_Vegas/Card/Name"));
    const Box caption(anna.Where("SuperMissionPanel/Table/Button/Table_Vegas/Card/Felt/Prize"));
    EXPECT_LE(ribbon.y + ribbon.h, caption.y)
        << size << " the prize's caption starts below the ribbon";
    anna.WaitFor("SuperMissionPanel/Ingredients/FoodTruckStrip");
    const Box card(anna.Where("SuperMissionPanel/Table/Button/Table_Vegas/Card"));
    const Box strip(anna.Where("SuperMissionPanel/Ingredients/FoodTruckStrip"));
    EXPECT_GE(strip.y, card.y + card.h) << size << " the ingredients under the card";
    EXPECT_LE(strip.y + strip.h, stars.y) << size << " and above the stars";
    // The end of the row, for its picture.
    anna.Drag("SuperMissionPanel/Stars", -3000, 0);
    anna.Step(2);
    anna.Shot("/tmp/super_table_panel_end_" + size + ".png");
    anna.Kill();
  }
}

}  // namespace
}  // namespace tresk
