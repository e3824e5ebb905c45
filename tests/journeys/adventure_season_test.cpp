#include <gmock/gmock.h>
#include <sqlite3.h>

#include <iostream>
#include <string>

#include "journeys/rough_play.h"
#include "platform/base/format.h"
#include "support/journey/first_run.h"
#include "support/journey/logged_calls.h"
#include "support/journey/online.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A Wednesday of the shipped season that runs from Monday 24 February 2025 to 24 March.
constexpr char kSeasonWednesday[] = "clock 2025-03-05T10:00:00.0000000Z";
constexpr char kSeason[] = "adventure_20250224";

/// A player in the adventure's season, on a server that plays its table over one hand.
class AdventureSeason : public testing::Test {
 public:
  AdventureSeason() {
    server.Kill();
    PlayAgainstWeakBots(server, {{"Table_ADV", R"({"points": 1, "bet": {"type": "Coins",
        "value": 250}, "visible": false, "canRematch": false, "canInvite": false,
        "fallbackToOffline": true})"}});
    server.WriteConfig(kAdventureFile, AdventureSchedule(true));
    StartAtHomeOnDate(server, anna, kSeasonWednesday);
  }

  /// From home to the mission's panel, over the map, and what it offers: `offer`.
  void OpenTheMission(const std::string& offer = "AdventureChoosePanel/Table") {
    anna.WaitFor("adventure");
    anna.Tap("adventure");
    anna.WaitFor("AdventureMainPanelProxy");
    anna.WaitFor(offer);
    anna.Step(1);
  }

  /// Wins the mission's match at its table, and leaves it for the map.
  void WinTheMission() {
    anna.Do(Format("deal {0}", kWonDeal));
    anna.Tap("AdventureChoosePanel/Table/Table_ADV/Card/Felt/Unlocked/PlayNow");
    ASSERT_TRUE(anna.Do("hand")["won"].AsBool());
    anna.Tap("Choices/Leave");
    anna.WaitFor("AdventureMainPanelProxy");
    anna.Step(2);
    // A table that the win opened is told over the map, and the map waits for its close.
    CloseTheTablesUnlocked(anna);
  }

  /// From the map, or the mission over it, back home.
  void LeaveTheMap() {
    for (int screens = 0; screens < 4 && !anna.Sees("New Home"); ++screens) {
      anna.Back();
      anna.Step(2);
    }
    anna.WaitFor("New Home");
  }

  int64_t Coins() {
    const Json answer = Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString());
    return answer["user"]["coins"].IntOr(0);
  }

  /// Sets the player's place on the season's ladder in the server's data, as if she had climbed
  /// it: `progress` milestones reached, `redeemed` prizes taken, and `objective` counted on the
  /// mission after them.
  void Climb(int progress, int redeemed, int objective = 0) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server.DatabaseFile().c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const std::string sql = Format(
        "INSERT OR REPLACE INTO milestone_progress SELECT id, '{0}', {1}, {2} FROM accounts;"
        "DELETE FROM mission_progress;"
        "INSERT INTO mission_progress SELECT id, '{0}', 'adv_m{1}', 1, 0, {3}, 0 FROM accounts",
        kSeason, progress, redeemed, objective);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  /// The player's try at the mission after her place: `attempts` matches of it played, none won.
  void Spend(int attempts) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(server.DatabaseFile().c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const std::string sql =
        Format("UPDATE mission_progress SET attempts = {0}, objective = 0", attempts);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  int64_t Tokens() {
    const Json answer = Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString());
    return answer["user"]["tokens"].IntOr(0);
  }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
};

// From home's button to the map and the first mission, won at the adventure's table: its prize
// gives the first key; at the last mission, won, the chest opens with the three keys, once.
TEST_F(AdventureSeason, AMissionWonAtItsTableGivesItsKeyAndTheLastOpensTheChest) {
  OpenTheMission();
  anna.Shot("/tmp/tresk/build/adventure_mission.png");
  EXPECT_EQ(anna.Text("AdventureMainPanelProxy/Calendar/Day"), "23") << "the last day played";
  WinTheMission();
  anna.WaitFor("OpenPrize");
  anna.Step(1);
  anna.Shot("/tmp/tresk/build/adventure_offer.png");
  const int64_t before = Coins();
  anna.Tap("OpenPrize");
  anna.WaitFor("AdventurePrizePanelProxy/Buttons/Unlock");
  anna.Shot("/tmp/tresk/build/adventure_prize.png");
  EXPECT_EQ(Coins() - before, 500);
  // "Tap to go on" holds for the opened gift too: a tap on it unlocks, as "Unlock" does.
  const Json gift = anna.Where("AdventurePrizePanelProxy/Prize");
  anna.Do("tap-at " + std::to_string(gift[0].IntOr(0) + gift[2].IntOr(0) / 2) + " " +
          std::to_string(gift[1].IntOr(0) + gift[3].IntOr(0) / 2));
  anna.Step(2);
  EXPECT_EQ(anna.Text("AdventurePrizePanelProxy/Keys"), "KEYS FOUND 1/3");
  anna.Tap("AdventurePrizePanelProxy/Buttons/Close");
  anna.WaitFor("AdventureChoosePanel/Table");  // the avatar walked on to the next mission
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Scores/KeysScore"), "1/3");
  // Closed, the mission leaves the map in view where the avatar stands.
  anna.Back();
  anna.WaitUntilGone("AdventureChoosePanel");
  anna.Step(1);
  const Json avatar = anna.Where("Avatar"), map = anna.Where("AdventureMainPanelProxy/Map");
  EXPECT_GE(avatar[1].IntOr(0), map[1].IntOr(0));
  EXPECT_LE(avatar[1].IntOr(0) + avatar[3].IntOr(0), map[1].IntOr(0) + map[3].IntOr(0))
      << avatar.ToString() << " outside " << map.ToString();

  Climb(8, 8, 2);  // at the last mission, two of its three wins won
  anna.Kill();
  anna.StartAtHome();
  OpenTheMission();
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Scores/KeysScore"), "3/3");
  WinTheMission();
  anna.WaitFor("OpenChest");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/adventure_chest.png");
  const int64_t chest = Coins();
  anna.Tap("OpenChest");
  anna.Step(4);
  anna.Shot("/tmp/tresk/build/adventure_chest_open.png");
  EXPECT_EQ(Coins() - chest, 5000);
}

// A screen opened over the prize panel, as the store is, goes back past that panel, which cannot
// be entered again without its prize: one Back leads to the map and the next mission, as the
// prize's close does, and not to the store again.
TEST_F(AdventureSeason, BackFromAScreenOverThePrizeLeadsToTheMap) {
  OpenTheMission();
  WinTheMission();
  anna.WaitFor("OpenPrize");
  anna.Step(1);
  anna.Tap("OpenPrize");
  anna.WaitFor("AdventurePrizePanelProxy/Buttons/Unlock");
  anna.Do("open Store");
  anna.WaitFor("Store");
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("Store");
  anna.WaitFor("AdventureChoosePanel/Table");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/adventure_back_past_prize.png");
  EXPECT_EQ(anna.Screen()["panels"].ToString(),
            R"(["AdventureMainPanelProxy","AdventureChoosePanel"])");
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Scores/KeysScore"), "1/3");
}

// A game left open from one season into the next asks the next season's ladder, which the server
// names once it has refused the last season's, and shows it.
TEST_F(AdventureSeason, AGameLeftOpenIntoTheNextSeasonShowsItsLadder) {
  OpenTheMission();
  anna.Back();
  anna.WaitUntilGone("AdventureChoosePanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Do("clock 2025-04-02T10:00:00.0000000Z");
  anna.Step(3);
  OpenTheMission();
  anna.Shot("/tmp/tresk/build/adventure_next_season.png");
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Scores/KeysScore"), "0/3");
  EXPECT_EQ(anna.Text("AdventureMainPanelProxy/Calendar/Day"), "27") << "the new season's last day";
}

// The prize of the last milestone but one, taken, leads on to the last mission: the chest waits for
// that mission to be won, as the server does, and is not offered before it.
TEST_F(AdventureSeason, TheLastPrizeButOneLeadsToTheLastMissionAndNotToTheChest) {
  Climb(8, 7);
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("adventure");
  anna.Tap("adventure");
  anna.WaitFor("OpenPrize");
  anna.Tap("OpenPrize");
  anna.Step(3);
  if (anna.Sees("AdventurePrizePanelProxy/Buttons/Unlock")) {
    anna.Tap("AdventurePrizePanelProxy/Buttons/Unlock");
    anna.Step(2);
  }
  anna.Tap("AdventurePrizePanelProxy/Buttons/Close");
  anna.WaitFor("AdventureChoosePanel/Table");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/adventure_last_mission.png");
  EXPECT_FALSE(anna.Sees("OpenChest"));
}

// The map that a table left goes back to cannot be entered, the player's place failing to come: the
// player who leaves is taken home all the same, and not left at a table whose Leave does nothing.
TEST_F(AdventureSeason, ATableLeftWhoseMapFailsToComeBackLeadsHome) {
  for (const char* text : kNetworkFailures) anna.Expect(text);
  OpenTheMission();
  anna.Tap("AdventureChoosePanel/Table/Table_ADV/Card/Felt/Unlocked/PlayNow");
  anna.WaitFor("GameTablePanel");
  anna.Do("fail MilestoneStatus_Query always");
  anna.Tap("Strip/Menu");
  anna.Tap("Main/Buttons/Leave");
  anna.Tap("ConfirmLeave");
  anna.WaitUntilGone("GameTablePanel");
  anna.WaitFor(kHome);
}

// A mission whose three matches are spent offers its retry and one more match for tokens: the
// match bought puts its table back, the retry beside it starts the try again, and the second try
// spent pays its consolation once.
TEST_F(AdventureSeason, ASpentMissionIsBoughtOneMoreMatchOrRetried) {
  Climb(0, 0);
  Spend(3);
  anna.Kill();
  anna.StartAtHome();
  OpenTheMission("AdventureChoosePanel/RetryButtons/BuyAttempt");
  EXPECT_FALSE(anna.Sees("AdventureChoosePanel/Table"));
  anna.Shot("/tmp/tresk/build/adventure_spent.png");
  EXPECT_FALSE(
      anna.Do("check AdventureChoosePanel/RetryButtons/BuyAttempt/Label")["overflows"].BoolOr(
          false));
  EXPECT_EQ(anna.Text("AdventureChoosePanel/RetryButtons/BuyAttempt/Price"), "10");
  // The mission's small chest shows the chest and its keys.
  anna.Tap("AdventureChoosePanel/Scores/Chest/Box");
  anna.WaitFor("AdventurePrizePanelProxy/Keys");
  EXPECT_EQ(anna.Text("AdventurePrizePanelProxy/Keys"), "KEYS FOUND 0/3");
  anna.Tap("AdventurePrizePanelProxy/Buttons/Close");
  anna.WaitFor("AdventureChoosePanel/RetryButtons/BuyAttempt");  // back on the map, the mission
  anna.Step(1);
  anna.Tap("AdventureChoosePanel/RetryButtons/BuyAttempt");
  anna.WaitFor("AdventureChoosePanel/Table/Table_ADV/Card/Felt/Unlocked/PlayNow");
  EXPECT_EQ(Tokens(), 30 - 10) << "the match bought";
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Mission/Available"), "Matches left: 1");
  // One match cannot win it the two it lacks: the retry stands beside the table.
  anna.Tap("AdventureChoosePanel/Retry2");
  anna.Step(1);
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Mission/Available"), "Matches left: 4")
      << "a new try's three, and the one bought";

  // The second try spent too: its consolation is paid as the mission shows it, once.
  anna.Back();
  anna.WaitUntilGone("AdventureChoosePanel");
  anna.Back();
  anna.WaitFor("New Home");
  Spend(3);
  const int64_t coins = Coins();
  anna.Kill();
  anna.StartAtHome();
  OpenTheMission();
  anna.Step(2);
  EXPECT_EQ(Coins() - coins, 200);
  anna.Kill();
  anna.StartAtHome();
  OpenTheMission();
  anna.Step(2);
  EXPECT_EQ(Coins() - coins, 200) << "paid once";
}

// A developer's match ended at once at the adventure's table counts on the mission as a played
// one does: a loss spends one of its matches, and a win walks the map to its prize.
TEST_F(AdventureSeason, ADevelopersMatchEndedAtOnceCountsOnTheMission) {
  MakeDeveloper(server, anna);
  anna.StartAtHome();
  OpenTheMission();
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Mission/Available"), "Matches left: 3");
  const auto endAtOnce = [&](const char* outcome) {
    anna.Tap("AdventureChoosePanel/Table/Table_ADV/Card/Felt/Unlocked/PlayNow");
    anna.WaitFor("DeveloperInstantEndMatchMenu");
    anna.Tap(outcome);
    anna.WaitUntilGone("DeveloperInstantEndMatchMenu");
    anna.WaitUntilGone("JoinRoomSpinner");
    anna.Step(2);
  };
  endAtOnce("Lose");
  anna.Shot("/tmp/tresk/build/adventure_lost_at_once.png");
  EXPECT_EQ(anna.Text("AdventureChoosePanel/Mission/Available"), "Matches left: 2");
  endAtOnce("Win");
  anna.WaitFor("OpenPrize");
  anna.Tap("OpenPrize");
  anna.WaitFor("AdventurePrizePanelProxy/Buttons/Unlock");
}

// Every screen of the adventure at every size: home's button, the map, the mission, the rules,
// a key's prize opened and unlocked, and the chest offered and opened.
TEST_F(AdventureSeason, ItsScreensLookWholeAtEverySize) {
  anna.AtEverySize([&](const char* size, const char* language) {
    const auto shot = [&](const char* name) {
      anna.Shot(Format("/tmp/tresk/build/adventure_{0}_{1}_{2}.png", name, size, language));
    };
    anna.WaitFor("adventure");
    anna.Step(1);
    shot("home");
    Climb(0, 0);
    OpenTheMission();
    shot("mission");
    anna.Back();
    anna.WaitUntilGone("AdventureChoosePanel");
    anna.Step(1);
    shot("map");
    EXPECT_EQ(anna.Text("AdventureMainPanelProxy/Calendar/Month"),
              std::string(language) == "it" ? "Marzo" : "March");
    // The map's foot and the avatar on it stand above the advertising banner.
    const double bannerTop = anna.Where("AdBanner/Banner")[1].AsDouble();
    for (const char* name : {"AdventureMainPanelProxy/Map", "Avatar"}) {
      const Json rect = anna.Where(name);
      EXPECT_LE(rect[1].AsDouble() + rect[3].AsDouble(), bannerTop) << name << " at " << size;
    }
    anna.Tap("Info");
    anna.WaitFor("AdventureInfoPopup");
    anna.Step(1);
    shot("rules");
    anna.Back();
    anna.WaitUntilGone("AdventureInfoPopup");
    anna.Back();
    anna.WaitFor("New Home");

    Climb(1, 0);
    anna.Kill();  // a new start reads the progress afresh
    anna.StartAtHome();
    anna.WaitFor("adventure");
    anna.Tap("adventure");
    anna.WaitFor("OpenPrize");
    anna.Step(1);
    shot("offer");
    anna.Tap("OpenPrize");
    anna.WaitFor("AdventurePrizePanelProxy/Buttons/Unlock");
    anna.Step(1);
    shot("prize");
    anna.Tap("AdventurePrizePanelProxy/Buttons/Unlock");
    anna.Step(2);
    shot("key");
    anna.Tap("AdventurePrizePanelProxy/Buttons/Close");
    anna.WaitFor("AdventureChoosePanel/Table");
    anna.Back();
    anna.WaitUntilGone("AdventureChoosePanel");
    anna.Back();
    anna.WaitFor("New Home");

    Climb(9, 8);
    anna.Kill();
    anna.StartAtHome();
    anna.WaitFor("adventure");
    anna.Tap("adventure");
    anna.WaitFor("OpenChest");
    anna.Step(2);
    shot("chest");
    anna.Tap("OpenChest");
    anna.Step(4);
    shot("chest_open");
  });
}

// The mission's panel keeps the card of its table: after a language picked on the developer page
// the card names its table, length and players in that language, as after a start.
TEST_F(AdventureSeason, TheMissionsTableCardFollowsALanguagePickedSince) {
  MakeDeveloper(server, anna);
  anna.StartAtHome();
  const std::string card = "AdventureChoosePanel/Table/Table_ADV/Card";
  OpenTheMission();
  const std::string english = anna.Text(card);
  LeaveTheMap();
  OpenTheDeveloperPage(anna);
  ChooseTheLanguage(anna, "Italian");
  for (int screens = 0; screens < 3 && !anna.Sees("New Home"); ++screens) {
    anna.Back();
    anna.Step(1);
  }
  OpenTheMission();
  const std::string switched = anna.Text(card);
  EXPECT_NE(switched, english);
  anna.Kill();
  anna.StartAtHome();
  OpenTheMission();
  EXPECT_EQ(switched, anna.Text(card)) << "as the card made in Italian";
}

// The season's table is a two-player one: the chooser offers it on that tab, not among the
// Treskone tables, whichever tab the player left it on.
TEST_F(AdventureSeason, TheChooserOffersItsTableOnTheTwoPlayerTabOnly) {
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.WaitFor("Table_ADV");
  EXPECT_EQ(anna.Text("Table_ADV/Players"), "2 PLAYERS");
  anna.Tap("Mode/Treskone");
  anna.Step(2);
  const Json screen = anna.Screen();
  EXPECT_TRUE(screen["texts"].Items().Any([](const Json& text) {
    return text["path"].AsString().find("/TableS_") != std::string::npos;
  })) << "the Treskone tables shown";
  EXPECT_FALSE(anna.Sees("Table_ADV")) << "a two-player table among the Treskone ones";
  anna.Shot("/tmp/tresk/build/adventure_treskone_tab.png");
  anna.Tap("Mode/Tresk");
  anna.Step(1);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("Play");
  anna.WaitFor("Table_ADV");  // the chooser opens on it again
}

// Under the season's table in the chooser its poster tells the targets reached, the keys found
// and the season's last day, clear of the card and the arrows at every size, and leads to the map;
// another table centred leaves the place to its own.
TEST_F(AdventureSeason, ThePosterUnderItsTableInTheChooserTellsItsWayAndLeadsToTheMap) {
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        const double width = std::stod(std::string(size).substr(0, std::string(size).find('x')));
        Climb(4, 4);  // the first two keys found
        anna.Kill();
        anna.StartAtHome();
        anna.Tap("Play");
        anna.WaitFor("ChooseTablePanel");
        anna.WaitFor("UnderTable/AdventurePoster");
        anna.Step(1);
        EXPECT_EQ(anna.Text("AdventurePoster/Targets"), "4/9") << size;
        EXPECT_EQ(anna.Text("AdventurePoster/Keys"), "2/3") << size;
        EXPECT_EQ(anna.Text("AdventurePoster/Day"), "23") << size;
        EXPECT_FALSE(anna.Sees("AdventurePoster/Completed"));
        const Json poster = anna.Where("UnderTable/AdventurePoster");
        EXPECT_FALSE(Overlap(poster, anna.Where("Table_ADV/Card"))) << size;
        EXPECT_LE(poster[1].AsDouble() + poster[3].AsDouble(), anna.Where("Arrows")[1].AsDouble())
            << size;
        EXPECT_GE(poster[0].AsDouble(), 0) << size;
        EXPECT_LE(poster[0].AsDouble() + poster[2].AsDouble(), width) << size;
        anna.Shot(Format("/tmp/tresk/build/adventure_poster_{0}_{1}.png", size, language));
        anna.Do("centre Table_1");
        anna.Step(1);
        EXPECT_FALSE(anna.Sees("UnderTable/AdventurePoster")) << "under another table";
        anna.Do("centre Table_ADV");
        anna.WaitFor("UnderTable/AdventurePoster");
        anna.Tap("UnderTable/AdventurePoster");
        anna.WaitFor("AdventureMainPanelProxy");
        // The mission reached from it counts the targets as the poster does.
        anna.WaitFor("AdventureChoosePanel/Scores/Objectives");
        anna.Step(1);
        EXPECT_EQ(anna.Text("AdventureChoosePanel/Scores/Objectives"), "4/9") << size;

        Climb(9, 9);  // the chest opened too
        anna.Kill();
        anna.StartAtHome();
        anna.Tap("Play");
        anna.WaitFor("UnderTable/AdventurePoster/Completed");
        anna.Step(1);
        EXPECT_EQ(anna.Text("AdventurePoster/Targets"), "9/9");
        EXPECT_TRUE(anna.Sees("AdventurePoster/Opened"));
        EXPECT_FALSE(anna.Sees("AdventurePoster/Chest"));
        const Json done = anna.Where("UnderTable/AdventurePoster");
        EXPECT_GE(done[0].AsDouble(), 0) << size;
        EXPECT_LE(done[0].AsDouble() + done[2].AsDouble(), width) << size;
        anna.Shot(
            Format("/tmp/tresk/build/adventure_poster_completed_{0}_{1}.png", size, language));
      },
      {"450x800", "720x1280", "1080x2400"});
}

// Where the season's table gives ingredients too, the place under it holds the truck's strip and
// the poster one above the other, between the card and the arrows, at every size.
TEST_F(AdventureSeason, ThePosterAndTheIngredientsOfItsTableLieApartUnderIt) {
  server.Kill();
  PlayAgainstWeakBots(server, {{"Table_ADV", R"({"points": 1, "bet": {"type": "Coins",
      "value": 250}, "visible": false, "canRematch": false, "canInvite": false,
      "fallbackToOffline": true, "foodTruckIngredients": {"min": 1, "max": 3,
      "ingredients": ["flour", "tomato", "mozzarella"]}})"}});
  server.Start();
  anna.AtEverySize(
      [&](const char* size, const char* language) {
        const double width = std::stod(std::string(size).substr(0, std::string(size).find('x')));
        anna.Tap("Play");
        anna.WaitFor("UnderTable/AdventurePoster");
        anna.WaitFor("UnderTable/FoodTruckStrip");
        anna.Step(1);
        const Json card = anna.Where("Table_ADV/Card");
        const Json strip = anna.Where("UnderTable/FoodTruckStrip");
        const Json poster = anna.Where("UnderTable/AdventurePoster");
        const Json arrows = anna.Where("Arrows");
        const auto bottom = [](const Json& rect) {
          return rect[1].AsDouble() + rect[3].AsDouble();
        };
        EXPECT_GE(strip[1].AsDouble(), bottom(card)) << size;
        EXPECT_GE(poster[1].AsDouble(), bottom(strip)) << size;
        EXPECT_LE(bottom(poster), arrows[1].AsDouble()) << size;
        for (const Json& row : {strip, poster}) {
          EXPECT_GE(row[0].AsDouble(), 0) << size;
          EXPECT_LE(row[0].AsDouble() + row[2].AsDouble(), width) << size;
        }
        anna.Shot(Format("/tmp/tresk/build/adventure_poster_strip_{0}_{1}.png", size, language));
      },
      {"450x800", "720x1280", "1080x2400"});
}

// The chooser's table of the season leads to its mission; the season's end takes the button from
// home and the table from the chooser, and a prize won and left is not paid after it; the next
// season's button comes with the next start.
TEST_F(AdventureSeason, AtTheSeasonsEndItsButtonAndItsTableGoAndItsPrizeIsNotPaid) {
  anna.Do("choose Table_ADV");  // the chooser's table leads to the map and its mission
  anna.WaitFor("AdventureMainPanelProxy");
  anna.WaitFor("AdventureChoosePanel/Table");
  anna.Step(1);
  WinTheMission();
  anna.WaitFor("OpenPrize");
  anna.Do("clock 2025-03-24T00:00:01.0000000Z");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("adventure")) << "no button after the season";
  const int64_t coins = Coins();
  EXPECT_FALSE(anna.Try(Format(R"(call RedeemReward {{"reward": "MilestonesReward", )"
                               R"("data": {{"milestonesId": "{0}", "index": 0}}}})",
                               kSeason))["ok"]
                   .AsBool());
  EXPECT_EQ(Coins(), coins);
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  EXPECT_FALSE(anna.Sees("Table_ADV")) << "nor its table in the chooser";

  // The next season, opening while the game runs, waits for the next start to hang its button.
  anna.Kill();
  anna.StartAtHome();
  anna.Skip(TimeSpan::FromDays(7));
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("adventure")) << "no button that leads nowhere";
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("adventure");
}

}  // namespace
}  // namespace tresk

namespace tresk {
namespace {

// Bruno, looking at the adventure's chest, accepts Anna's invite: the table's way back is the
// chest's screen, which cannot come back without the chest, so his leave takes him at once where
// a table falls back to, the chooser.
TEST(AdventureInvite, ATableLeftThatCameOverThePrizeScreenGoesWhereATableFallsBack) {
  Online online(2);
  online.server.Kill();
  online.server.WriteConfig(kAdventureFile, AdventureSchedule(true));
  online.server.Start();
  Player& anna = online[0];
  Player& bruno = online[1];
  online.StartAtHome();
  for (Player* player : online.All()) player->Do(kSeasonWednesday);
  for (Player* player : online.All()) player->Kill();
  online.StartAtHome();
  bruno.WaitFor("adventure");
  bruno.Tap("adventure");
  bruno.WaitFor("AdventureChoosePanel/Table");
  bruno.Step(1);
  bruno.Back();
  bruno.WaitUntilGone("AdventureChoosePanel");
  bruno.Step(1);
  bruno.Tap("Map/Chest");
  bruno.WaitFor("AdventurePrizePanelProxy");
  bruno.Step(1);
  anna.Do("invite " + UserId(bruno));
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Do("choose Table_1");
  bruno.WaitFor("InvitePopup");
  bruno.Step(1);
  bruno.Tap("Accept");
  bruno.WaitFor("GameTablePanel");
  bruno.Step(2);
  bruno.Tap("Strip/Menu");
  bruno.Tap("Main/Buttons/Leave");
  bruno.Tap("ConfirmLeave");
  bruno.WaitFor("ChooseTablePanel");
  bruno.Step(2);
  EXPECT_EQ(bruno.Screen()["panels"].ToString(), R"(["ChooseTablePanel"])");
  anna.Kill();
}

// The map whose ladder or player's place never comes gives up after the wait under the loading
// screen: the player who waited is told why, where the map went home without a word.
TEST_F(AdventureSeason, TheMapThatCannotReadItsPlaceSaysSoAsItGivesUp) {
  for (const char* text : kNetworkFailures) anna.Expect(text);
  anna.WaitFor("adventure");
  anna.Do("stall MilestoneStatus_Query 1");
  anna.Tap("adventure");
  const std::string told = anna.ToastsWithin(25);
  anna.Shot("/tmp/tresk/build/adventure_map_gave_up.png");
  EXPECT_EQ(told, "CONNECTION ERROR;");
  anna.Do("heal");
  EXPECT_FALSE(anna.Sees("AdventureMainPanelProxy/Map"));
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  anna.WaitFor(kHome);
}

// The map's ladder or the player's place on it slow to come: the wait shows the loading screen,
// where the screen that home left stood bare, and the map comes in once they do. Both are read at
// the run's first entry of the map, and kept.
TEST_F(AdventureSeason, TheMapSlowToReadItsLadderOrItsPlaceWaitsUnderTheLoadingScreen) {
  for (const std::string call : {"MilestoneStatus_Query", "Milestones_Query"}) {
    SCOPED_TRACE(call);
    anna.Kill();
    anna.StartAtHome();
    anna.WaitFor("adventure");
    anna.Do("stall " + call + " 1");
    anna.Tap("adventure");
    anna.Step(3);
    EXPECT_TRUE(anna.Sees("LoadingScreen")) << "the wait is shown";
    EXPECT_FALSE(anna.Sees("AdventureMainPanelProxy/Map"));
    anna.Do("heal");
    anna.WaitFor("AdventureChoosePanel/Table");
    EXPECT_FALSE(anna.Sees("LoadingScreen"));
    LeaveTheMap();
  }
}

// The ladder is asked at the run's first entry of the map and kept for its season: the next entry
// asks nothing of it, and comes in though the ladder's call would not answer now.
TEST_F(AdventureSeason, TheMapAsksItsLadderOnceARun) {
  const LoggedCalls logged({&anna});
  anna.Kill();
  anna.StartAtHome();
  OpenTheMission();
  LeaveTheMap();
  anna.Do("stall Milestones_Query");
  anna.Tap("adventure");
  const DateTime tapped = anna.Now();
  anna.WaitFor("AdventureChoosePanel/Table");
  std::cout << "the second entry, from the tap to the mission: "
            << (anna.Now() - tapped).TotalMilliseconds() << " ms\n";
  EXPECT_FALSE(anna.Sees("LoadingScreen"));
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:Milestones_Query"}), 1);
  anna.Do("heal");
}

}  // namespace
}  // namespace tresk
