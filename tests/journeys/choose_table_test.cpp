#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Replaces a two-player table of the catalogue; `terms` are further members of its JSON object.
void ChangeTable(ServerProcess& server, int number, const std::string& terms) {
  const std::string id = Format("Table_{0}", number);
  server.Kill();
  server.WriteConfig(id + ".json", Format(R"({{"type": "table", "name": "{0}", "tags": ["startup"],
      "content": {{"_id": "{0}", "material": "{0}", "playMode": "Multiplayer", "players": 2,
      "visible": true, "sortOrder": {1}, {2}}}}})",
                                          id, number, terms));
  server.Start();
}

void OpenChooser(Player& player) {
  player.StartAtHome();
  player.Tap("Play");
  player.WaitFor("ChooseTablePanel");
  player.Step(1);
}

/// From the older home, through its choice of players, to the older chooser's four-player tables.
void OpenTheOlderFourPlayerTables(Player& player) {
  player.StartAtHome();
  player.Do("open Home_Legacy");
  player.Step(2);
  player.Tap("Home_Legacy/Play");
  player.WaitFor("NewMultiplayerPanel");
  player.Tap("FourPlayers/AutoCenterer");
  player.Tap("FourPlayers/Start");
  player.WaitFor("NewChooseTablePanel");
  player.Step(2);
}

/// The name on the table that rests in the middle of the screen.
std::string Centred(Player& player) {
  const Json screen = player.Screen();
  for (const Json& text : screen["texts"].Items()) {
    const double middle = text["rect"][0].AsDouble() + text["rect"][2].AsDouble() / 2;
    const bool isName = text["path"].AsString().find("/Card/Name") != std::string::npos;
    if (isName && std::abs(middle - 360) < 4) return text["text"].AsString();
  }
  return {};
}

TEST(ChooseTable, AFlingCentresALockedTableThatShowsItsProgress) {
  Player anna;
  OpenChooser(anna);
  EXPECT_EQ(Centred(anna), "Osteria") << "the chooser opens on the table of the player's league";
  anna.Tap("Arrows/Next");
  anna.Step(1);
  EXPECT_EQ(Centred(anna), "Naples");

  anna.Drag("Table_1/Card", -260, 0);
  anna.Step(1);
  EXPECT_EQ(Centred(anna), "Tuscany");
  EXPECT_EQ(anna.Text("Table_2/Progress"), "0/2");
  EXPECT_FALSE(anna.Sees("Table_2/PlayNow"));

  anna.Tap("Arrows/Next");
  anna.Step(3);
  EXPECT_THAT(anna.Text("Table_3"), Not(HasSubstr("5,000"))) << "a locked table hides its jackpots";
  // Its reel of hidden jackpots is labelled as the prize, as a fixed jackpot is, under a lock and
  // grey as the table's picture, where it showed the open tables' blue tiles of stars.
  EXPECT_TRUE(anna.Sees("Table_3/LockedJackpots/Reel"));
  EXPECT_FALSE(anna.Sees("Table_3/Jackpots/Reel"));
  EXPECT_TRUE(anna.Sees("Table_3/LockedJackpots/Label/Lock"));
  EXPECT_EQ(anna.Text("Table_3/LockedJackpots/Label/Text"), "Prize");
  anna.Shot("/tmp/tresk/build/shots/locked-table-prize-450en.png");
}

TEST(ChooseTable, ATapOnTheEdgeOfATableOnlyCentresIt) {
  Player anna;
  OpenChooser(anna);
  anna.Tap("Table_1/Card");
  anna.Step(2);
  EXPECT_EQ(Centred(anna), "Naples");
  EXPECT_FALSE(anna.Sees("JoinRoomSpinner"));
}

TEST(ChooseTable, TheModeSurvivesARestart) {
  Player anna;
  OpenChooser(anna);
  EXPECT_EQ(anna.Text("Table_0/Players"), "2 PLAYERS");
  anna.Tap("Mode/Treskone");
  anna.WaitUntilGone("Table_0");
  EXPECT_EQ(anna.Text("TableS_0/Players"), "TRESKONE") << "the tables say what the tab does";
  anna.Kill();

  OpenChooser(anna);
  EXPECT_FALSE(anna.Sees("Table_0"));
  anna.Tap("Mode/Tresk");
  anna.WaitFor("Table_0");
}

// The chooser opens on the table of the player's league, and a change of mode keeps the place
// that the player has moved to.
TEST(ChooseTable, AChangeOfModeKeepsThePlace) {
  Player anna;
  OpenChooser(anna);
  EXPECT_EQ(Centred(anna), "Osteria");
  anna.Tap("Arrows/Next");
  anna.Tap("Mode/Treskone");
  anna.WaitFor("TableS_1/PlayNow");
  anna.Tap("Mode/Tresk");
  anna.WaitFor("Table_1/PlayNow");
  anna.Step(1);
  EXPECT_EQ(Centred(anna), "Naples");
}

TEST(ChooseTable, TheArrowsLeadOnlyToWhatThereIs) {
  Player anna;
  OpenChooser(anna);
  anna.Tap("Arrows/Previous");
  anna.Step(1);
  EXPECT_EQ(Centred(anna), "Training");
  EXPECT_FALSE(anna.CanTap("Arrows/Previous"));

  std::string last;
  for (int taps = 0; taps < 20 && anna.CanTap("Arrows/Next"); ++taps) {
    last = Centred(anna);
    anna.Tap("Arrows/Next");
    anna.Step(1);
  }
  EXPECT_FALSE(anna.CanTap("Arrows/Next"));
  EXPECT_EQ(last, "Milan");
  EXPECT_TRUE(anna.Sees("ComingSoon/Message"));
  EXPECT_TRUE(anna.CanTap("Arrows/Previous"));
}

/// The rectangle of a tappable object, in pixels: left, top, width, height.
Json RectOf(Player& player, const std::string& path) {
  const Json screen = player.Screen();
  for (const Json& tappable : screen["tappable"].Items()) {
    if (tappable["path"].AsString().ends_with(path)) return tappable["rect"];
  }
  return {};
}

TEST(ChooseTable, TheTableInTheMiddleGrowsWithTheWindow) {
  ServerProcess server;
  ChangeTable(server, 2, R"("free": true)");  // which gives no ingredients
  for (const auto& [width, height] : {std::pair(450, 800), {768, 1024}, {1080, 2400}}) {
    Player anna({.size = Format("{0}x{1}", width, height), .server = server.Address()});
    OpenChooser(anna);
    const Json card = RectOf(anna, "Table_1/Card");
    const double cardWidth = card[2].AsDouble() / width;
    const double cardHeight = card[3].AsDouble() / height;
    // The advertising banner keeps the bottom of the screen.
    EXPECT_TRUE(cardWidth > 0.75 || cardHeight > 0.5) << width << "x" << height;
    EXPECT_LT(cardWidth, 0.85) << "the neighbours show";
    // However tall the window, the arrows keep just under the cards, below the strip of the
    // centred table's ingredients, which stays clear of its card.
    const Json arrows = RectOf(anna, "Arrows/Next");
    const double under = arrows[1].AsDouble() - card[1].AsDouble() - card[3].AsDouble();
    EXPECT_GT(under, 0) << width << "x" << height;
    EXPECT_LT(under / height, 0.08) << width << "x" << height;
    anna.WaitFor("UnderTable/FoodTruckStrip");
    const Json strip = anna.Where("UnderTable/FoodTruckStrip");
    EXPECT_GE(strip[1].AsDouble(), card[1].AsDouble() + card[3].AsDouble()) << width;
    EXPECT_LE(strip[1].AsDouble() + strip[3].AsDouble(), arrows[1].AsDouble()) << width;
    anna.Shot(Format("/tmp/choose_table_{0}x{1}.png", width, height));
    // A table that gives no ingredients leaves the place empty, and the tables and arrows where
    // they were.
    anna.Do("centre Table_2");
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("UnderTable/FoodTruckStrip")) << width;
    EXPECT_EQ(RectOf(anna, "Arrows/Next").ToString(), arrows.ToString()) << width;
    EXPECT_EQ(anna.Where("Table_2/Card")[3].AsDouble(), card[3].AsDouble()) << width;
    anna.Shot(Format("/tmp/choose_table_plain_{0}x{1}.png", width, height));
  }
}

TEST(ChooseTable, OneCoinShortGivesThePopupAndNoJoin) {
  ServerProcess server;
  ChangeTable(server, 1, R"("bet": {"type": "Coins", "value": 1001}, "betWinMulti": 2)");
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Do("choose Table_1");
  anna.WaitFor("NotEnoughPopup");
  anna.Step(1);
  anna.Tap("NotEnoughPopup/Close");
  anna.Step(20);
  EXPECT_TRUE(anna.CanTap("Table_1/PlayNow"));
  EXPECT_EQ(anna.Text("Coins"), "1,000");
}

TEST(ChooseTable, ATableThatOpensOnADateIsPresentedOnce) {
  ServerProcess server;
  ChangeTable(server, 2, R"("free": true, "unlockDate": "2025-01-16T12:00:00.0000000Z")");
  Player anna({.server = server.Address()});
  OpenChooser(anna);
  anna.Tap("Arrows/Next");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Table_2/Calendar"));
  anna.Tap("Arrows/Next");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Table_2/Calendar"), "January\n16");

  anna.Skip(TimeSpan::FromDays(1));
  anna.Back();
  anna.Tap("UnlockTablePopup/Show");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  EXPECT_EQ(Centred(anna), "Tuscany");
  EXPECT_TRUE(anna.CanTap("Table_2/PlayNow"));

  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("UnlockTablePopup/Show"));
}

// The calendar of a table that opens on a date names its month in the language picked on the
// developer page, not in the device's, also after a restart.
TEST(ChooseTable, TheCalendarsMonthIsInTheLanguageChosen) {
  ServerProcess server;
  ChangeTable(server, 2, R"("free": true, "unlockDate": "2025-01-16T12:00:00.0000000Z")");
  Player anna({.language = "it", .size = "450x800", .server = server.Address()});
  anna.StartAtHome();
  MakeDeveloper(server, anna);
  const auto calendar = [&](const std::string& shot) {
    OpenChooser(anna);
    anna.Tap("Arrows/Next");
    anna.Step(2);
    anna.Tap("Arrows/Next");
    anna.Step(2);
    anna.Shot("/tmp/tresk/build/choose_table_calendar_" + shot + ".png");
    return anna.Text("Table_2/Calendar");
  };
  EXPECT_EQ(calendar("it"), "Gennaio\n16");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  OpenTheDeveloperPage(anna);
  ChooseTheLanguage(anna, "English");
  anna.Back();
  anna.WaitUntilGone("DeveloperPanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  EXPECT_EQ(calendar("it_en"), "January\n16");
  anna.Kill();
  EXPECT_EQ(calendar("it_en_again"), "January\n16");
}

constexpr char kQuickAndFree[] = R"("free": true, "points": 1)";

/// A player whose quick and free win at the first table counts toward the second's unlocking.
class ChooseTableUnlocking : public testing::Test {
 protected:
  /// Plays that win, the second table opening after `wins` of them, up to the end screen.
  void WinTowardTheSecondTable(int wins) {
    MeetWeakBots(server);
    ChangeTable(server, 1, kQuickAndFree);
    ChangeTable(
        server, 2,
        Format(R"("unlockAction": {{"parameter": "wins.Table_1", "threshold": {0}}})", wins));
    anna.StartAtHome();
    WinAtTheFirstTable(anna);
  }

  ServerProcess server;
  Player anna{{.server = server.Address()}};
};

TEST_F(ChooseTableUnlocking, TheWinThatUnlocksATableIsCelebrated) {
  WinTowardTheSecondTable(1);
  anna.WaitFor("TableProgress/Progress");
  anna.WaitFor("TableProgress/Done");
  anna.Tap("Choices/Leave");
  anna.Tap("UnlockTablePopup/Show");
  anna.Step(2);
  EXPECT_EQ(Centred(anna), "Tuscany");
}

// The card of a table's progress slides in from the bottom under the end screen's choices, which
// stand whole above it in the sheet's room: it never covers Leave, and a tap on Leave as it comes
// leaves.
TEST_F(ChooseTableUnlocking, TheProgressCardLeavesTheChoicesInReachAsItComes) {
  WinTowardTheSecondTable(2);
  anna.WaitFor("TableProgress/Card");
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_FALSE(Overlap(anna.Where("TableProgress/Card"), anna.Where("Choices/Leave")))
        << "frame " << frame;
    anna.Step(1.0 / 60);
  }
  EXPECT_FALSE(anna.CanTap("TableProgress/Card"));
  anna.Do("tap-now Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
}

/// A newcomer who has played a match at the first table, quick and free, on a server of her own.
struct AfterAQuickMatch {
  AfterAQuickMatch() {
    ChangeTable(server, 1, kQuickAndFree);
    anna.StartAtHome();
    anna.PlayMatch("Table_1");
  }

  ServerProcess server;
  Player anna{{.server = server.Address()}};
};

TEST(ChooseTable, AfterAMatchItComesBackToTheTablePlayed) {
  AfterAQuickMatch played;
  Player& anna = played.anna;
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_EQ(Centred(anna), "Naples") << "not the league's Osteria, where it opened";
}

// The training table starts its match by a tap of its own, past the chooser's join.
TEST(ChooseTable, AfterATrainingMatchItComesBackToTheTrainingTable) {
  ServerProcess server;
  server.Kill();
  server.WriteConfig("TableT_2.json", R"({"type": "table", "name": "TableT_2", "tags": ["startup"],
      "content": {"_id": "TableT_2", "material": "Table_SP", "playMode": "Training",
      "players": 2, "visible": false, "sortOrder": -1, "free": true, "points": 1,
      "bet": {"type": "Coins", "value": 100}, "fee": {"type": "Tokens", "value": 0}}})");
  server.Start();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.PlayMatch("TableT_2");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_EQ(Centred(anna), "Training") << "not the league's Osteria, where it opened";
}

TEST(ChooseTable, AReturningWinnerIsAskedForARating) {
  ServerProcess server;
  MeetWeakBots(server);
  server.WriteConfig("rate.json", R"({"type": "ratePopup", "tags": ["startup"],
                                      "content": {"version": 1, "minMatchToShow": 0}})");
  ChangeTable(server, 1, kQuickAndFree);
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Kill();
  anna.StartAtHome();
  WinAtTheFirstTable(anna);
  anna.Tap("Choices/Leave");
  anna.WaitFor("RatingPopup");
}

TEST(ChooseTable, TheOlderChooserOffersTheModeOfTheLastMatch) {
  AfterAQuickMatch played;
  Player& anna = played.anna;
  anna.Do("open NewChooseTablePanel");
  anna.Step(2);
  EXPECT_EQ(Centred(anna), "Osteria") << "it opens on the table of the player's league";
  anna.Drag("Table_0/Card", -360, 0);
  anna.Step(1);
  EXPECT_EQ(Centred(anna), "Naples");
  anna.Tap("Table_1/PlayNow");
  anna.WaitFor("GameTablePanel");
}

TEST(ChooseTable, TheVideoMultiplierBadgeLeavesTheCardsTagsAndNameClear) {
  ServerProcess server;
  server.WriteConfig("video_multiplier_always.json", R"({"type": "matchVideoMultiplier",
      "tags": ["startup"], "content": {"frequency": 1, "adUnitsAndroid": ["unit"]}})");
  ChangeTable(server, 1, kQuickAndFree);
  Player anna({.size = "768x1024", .server = server.Address()});
  anna.StartAtHome();
  anna.PlayMatch("Table_1");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  // Tuscany and Riviera, both locked, have video multipliers.
  for (const std::string table : {"Table_2", "Table_3"}) {
    const Json badge = anna.Where(table + "/VideoMultiplier");
    ASSERT_TRUE(badge.IsArray()) << table;
    const Json card = anna.Where(table + "/Card");
    EXPECT_FALSE(Overlap(badge, anna.Where(table + "/Length"))) << table;
    EXPECT_FALSE(Overlap(badge, anna.Where(table + "/Players"))) << table;
    EXPECT_FALSE(Overlap(badge, anna.Where(table + "/Name"))) << table;
    EXPECT_GE(badge[0].AsDouble(), card[0].AsDouble()) << table;
    EXPECT_LE(badge[0].AsDouble() + badge[2].AsDouble(), card[0].AsDouble() + card[2].AsDouble())
        << table;
  }
}

// Every card of the row, the neighbours peeking at the edges too, shows its length and its players
// apart, in every window and language.
TEST(ChooseTable, EveryCardOfTheRowShowsItsCornerLabelsApart) {
  int seed = 1;
  for (const std::string language : {"it", "en"}) {
    for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
      Player anna({.language = language, .size = size, .seed = seed++});
      OpenChooser(anna);
      anna.Shot(Format("/tmp/tresk/build/shots/choose_table_row_{0}_{1}.png", language, size));
      int cards = 0;
      for (int number = 1; number <= 8; ++number) {
        const std::string table = Format("Table_{0}", number);
        const Json length = anna.Where(table + "/Length");
        const Json players = anna.Where(table + "/Players");
        if (!length.IsArray() || !players.IsArray()) continue;
        ++cards;
        EXPECT_FALSE(Overlap(length, players)) << language << " " << size << " " << table;
      }
      EXPECT_GE(cards, 3) << language << " " << size;
    }
  }
}

// Starts the server again with the season pass, and so the season's tables, open from the start.
void OpenTheSeasonPassFromTheStart(ServerProcess& server) {
  server.Kill();
  server.UnlockAt("matchNum_seasonpass", 0);
  server.Start();
}

// While a season's table is centred, its tickets' chip shows, and the screen's title still shows
// whole beside it, in every window and language. The table is played as any other, not as an event.
TEST(ChooseTable, ASeasonsTableSaysPlayNowAndTheTitleShowsWholeBesideItsTickets) {
  ServerProcess server;
  OpenTheSeasonPassFromTheStart(server);
  int seed = 1;
  for (const std::string language : {"it", "en"}) {
    for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
      Player anna({.language = language, .size = size, .server = server.Address(), .seed = seed++});
      anna.StartAtHome();
      anna.Do("centre Table_SP_1");
      anna.WaitFor("GoldenPassTableTickets");
      anna.Step(1);
      anna.Shot(Format("/tmp/choose_table_title_{0}_{1}.png", language, size));
      const Json title = anna.Where("ChooseTablePanel/Screen/TopBar/Title");
      ASSERT_TRUE(title.IsArray()) << language << " " << size;
      const Json screen = anna.Screen();
      for (const Json& text : screen["texts"].Items()) {
        if (text["path"].AsString().find("TopBar/Title") == std::string::npos) continue;
        EXPECT_FALSE(text["overflows"].AsBool())
            << language << " " << size << " " << text.ToString();
      }
      EXPECT_EQ(anna.Text("Table_SP_1/PlayNow"), language == "it" ? "GIOCA ORA!" : "PLAY NOW!");
      EXPECT_FALSE(anna.Sees("Table_SP_1/SpecialEventCockade")) << language << " " << size;
      EXPECT_FALSE(Overlap(title, anna.Where("GoldenPassTableTickets"))) << language << " " << size;
    }
  }
}

// Browsing onto a season's table shows its tickets' chip where its room was kept: the tabs and the
// cards stay where the finger left them.
TEST(ChooseTable, TheTabsAndTheTablesStayPutAsTheTicketsChipComesWithASeasonsTable) {
  ServerProcess server;
  OpenTheSeasonPassFromTheStart(server);
  int seed = 1;
  for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
    Player anna({.language = "en", .size = size, .server = server.Address(), .seed = seed++});
    anna.StartAtHome();
    anna.Tap("Play");
    anna.WaitFor("ChooseTablePanel");
    anna.Step(2);
    ASSERT_FALSE(anna.Sees("GoldenPassTableTickets")) << size;
    const Json tabs = anna.Where("ChooseTablePanel/Screen/Mode");
    const Json arrows = anna.Where("Arrows/Next");
    anna.Shot(Format("/tmp/choose_table_browse_{0}_before.png", size));
    anna.Do("centre Table_SP_1");
    anna.WaitFor("GoldenPassTableTickets");
    anna.Step(1);
    anna.Shot(Format("/tmp/choose_table_browse_{0}_after.png", size));
    ASSERT_TRUE(tabs.IsArray()) << size;
    EXPECT_EQ(anna.Where("ChooseTablePanel/Screen/Mode")[1].AsDouble(), tabs[1].AsDouble()) << size;
    EXPECT_EQ(anna.Where("Arrows/Next")[1].AsDouble(), arrows[1].AsDouble()) << size;
    const Json chip = anna.Where("GoldenPassTableTickets");
    EXPECT_FALSE(Overlap(chip, tabs)) << size;
    EXPECT_FALSE(Overlap(chip, anna.Where("ChooseTablePanel/Screen/TopBar"))) << size;
  }
}

// The chooser's first frame makes the cards it shows and the next ones; those far along the row
// follow a frame at a time, each in its own place.
TEST(ChooseTable, TheTablesFarAlongTheRowAreMadeOverTheFramesAfterTheFirst) {
  Player anna;
  anna.StartAtHome();
  // The cards made, from the left: the chooser's tables and the tutorial's.
  const auto cards = [&] {
    std::vector<std::pair<double, std::string>> made;
    for (const std::string kind : {"Table_", "TableT_"}) {
      for (int number = 0; number < 16; ++number) {
        const std::string name = kind + std::to_string(number);
        const Json rect = anna.Try("check " + name + "/Card")["rect"];
        if (rect.IsArray()) made.emplace_back(rect[0].AsDouble(), name);
      }
    }
    std::sort(made.begin(), made.end());
    return made;
  };
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  const auto first = cards();
  EXPECT_TRUE(anna.Try("check Waiting")["rect"].IsArray()) << "every table made at once";
  anna.Step(1);
  const auto all = cards();
  ASSERT_GE(all.size(), 8u);
  EXPECT_LT(first.size(), all.size());
  EXPECT_FALSE(anna.Try("check Waiting")["rect"].IsArray());
  // Each in its place along the row.
  const double pitch = all[1].first - all[0].first;
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_NEAR(all[i].first - all[i - 1].first, pitch, 1) << all[i].second;
  }
}

// The tickets' room over the tabs is kept in both modes while one of them has a season's table, so
// a change of mode moves neither the tabs nor the arrows.
TEST(ChooseTable, AChangeOfModeKeepsTheTabsAndTheArrowsWhereTheyWere) {
  ServerProcess server;
  OpenTheSeasonPassFromTheStart(server);
  Player anna({.size = "450x800", .server = server.Address()});
  anna.StartAtHome();
  anna.Tap("Play");
  anna.WaitFor("Table_0");
  anna.Step(1);
  const double tabs = anna.Where("ChooseTablePanel/Screen/Mode")[1].AsDouble();
  const double arrows = anna.Where("Arrows/Next")[1].AsDouble();
  for (const std::string mode : {"Treskone", "Tresk"}) {
    anna.Tap("Mode/" + mode);
    anna.WaitFor(mode == "Treskone" ? "TableS_0" : "Table_0");
    anna.Step(1);
    EXPECT_EQ(anna.Where("ChooseTablePanel/Screen/Mode")[1].AsDouble(), tabs) << mode;
    EXPECT_EQ(anna.Where("Arrows/Next")[1].AsDouble(), arrows) << mode;
  }
}

// A change of mode from the far end of the 2-player row onto the shorter Treskone row slides from
// that row's own last card, never from the room past its end: at every frame the row's last card,
// "more tables coming soon", reaches the middle or stands to its right, on a tall window too.
TEST(ChooseTable, AChangeOfModeOntoAShorterRowNeverShowsTheRoomPastItsEnd) {
  ServerProcess server;
  OpenTheSeasonPassFromTheStart(server);
  int seed = 1;
  // From a season's table, and from the climb's, the last of the row on a Friday.
  for (const std::string from : {"Table_SP_1", "Table_AYCW"}) {
    for (const std::string size : {"720x1280", "1080x2400"}) {
      SCOPED_TRACE(from + " " + size);
      Player anna({.language = "en", .size = size, .server = server.Address(), .seed = seed++});
      const double middle = std::stod(size) / 2;
      if (from == "Table_AYCW") {
        // The climb joined, its table stands in the row.
        StartAtHomeOnDate(server, anna, "clock 2030-01-04T00:01:00.0000000Z");
        anna.WaitFor("AYCWJoinPopUp");
        anna.Tap("PlayNow");
        anna.WaitFor("AYCWMainPanel/play_now");
        anna.Back();
        anna.WaitUntilGone("AYCWMainPanel");
      } else {
        anna.StartAtHome();
      }
      anna.Tap("Play");
      anna.WaitFor("ChooseTablePanel");
      anna.Step(5);
      anna.Do("centre " + from);
      anna.Step(30);
      anna.Tap("Mode/Treskone");
      int drawn = 0;
      for (int frame = 0; frame < 60; ++frame, anna.Do("frame")) {
        if (!anna.Try("check TableS_0")["rect"].IsArray()) continue;
        ++drawn;
        const Json last = anna.Where("Tables/Content/ComingSoon");
        ASSERT_TRUE(last.IsArray()) << "frame " << frame;
        EXPECT_GE(last[0].AsDouble() + last[2].AsDouble(), middle - 1) << "frame " << frame;
      }
      EXPECT_GT(drawn, 20) << "the Treskone row comes";
    }
  }
}

TEST(ChooseTable, TheOlderHomeLeadsToTheFourPlayerTables) {
  Player anna;
  OpenTheOlderFourPlayerTables(anna);
  EXPECT_EQ(anna.Text("NewChooseTablePanel/Mode"), "4 PLAYERS");
  EXPECT_TRUE(anna.Sees("Table4_0/PlayNow")) << "the table of the player's league";
  // Under it, what it pays besides coins, clear of its card and of the advertising banner.
  anna.WaitFor("UnderTable/FoodTruckStrip");
  EXPECT_FALSE(Overlap(anna.Where("UnderTable/FoodTruckStrip"), anna.Where("Table4_0/Card")));
  EXPECT_FALSE(Overlap(anna.Where("UnderTable/FoodTruckStrip"), anna.Where("AdBanner/Banner")));
}

// At the older chooser the join's spinner holds the screen, the back key its Cancel: once the start
// of the match found is on its way to the server, which nothing calls back, the Cancel goes and
// the back key leaves nothing, where it went on and the table then opened over home. The table
// opens once the start answers.
TEST(ChooseTable, TheOlderChoosersSpinnerHoldsTheScreenWhileTheStartIsOnItsWay) {
  Player anna;
  OpenTheOlderFourPlayerTables(anna);
  anna.Do("stall StartMatch 1");
  anna.Tap("Table4_0/PlayNow");
  anna.Step(8);
  ASSERT_TRUE(anna.CanTap("Joining/Column/Cancel"));
  anna.Back();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("NewChooseTablePanel/Joining")) << "left while the start was on its way";
  EXPECT_FALSE(anna.CanTap("Joining/Column/Cancel")) << "a Cancel that can call nothing back";
  anna.Shot("/tmp/tresk/build/older_chooser_start_on_its_way.png");
  anna.Back();
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("NewChooseTablePanel/Joining"));
  anna.Do("heal");
  anna.WaitFor("GameTablePanel");
  anna.Do("move");
}

}  // namespace
}  // namespace tresk
