#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

/// The least width and height, in pixels, of a button that a finger taps.
constexpr double kFinger = 60;

/// Home's buttons of the events and the offer of a club's member on a Monday morning.
constexpr const char* kMondaysButtons[] = {
    "SpecialOffer/SpecialOfferButton", "SpecialEvents/allYouCanWin", "SpecialEvents/medievalWar",
    "SpecialEvents/pickaxe",           "SpecialEvents/specialEvent", "SpecialEvents/vegas"};

// With the season pass's banner the right column is taller; on a tablet and on a small screen it
// keeps below the league's button, whose label shows whole above it, and clear of the logo's
// letters, and grows smaller where there is too little room, clear of the store's hint beside it.
TEST(HomeLayout, TheRightColumnKeepsBelowTheLeaguesButton) {
  ServerProcess server;
  server.Kill();
  // The season pass is open from the start.
  server.UnlockAt("matchNum_seasonpass", 0);
  server.Start();
  for (const std::string size : {"768x1024", "450x800", "1080x2400"}) {
    Player anna({.size = size, .server = server.Address()});
    anna.StartAtHome();
    anna.WaitFor("Right/SeasonPass");
    anna.Step(2);
    anna.Shot("/tmp/home_right_column_" + size + ".png");
    // Rectangles from the top left corner, as in a picture.
    const Json league = anna.Where("LeagueButton/NoRank");
    // The column begins with the video button and ends above the settings.
    const Json column = anna.Where("Screen/Right/VideoPanelButton");
    EXPECT_GE(column[1].AsDouble(), league[1].AsDouble() + league[3].AsDouble())
        << size << ": " << column.ToString() << " under " << league.ToString();
    // The logo's letters, inside the picture's margins and their shadow, keep clear of it.
    const Json logo = anna.Where("Emblem/Logo");
    const Json letters = Json::Array(
        {logo[0], logo[1], Json(logo[2].AsDouble() * 0.95), Json(logo[3].AsDouble() * 0.9)});
    EXPECT_FALSE(Overlap(column, letters))
        << size << ": " << column.ToString() << " over the logo's letters " << letters.ToString();
    // Each stays large enough for a finger.
    for (const char* name : {"Screen/Right/VideoPanelButton", "Screen/Right/MetaGamesButton",
                             "Screen/Right/FoodTruckButton"}) {
      const Json button = anna.Where(name);
      EXPECT_GE(std::min(button[2].AsDouble(), button[3].AsDouble()), kFinger)
          << size << ": " << name << " " << button.ToString();
    }
    // Above the settings, where they share some of the width.
    const Json last = anna.Where("Screen/Right/FoodTruckButton");
    const Json settings = anna.Where("Settings");
    if (last[0].AsDouble() < settings[0].AsDouble() + settings[2].AsDouble()) {
      EXPECT_LE(last[1].AsDouble() + last[3].AsDouble(), settings[1].AsDouble()) << size;
    }
    if (anna.Sees("StoreButton/ChestHint/Bubble")) {
      const Json bubble = anna.Where("StoreButton/ChestHint/Bubble");
      const Json banner = anna.Where("Right/SeasonPass");
      EXPECT_FALSE(Overlap(bubble, banner))
          << size << ": " << bubble.ToString() << " over " << banner.ToString();
    }
  }
}

// On every screen, in a week of the dig and the climb, the store's hint, the free chest's, stands
// beside its button: above it are the logo and the events' buttons with their time chips, below it
// Play.
TEST(HomeLayout, TheStoresHintKeepsClearOfTheLogoAndTheEventsButtons) {
  const std::pair<const char*, const char*> screens[] = {
      {"en", "450x800"}, {"it", "768x1024"}, {"en", "1080x2400"}};
  for (const auto& [language, size] : screens) {
    Player anna({.language = language, .size = size});
    anna.Start();
    anna.Do("clock 2025-03-07T12:00:00.0000000Z");
    anna.StartAtHome();
    // The free chest's hint waits for the gift shop's first visit.
    anna.Do(R"(call Ftue_SetFtueStep {"stepId": "GIFT_SHOP_FTUE_00"})");
    anna.Kill();
    anna.StartAtHome();
    anna.WaitFor("pickaxe/Countdown");
    anna.WaitFor("allYouCanWin/Countdown");
    // The bubble waits unseen under the climb's invitation and the question of notifications,
    // which a new player is asked.
    for (int i = 0; i < 4 && !anna.Sees("StoreButton/ChestHint/Bubble"); ++i) {
      anna.Step(1);
      for (const char* close : {"AYCWJoinPopUp/Close", "SystemDialog/Decline"}) {
        if (anna.Sees(close)) anna.Tap(close);
      }
    }
    anna.WaitFor("StoreButton/ChestHint/Bubble");
    anna.Step(1);
    anna.Shot(Format("/tmp/tresk/build/home-chest-hint-{0}-{1}.png", size, language));
    const Json bubble = anna.Where("StoreButton/ChestHint/Bubble");
    for (const char* name : {"Emblem/Logo", "pickaxe", "pickaxe/Countdown", "allYouCanWin",
                             "allYouCanWin/Countdown", "Play"}) {
      const Json other = anna.Where(name);
      EXPECT_FALSE(Overlap(bubble, other))
          << size << ": " << bubble.ToString() << " over " << name << " " << other.ToString();
    }
  }
}

// The ticketed event's and the climb's invitations, one after the other, then the question
// whether the game may send notifications: each closed as it comes, until home is clear.
void CloseHomesInvitations(Player& anna) {
  for (int i = 0; i < 4; ++i) {
    anna.Step(2);
    for (const char* close :
         {"SpecialEventsJoinProxy/Close", "AYCWJoinPopUp/Close", "SystemDialog/Decline"}) {
      if (anna.Sees(close)) anna.Tap(close);
    }
  }
}

/// A club's member on a Monday morning, whose home shows five events' buttons and the special
/// offer's, with the ad mediation's stand-in answering `ads` for the banner.
void StartAtAMondaysHome(Player& anna, const TemporaryDirectory& config, const std::string& ads) {
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"server.config", config.Path()}}).ToString());
  // Tokens enough to found a club.
  WriteFile(config.Path("new_player.json"), NewPlayerWith(R"("tokens": 130)"));
  for (const char* feature : {"specialEvents_medievalWar", "specialEvents_vegas"}) {
    WriteUnlockAt(config.Path(), feature, 1);
  }
  anna.Start();
  anna.Do("clock 2027-01-18T11:30:00.0000000Z");
  anna.Kill();
  anna.StartAtHome();
  // The climb, ended with nothing to redeem, hands home's moment on to the ticketed event.
  EXPECT_TRUE(anna.Sees("SpecialEventsJoinProxy"));
  anna.Do(R"(call Club_Create {"data": {"name": "I Golosi", "open": true}})");
  anna.Kill();
  anna.Start();
  anna.Do("sdk ads " + ads);
  if (ads == "fail") anna.Expect("No fill");
  anna.StartAtHome();
  // The ticketed event's and the climb's invitations come first, one after the other, then the
  // question whether the game may send notifications, once home is clear.
  CloseHomesInvitations(anna);
  for (const char* name : kMondaysButtons) anna.WaitFor(std::string("TopLeft/") + name);
  anna.Step(2);
}

// On a small screen, a Monday morning of a club's member brings five events' buttons and the
// special offer over the logo: in Italian, whose countdowns' words are longer, the logo keeps as
// much of its width as in English.
TEST(HomeLayout, FiveEventsAndTheOfferLeaveTheLogoAThirdOfItsWidthInEitherLanguage) {
  for (const std::string language : {"en", "it"}) {
    TemporaryDirectory config;
    Player anna({.language = language, .size = "450x800", .ticketedEvents = true});
    StartAtAMondaysHome(anna, config, "usual");
    anna.Shot("/tmp/home_five_events_" + language + ".png");
    // A third of the 300 pixels that the logo is wide without them.
    const Json logo = anna.Where("Emblem/Logo");
    EXPECT_GE(logo[2].AsDouble(), 100) << language << ": " << logo.ToString();
  }
}

// Home keeps the room of the banner's first height until the banner comes, and for good where it
// never does: the six buttons of a Monday stand in the same rows, in the same order, under the
// banner that came and in the room kept for one that did not.
TEST(HomeLayout, TheBannersHeightMovesNoEventsButtonFromItsPlaceInTheRows) {
  std::string shapes[2];
  for (const int i : {0, 1}) {
    TemporaryDirectory config;
    Player anna({.size = "450x800", .ticketedEvents = true});
    StartAtAMondaysHome(anna, config, i == 0 ? "fail" : "usual");
    // Each row from the top, and in it each button from the left.
    std::map<double, std::map<double, std::string>> rows;
    for (const char* name : kMondaysButtons) {
      const Json rect = anna.Where(std::string("TopLeft/") + name);
      double top = rect[1].AsDouble();
      for (const auto& [other, row] : rows) {
        if (std::abs(other - top) < rect[3].AsDouble() / 2) top = other;
      }
      rows[top][rect[0].AsDouble()] = name;
    }
    for (const auto& [top, row] : rows) {
      shapes[i] += "[";
      for (const auto& [left, name] : row) shapes[i] += " " + name;
      shapes[i] += " ] ";
    }
  }
  EXPECT_EQ(shapes[0], shapes[1]) << "without the banner, then with it";
}

// Home asks whether the dig shows before the dig's status has loaded, and is told no: once the
// status comes, even after home has laid its rows out for the other events, the dig's button comes
// in beside them, each whole on the screen and clear of the others, on a phone and a tall phone.
TEST(HomeLayout, TheDigsButtonComesInWhenItsStatusLoadsAfterHomeHasLaidOutTheOthers) {
  struct Screen {
    const char* language;
    const char* size;
    double width, height;
  };
  for (const auto& [language, size, width, height] :
       {Screen{"it", "1080x2400", 1080, 2400}, Screen{"en", "450x800", 450, 800}}) {
    TemporaryDirectory config;
    Player anna({.language = language, .size = size, .ticketedEvents = true});
    WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
              Json::Object({{"server.config", config.Path()}}).ToString());
    WriteUnlockAt(config.Path(), "specialEvents_medievalWar", 1);
    anna.Start();
    // The week of a dig, of the ticketed event and of the climb, after the war's days.
    anna.Do("clock 2027-01-18T09:00:00.0000000Z");
    anna.Do("late Pickaxe_GetStatus");
    anna.StartAtHome();
    const char* const events[] = {"SpecialEvents/medievalWar", "SpecialEvents/allYouCanWin",
                                  "SpecialEvents/specialEvent", "SpecialEvents/pickaxe"};
    for (int i = 0; i < 3; ++i) anna.WaitFor(std::string("TopLeft/") + events[i]);
    for (int i = 0; i < 3; ++i) {
      anna.Step(2);
      for (const char* popup : {"SpecialEventsJoinProxy", "AYCWJoinPopUp"}) {
        if (anna.Sees(std::string(popup) + "/Close")) anna.Tap(std::string(popup) + "/Close");
      }
    }
    EXPECT_FALSE(anna.Sees("TopLeft/SpecialEvents/pickaxe")) << size << ": the status came";
    anna.Do("heal");
    anna.WaitFor("TopLeft/SpecialEvents/pickaxe");
    anna.Step(2);
    anna.Shot(std::string("/tmp/home_late_dig_") + size + ".png");
    List<Json> taken;
    for (const char* name : events) {
      const Json rect = anna.Where(std::string("TopLeft/") + name);
      ASSERT_TRUE(rect.IsArray()) << size << ": " << name << " not shown";
      EXPECT_GE(rect[0].AsDouble(), 0) << size << ": " << name << " " << rect.ToString();
      EXPECT_LE(rect[0].AsDouble() + rect[2].AsDouble(), width) << size << ": " << name;
      EXPECT_LE(rect[1].AsDouble() + rect[3].AsDouble(), height) << size << ": " << name;
      for (const Json& other : taken) {
        EXPECT_FALSE(Overlap(rect, other))
            << size << ": " << name << " " << rect.ToString() << " over " << other.ToString();
      }
      taken.Add(rect);
    }
  }
}

/// Home's nine events' buttons on a Saturday of the adventure, in their order.
constexpr const char* kNine[] = {"adventure", "specialEvent", "zarovAzar",
                                 "vegas",     "medievalWar",  "teamWar",
                                 "fatRace",   "tournament",   "allYouCanWin"};

/// A club's member on a Saturday of the adventure, at level 1 with every event open, at home with
/// its nine events' buttons and the invitations answered; `before` runs as the game first starts.
void StartAtASaturdaysHomeOfNine(Player& anna, const TemporaryDirectory& config,
                                 const std::function<void()>& before = {}) {
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"server.config", config.Path()}}).ToString());
  WriteFile(config.Path("new_player.json"), NewPlayerWith(R"("tokens": 130)"));
  for (const char* feature :
       {"specialEvents_medievalWar", "specialEvents_vegas", "specialEvents_fatRace",
        "specialEvents_teamwar", "specialEvents_tournament"}) {
    WriteUnlockAt(config.Path(), feature, 1);
  }
  anna.Start();
  anna.Do("clock 2027-04-10T11:30:00.0000000Z");
  anna.Kill();
  anna.StartAtHome();
  anna.Do(R"(call Club_Create {"data": {"name": "I Golosi", "open": true}})");
  if (before) before();
  anna.Kill();
  anna.StartAtHome();
  CloseHomesInvitations(anna);
}

// A club's member on a Saturday of the adventure, at level 1 with every event open, sees nine
// events' buttons at home: on a small screen, where three rows of them leave the logo little room,
// and on a tablet, they and their time chips stand clear of the logo's letters, which grow smaller
// below them or, with too little room for that, hide.
TEST(HomeLayout, NineEventsButtonsKeepClearOfTheLogo) {
  for (const std::string size : {"450x800", "768x1024"}) {
    TemporaryDirectory config;
    Player anna({.language = "it", .size = size, .ticketedEvents = true, .adventure = true});
    StartAtASaturdaysHomeOfNine(anna, config);
    for (const char* name : kNine) anna.WaitFor(std::string("TopLeft/SpecialEvents/") + name);
    anna.Step(2);
    anna.Shot("/tmp/tresk/build/home_nine_events_" + size + ".png");
    if (!anna.Sees("Emblem/Logo")) continue;
    const Json logo = anna.Where("Emblem/Logo");
    const Json letters = Json::Array(
        {logo[0], logo[1], Json(logo[2].AsDouble() * 0.95), Json(logo[3].AsDouble() * 0.9)});
    for (const char* name : kNine) {
      for (const std::string part : {"", "/Countdown"}) {
        const std::string path = std::string("TopLeft/SpecialEvents/") + name + part;
        const Json rect = anna.Where(path);
        EXPECT_FALSE(Overlap(rect, letters)) << size << ": " << path << " " << rect.ToString()
                                             << " over the logo's letters " << letters.ToString();
      }
    }
  }
}

// On a Saturday of nine events, each events' button at home shows its picture at one height and its
// time chip as far below its top as the others do, the dig's among them, so that a row's chips
// stand on one line.
TEST(HomeLayout, TheEventsButtonsOfARowKeepTheirTimeChipsOnOneLine) {
  TemporaryDirectory config;
  Player anna({.language = "it", .size = "450x800", .ticketedEvents = true, .adventure = true});
  StartAtASaturdaysHomeOfNine(anna, config);
  for (const char* name : kNine) anna.WaitFor(std::string("TopLeft/SpecialEvents/") + name);
  anna.Step(2);
  double drop = -1;  // from a button's top to its chip's, the first button's
  for (const char* name : kNine) {
    const std::string button = std::string("TopLeft/SpecialEvents/") + name;
    const Json rect = anna.Where(button);
    const Json chip = anna.Where(button + "/Countdown");
    ASSERT_TRUE(rect.IsArray() && chip.IsArray()) << name;
    const double below = chip[1].AsDouble() - rect[1].AsDouble();
    if (drop < 0) drop = below;
    EXPECT_NEAR(below, drop, 1) << name << " " << chip.ToString() << " in " << rect.ToString();
  }
}

// A club's member whose run at the super table is not of this week, as after a clock set back a
// week, sees no button of it at home, and no empty place where it stood: the other eight events'
// buttons stand where they stand for a player to whom the super table is not open, on a tall phone
// and a small one.
TEST(HomeLayout, TheSuperTablesButtonOutOfItsRunLeavesNoEmptyPlaceInTheRows) {
  for (const std::string size : {"1080x2400", "450x800"}) {
    std::string places[2];
    for (const int outOfItsRun : {0, 1}) {
      TemporaryDirectory config;
      Player anna({.language = "it", .size = size, .ticketedEvents = true, .adventure = true});
      StartAtASaturdaysHomeOfNine(anna, config, [&] {
        if (!outOfItsRun) {
          DeleteFile(config.Path("unlocked_specialEvents_vegas.json"));
          return;
        }
        const Json user = Json::Parse(anna.Do("call OpenApp {}")["answer"].AsString())["user"];
        anna.Kill();
        WriteDevelopers(config.Path(), {user["id"].AsString()});
        anna.Start();
        // A run of a week to come, which the server keeps off until that week.
        Json run = user["superMission"];
        run.Set("range", Json::Object({{"start", "2027-12-27T00:00:00.0000000Z"},
                                       {"end", "2028-01-03T00:00:00.0000000Z"}}));
        anna.Do(Format(R"(call Developer_ChangeUserData {{"id": "superMission", "amount": {0}}})",
                       Json(run.ToString()).ToString()));
      });
      for (const char* name : kNine) {
        if (std::string(name) == "vegas") continue;
        anna.WaitFor(std::string("TopLeft/SpecialEvents/") + name);
      }
      anna.Step(2);
      if (outOfItsRun) anna.Shot("/tmp/tresk/build/home_no_super_table_" + size + ".png");
      EXPECT_FALSE(anna.Sees("TopLeft/SpecialEvents/vegas")) << size;
      for (const char* name : kNine) {
        if (std::string(name) == "vegas") continue;
        places[outOfItsRun] += std::string(name) + " " +
                               anna.Where(std::string("TopLeft/SpecialEvents/") + name).ToString() +
                               "\n";
      }
    }
    EXPECT_EQ(places[1], places[0]) << size << ": out of its run, then not open";
  }
}

// A locked button's balloon stands over the button, its tail coming down onto it, and says the
// level that opens it on one line in Italian as in English.
TEST(HomeLayout, ALockedButtonsBalloonPointsAtItAndSaysItsLevelOnOneLine) {
  ServerProcess server;
  server.UnlockAt("metagames", 5);
  server.Start();
  for (const std::string size : {"450x800", "768x1024", "1080x2400"}) {
    std::map<std::string, double> lines;
    for (const std::string language : {"en", "it"}) {
      Player anna({.language = language, .size = size, .server = server.Address()});
      anna.StartAtHome();
      anna.Tap("MetaGamesButton/Button");
      anna.Step(2);
      anna.Shot("/tmp/home_locked_balloon_" + size + "_" + language + ".png");
      const std::string at = size + " " + language + ": ";
      const Json button = anna.Where("Screen/Right/MetaGamesButton");
      const Json balloon = anna.Where("MetaGamesButton/LockedBalloon/Balloon");
      const Json tail = anna.Where("MetaGamesButton/LockedBalloon/Balloon/Tail");
      EXPECT_LE(balloon[1].AsDouble() + balloon[3].AsDouble(), button[1].AsDouble())
          << at << balloon.ToString() << " over " << button.ToString();
      const double tailMiddle = tail[0].AsDouble() + tail[2].AsDouble() / 2;
      EXPECT_GT(tailMiddle, button[0].AsDouble()) << at << tail.ToString();
      EXPECT_LT(tailMiddle, button[0].AsDouble() + button[2].AsDouble()) << at << tail.ToString();
      EXPECT_LE(balloon[0].AsDouble() + balloon[2].AsDouble(), std::stod(size))
          << at << "off the screen";
      lines[language] = anna.Where("MetaGamesButton/LockedBalloon/Balloon/Message")[3].AsDouble();
    }
    EXPECT_EQ(lines["it"], lines["en"]) << size << ": the Italian's message is taller";
  }
}

// A sentence's toast over home, as a full disk's, never stands over the top bar's name and
// balances; where home leaves it room, as on a tablet and a tall phone, it covers none of home's
// buttons and words either.
TEST(HomeLayout, ASentencesToastCoversNeitherTheTopBarNorHomesButtons) {
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    for (const char* language : {"en", "it"}) {
      SCOPED_TRACE(Format("{0} {1}", size, language));
      Player anna({.language = language, .size = size});
      anna.StartAtHome();
      anna.Tap("Settings");
      anna.Step(1);
      // A folder in the way of the draft makes every write of the preferences fail, as a full disk.
      const std::string draft = JoinPath(anna.ProfileFolder(), "preferences.json.tmp");
      anna.Expect("preferences.json");
      CreateDirectories(draft);
      anna.Tap("Effects");
      anna.Back();
      anna.WaitFor("Play");
      anna.Step(2);
      ASSERT_TRUE(anna.Sees("Toast/Plate"));
      anna.Shot(Format("/tmp/tresk/build/home-toast-{0}-{1}.png", size, language));
      const Json toast = anna.Where("Toast/Plate");
      const Json bar = anna.Where("TopBar");
      EXPECT_GE(toast[1].AsDouble(), bar[1].AsDouble() + bar[3].AsDouble())
          << "the toast at " << toast.ToString() << ", the bar at " << bar.ToString();
      // A small phone's home leaves no height clear of its buttons.
      const bool roomy = size != std::string("450x800");
      const Json screen = anna.Screen();
      for (const Json& text : screen["texts"].Items()) {
        if (!roomy) break;
        if (text["path"].AsString().find("Toast/Plate/") != std::string::npos) continue;
        EXPECT_FALSE(Overlap(toast, text["lines"]))
            << "\"" << text["text"].AsString() << "\" at " << text["lines"].ToString()
            << ", the toast at " << toast.ToString();
      }
      for (const Json& button : screen["tappable"].Items()) {
        if (!roomy) break;
        EXPECT_FALSE(Overlap(toast, button["rect"]))
            << button["path"].AsString() << " at " << button["rect"].ToString() << ", the toast at "
            << toast.ToString();
      }
      DeleteDirectory(draft);
      anna.Quit();
    }
  }
}

}  // namespace
// A button of home tapped as home comes back from another screen, while it is still coming in,
// opens its screen once home is in: the navigator refuses an open while one runs, and the tap did
// nothing. Both sides of the player's bar, home's own and the events' buttons.
TEST(HomeButtons, EachTappedAsHomeComesBackOpensItsScreenOnceHomeIsIn) {
  TemporaryDirectory config;
  Player anna({.ticketedEvents = true});
  WriteUnlockAt(config.Path(), "matchNum_seasonpass", 0);
  StartAtAMondaysHome(anna, config, "usual");
  const auto onlyHome = [&] {
    const Json panels = anna.Screen()["panels"];
    return panels.Items().Count() == 1 && panels[0].AsString() == "New Home";
  };
  struct Case {
    const char* button;
    const char* screen;
  };
  constexpr Case kCases[] = {
      {"PlayerBar/Balances/Place/Content/Coins", "Store"},
      {"PlayerBar/Balances/Place/Content/Tokens", "Store"},
      {"PlayerBar/PlayerBadge/Place/Content", "NewProfile"},
      {"Left/StoreButton", "Store"},
      {"Left/SpecialEvents", "SpecialEventsUIProxy"},
      {"Corner/PiggyHome", "PiggyBankPopup"},
      {"SpecialOffer/SpecialOfferButton/Open", "DovOzozOfferProxy"},
      {"SeasonPassHome/SeasonPass", "SeasonPassPanel"},
      // The siege's club is in no division of the siege: its screen that says so.
      {"SpecialEvents/medievalWar", "MedievalWarVisibilityPanel"},
  };
  for (const auto& [button, screen] : kCases) {
    anna.Tap("Settings");
    anna.WaitFor("SettingsPanel");
    anna.Back();
    anna.WaitFor("New Home");
    anna.Tap(button);
    EXPECT_TRUE(anna.SeesWithin(screen, 5)) << button << " tapped as home came back";
    anna.Step(1);
    for (int i = 0; i < 4 && !onlyHome(); ++i) {
      anna.Back();
      anna.Step(1);
    }
    ASSERT_TRUE(onlyHome()) << "back from " << screen;
  }
}

}  // namespace tresk
