#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <iostream>

#include "journeys/first_run_journeys.h"
#include "journeys/rough_play.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "support/journey/first_run.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// The driver's clock starts on this day at noon.
std::string Day(int day) { return Format("2025-01-{0:00}T12:00:00Z", day); }

Json Window(int from, int to) { return Json::Object({{"start", Day(from)}, {"end", Day(to)}}); }

Json Prize(int coins, int tokens) {
  Json currencies = Json::Array().Add(Json::Object({{"type", "Coins"}, {"value", coins}}));
  if (tokens > 0) currencies.Add(Json::Object({{"type", "Tokens"}, {"value", tokens}}));
  return Json::Object({{"currencies", currencies}});
}

/// A phase of the carnival: joined from `join` to `play`, played from `play` to `end`.
Json Phase(int n, int join, int play, int end) {
  return Json::Object({{"_id", Format("carnevale_{0}", n)},
                       {"masterEvent", "carnevale"},
                       {"assets", "carnevale"},
                       {"joinWindow", Window(join, end)},
                       {"playWindow", Window(play, end)},
                       {"tables", Json::Array().Add("Table_1")},
                       {"maxMatches", 10},
                       {"prizes", Json::Array().Add(Prize(5000, 50)).Add(Prize(2500, 0))},
                       {"joinedCount", 300 * n}});
}

/// Three phases on the 15th: the first ended with the player second, the second running and
/// joined, the third still to come.
std::string Carnival() {
  Json first = Phase(1, 6, 9, 12);
  first.Set("isJoined", true);
  first.Set("canRedeem", true);
  first.Set(
      "userData",
      Json::Object({{"rank", 2}, {"score", 820}, {"played", 10}, {"prizes", Prize(2500, 0)}}));
  Json second = Phase(2, 11, 14, 17);
  second.Set("isJoined", true);
  second.Set("canPlay", true);
  Json third = Phase(3, 14, 18, 21);
  third.Set("canJoin", true);
  const Json board = Json::Object(
      {{"top", Json::Array().Add(Json::Object({{"userId", "ME"}, {"rank", 2}, {"score", 820}}))}});
  return Json::Object({{"events", Json::Array().Add(first).Add(second).Add(third)},
                       {"leaderboards", Json::Object({{"carnevale_1", board}})}})
      .ToString();
}

/// Whether the player finds that row of the ranking, dragging it up as far as need be: the round's
/// ladder, above it, leaves it a few rows' room.
bool FindsInTheRanking(Player& player, const std::string& name) {
  for (int drag = 0; drag < 12; ++drag) {
    if (player.Sees(name)) return true;
    player.Drag("Leaderboard", 0, 120);
    player.Step(0.5);
  }
  return player.Sees(name);
}

TEST(TicketedEvents, APhasesPrizeWaitsAtHomeAndItsCollectionShowsThatPhaseThenTheRunningOnesPlay) {
  Player anna;
  anna.StartAtHome();
  anna.Do("special-events " + Carnival());
  // The next visit of home offers the first phase's prize.
  anna.Do("open Store");
  anna.Back();
  anna.WaitFor("SpecialEventsCongratsProxy");
  anna.Shot("/tmp/ticketed_congrats.png");
  EXPECT_EQ(anna.Text("SpecialEventsCongratsProxy/Winner/Position"), "2");
  anna.Tap("Redeem");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitUntilGone("SpecialEventsCongratsProxy");
  anna.Step(1);
  EXPECT_EQ(anna.Text("PhaseStatus/Label"), "PHASE 1") << "the phase of the prize, once";
  EXPECT_TRUE(anna.Sees("State/MyPosition"));
  anna.Shot("/tmp/ticketed_phase1.png");
  anna.Tap("Phase2");
  anna.Step(1);
  EXPECT_EQ(anna.Text("PhaseStatus/Label"), "PHASE 2");
  anna.Tap("State/Play");
  anna.WaitFor("Table_1");
}

// The week's event on the game's own server: offered at home, joined, played at its table, ranked,
// and its place collected once its play is over.
TEST(TicketedEvents, TheWeeksEventIsJoinedAtHomePlayedAtItsTableAndItsPlaceCollected) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  anna.StartAtHome();  // a Wednesday: the week's event takes entries and is played
  anna.WaitFor("SpecialEventsJoinProxy");
  anna.Shot("/tmp/ticketed_join.png");
  EXPECT_TRUE(anna.Sees("SpecialEventsJoinProxy/Picture")) << "the event's own picture";
  anna.Tap("SpecialEventsJoinProxy/Join");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitFor("State/Play");
  anna.Tap("State/Play");
  anna.PlayMatch("Table_SE");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  // The chooser comes back to the event's table, not to the locked room whose felt it shares.
  const Json played = anna.Where("Table_SE/Card");
  EXPECT_NEAR(played[0].AsDouble() + played[2].AsDouble() / 2, 360, 4) << played.ToString();
  anna.Back();  // from the chooser, to the event's screen
  anna.WaitFor("Recap/Rank");
  EXPECT_EQ(anna.Text("Recap/Rank"), "1") << "a match played ranks the only player first";
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Milestones")) << "the round's ladder";
  anna.Shot("/tmp/ticketed_ranked.png");
  anna.Back();
  anna.WaitFor("specialEvent");
  anna.Tap("specialEvent");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");
  // In the chooser its table shares a room's felt, and is not taken for that room.
  anna.Do("centre Table_SE");
  EXPECT_EQ(anna.Text("Table_SE/Card/Name"), "Special event");
  anna.Back();
  anna.WaitUntilGone("ChooseTablePanel");
  const int64_t coins = anna.Balance();

  // Saturday: played no more, and the first place waits at home.
  anna.Skip(TimeSpan::FromDays(3));
  anna.Kill();
  anna.StartAtHome();
  // The weekend's climb asks first; the next visit of home offers the place.
  anna.WaitFor("AYCWJoinPopUp/Close");
  anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.Do("open Store");
  anna.Back();
  anna.WaitFor("SpecialEventsCongratsProxy");
  EXPECT_EQ(anna.Text("SpecialEventsCongratsProxy/Winner/Position"), "1");
  anna.Shot("/tmp/ticketed_collect.png");
  anna.Tap("SpecialEventsCongratsProxy/Redeem");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");
  EXPECT_TRUE(anna.WaitForBalance(coins + 5000)) << anna.Balance();
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SpecialEventsCongratsProxy")) << "collected once";
  EXPECT_EQ(anna.Balance(), coins + 5000);
}

// Anna last chose the four-player tables; the week's event is played at a two-player table, and
// its Play opens the chooser on it, not on an empty row of the mode she left.
TEST(TicketedEvents, ItsPlayOpensTheChooserOnItsTableWhateverTheModeLeftLast) {
  Player anna({.ticketedEvents = true});
  anna.StartAtHome();
  anna.WaitFor("SpecialEventsJoinProxy");
  anna.Tap("SpecialEventsJoinProxy/Join");
  anna.WaitFor("State/Play");
  anna.Step(1);
  anna.Tap("State/Play");
  anna.WaitFor("Table_SE/Card");
  anna.Tap("Mode/Treskone");
  anna.WaitUntilGone("Table_SE/Card");
  anna.Back();
  anna.WaitFor("State/Play");
  anna.Step(1);
  anna.Tap("State/Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Table_SE/Card"));
  EXPECT_FALSE(anna.Sees("NoTable"));
}

// The week's event played and ranked, the device's clock goes around the end of its play, the game
// started again at each stop: an hour before it, a week on, a day back, an hour after it, a day
// back into the play and a week on. The place is paid once, and no stop pays it again: not
// collected before the week's end, it is paid as the event closes, a week on.
TEST(TicketedEvents, AClockThatGoesAWeekOnAndADayBackPaysThePlaceOnce) {
  Player anna({.ticketedEvents = true, .quickBots = true});
  anna.StartAtHome();
  anna.WaitFor("SpecialEventsJoinProxy");
  anna.Tap("SpecialEventsJoinProxy/Join");
  anna.WaitFor("State/Play");
  anna.Tap("State/Play");
  anna.PlayMatch("Table_SE");
  anna.WaitFor("ChooseTablePanel");
  const auto call = [&](const std::string& id) {
    return Json::Parse(anna.Do("call " + id + " {}")["answer"].AsString());
  };
  const Json events = call("SE_GetEvents")["events"];
  std::string ends;
  for (const Json& event : events.Items()) {
    if (event["isJoined"].BoolOr(false)) ends = event["playWindow"]["end"].AsString();
  }
  ASSERT_FALSE(ends.empty()) << events.ToString();
  const auto coins = [&] { return call("OpenApp")["user"]["coins"].IntOr(0); };
  const int64_t before = coins();
  int64_t held = before;
  const std::string paid = AroundTheRoundsEnd(anna, DateTime::Parse(ends).ToUniversalTime(), [&] {
    // Home's other popups first; a visit of home after them offers a place to collect.
    bool visited = false;
    for (int tries = 0; tries < 8; ++tries) {
      if (anna.Sees("SpecialEventsCongratsProxy/Redeem")) {
        anna.Tap("SpecialEventsCongratsProxy/Redeem");
        anna.WaitFor("SpecialEventsUIProxy");
        anna.Back();
        anna.WaitUntilGone("SpecialEventsUIProxy");
        break;
      }
      if (!TowardHomesPopups(anna, visited)) break;
      anna.Step(2);
    }
    const int64_t now = coins();
    return std::exchange(held, now) != now;
  });
  EXPECT_EQ(paid, " at 167h;");
  EXPECT_EQ(coins() - before, 5000) << "the first place";
}

// A Friday evening, the weekend's climb asks first at home, and the week's event would ask at the
// next visit; the game stays open in the chooser past the close of the event's entries: back at
// home, no invitation to join what takes no more entries, nor its table in the chooser.
TEST(TicketedEvents, NoInvitationNorTableToJoinOnceTheEntriesClosedWhileTheGameWasOpen) {
  Player anna({.ticketedEvents = true});
  anna.Start();
  anna.Skip(TimeSpan::FromHours(2 * 24 + 8));  // from Wednesday noon to Friday 20:00
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("AYCWJoinPopUp/Close");
  anna.Tap("AYCWJoinPopUp/Close");
  anna.WaitUntilGone("AYCWJoinPopUp");
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  const Json event = Json::Parse(anna.Do("call SE_GetEvents {}")["answer"].AsString())["events"][0];
  ASSERT_TRUE(event["canJoin"].BoolOr(false)) << event.ToString();
  const DateTime closes = DateTime::Parse(event["joinWindow"]["end"].AsString());
  anna.Do("clock " + (closes.ToUniversalTime() + TimeSpan::FromHours(1)).ToString("O"));
  anna.Back();
  anna.WaitUntilGone("ChooseTablePanel");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SpecialEventsJoinProxy")) << "entries closed at " << closes.ToString("O");
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("Table_SE")) << "nor its table in the chooser";
}

/// Where the chooser's row stands: the table at the middle of the screen, by its card.
std::string CentredTable(Player& player, std::initializer_list<const char*> tables) {
  for (const char* table : tables) {
    if (!player.Sees(table)) continue;
    const Json card = player.Where(table);
    const double middle = card[0].AsDouble() + card[2].AsDouble() / 2;
    if (middle > 300 && middle < 420) return table;
  }
  return {};
}

/// Starts `server` again with the week's event taking entries, and each of `more` (a file's name,
/// then its content) among its configuration.
void ServeTheWeeksEvent(ServerProcess& server,
                        std::initializer_list<std::pair<std::string, std::string_view>> more = {}) {
  server.Kill();
  server.WriteConfig(kTicketedEventsFile, TicketedEventsSchedule(true));
  for (const auto& [file, content] : more) server.WriteConfig(file, content);
  server.Start();
}

/// Starts the player's game at home and closes the week's event's invitation there.
void PastTheInvitation(Player& player) {
  player.StartAtHome();
  player.WaitFor("SpecialEventsJoinProxy/Close");
  player.Tap("SpecialEventsJoinProxy/Close");
  player.WaitUntilGone("SpecialEventsJoinProxy");
}

/// Past the invitation, on to the event's screen from home's button, its Join in sight.
void ToTheEventsJoin(Player& player) {
  PastTheInvitation(player);
  player.Tap("specialEvent");
  player.WaitFor("State/Join");
  player.Step(1);
}

/// Starts the player's game at home, on a Wednesday, when the week's event takes entries and is
/// played, and joins it from its invitation there, on to its screen.
void JoinFromHome(Player& player) {
  player.StartAtHome();
  player.WaitFor("SpecialEventsJoinProxy/Join");
  player.Tap("SpecialEventsJoinProxy/Join");
  player.WaitFor("State/Play");
}

// A newcomer whose events are open from the first level meets the week's event in the chooser,
// whose walk speaks of the tables to play: it stands on the newcomer's table, and ends there.
TEST(TicketedEvents, ANewcomersChooserWalkStandsOnTheTablesItSpeaksOf) {
  ServerProcess server;
  // The road whose chooser has a walk; every feature is open, as in the other journeys.
  ServeTheWeeksEvent(server, {{"first_run_off.json", R"({"type": "ftueConfig", "tags": ["startup"],
      "content": {"enabled": false, "joinVersion": "1.0.0", "ftueMode": "ftue_2023"}})"}});
  Player anna({.server = server.Address()});
  anna.StartAtHome();  // a Wednesday: the week's event takes entries
  anna.Step(5);
  anna.Shot("/tmp/ticketed_newcomer_home.png");
  anna.Tap("FTUE_Popup/Screen/Card/Body/Welcome/Balloon");
  anna.WaitFor("Ftue2023Tutorial/Balloon1/Words");
  anna.Step(2);
  anna.Shot("/tmp/ticketed_newcomer_chooser.png");
  const std::initializer_list<const char*> tables = {"Table_0", "Table_1", "Table_SE"};
  const std::string first = CentredTable(anna, tables);
  EXPECT_NE(first, "Table_SE") << "the walk speaks of the tables to play";
  EXPECT_NE(first, "");
  first_run_journeys::WalkThroughTheChoosersBalloons(anna);
  anna.Step(2);
  EXPECT_EQ(CentredTable(anna, tables), first) << "the walk ends where it began";
  anna.Do("centre Table_SE");  // the event's table stays in the row
  anna.Step(1);
  EXPECT_EQ(CentredTable(anna, tables), "Table_SE");
}

// Three mates join the week's event one after another, each from the invitation at home, and
// come back to its screen before any of them has played: each reads the three of them joined, and
// finds the three in its ranking, itself among them with no place yet.
TEST(TicketedEvents, MatesWhoJoinedOneAfterAnotherReadTheSameCountAndSeeEachOther) {
  ServerProcess server;
  ServeTheWeeksEvent(server);
  Player anna({.server = server.Address()});
  Player bruno({.server = server.Address(), .with = &anna});
  Player carla({.server = server.Address(), .with = &anna});
  int joined = 0;
  for (Player* mate : {&anna, &bruno, &carla}) {
    JoinFromHome(*mate);
    mate->Step(1);
    EXPECT_EQ(mate->Text("Info/Participants"), ToText(++joined));
    mate->Back();
    mate->WaitUntilGone("SpecialEventsUIProxy");
  }
  for (Player* mate : {&anna, &bruno, &carla}) {
    mate->Tap("specialEvent");
    mate->WaitFor("SpecialEventsUIProxy");
    mate->WaitFor("State/Play");
    mate->Step(2);
    EXPECT_EQ(mate->Text("Info/Participants"), "3");
    for (int row = 0; row < 3; ++row) {
      EXPECT_TRUE(FindsInTheRanking(*mate, Format("Leaderboard/Content/{0:D9}/Main/Player", row)))
          << "row " << row;
    }
    EXPECT_FALSE(mate->Sees("Leaderboard/Content/000000003"));
    EXPECT_EQ(mate->Text("Recap/Rank"), "-");
    mate->Back();
    mate->WaitUntilGone("SpecialEventsUIProxy");
  }
}

// The invitation counts those who joined since the game read the week's event: Bea read it with
// nobody in, Anna joins, and Bea's invitation, opened again, counts her.
TEST(TicketedEvents, TheInvitationCountsThoseWhoJoinedSinceTheGameReadTheEvent) {
  ServerProcess server;
  ServeTheWeeksEvent(server);
  Player anna({.server = server.Address()});
  Player bea({.server = server.Address(), .with = &anna});
  bea.StartAtHome();
  bea.WaitFor("SpecialEventsJoinProxy/Close");
  bea.Step(1);
  EXPECT_EQ(bea.Text("SpecialEventsJoinProxy/Players/Count"), "0");
  bea.Tap("SpecialEventsJoinProxy/Close");
  bea.WaitUntilGone("SpecialEventsJoinProxy");
  JoinFromHome(anna);
  bea.Do("open SpecialEventsJoinProxy");
  bea.WaitFor("SpecialEventsJoinProxy/Players/Count");
  bea.Step(1);
  EXPECT_EQ(bea.Text("SpecialEventsJoinProxy/Players/Count"), "1");
}

// Anna joins the week's event after eleven others, and nobody has played yet: beyond the first
// ten, she still finds her own row, after the gap, and her recap with no place.
TEST(TicketedEvents, AnEntrantWithNoPlaceBeyondTheFirstTenFindsHerRowAndHerRecap) {
  ServerProcess server;
  ServeTheWeeksEvent(server);
  Player anna({.server = server.Address()});
  JoinFromHome(anna);
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");
  // Eleven who joined an hour before her.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(server.DatabaseFile().c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  for (int other = 1; other <= 11; ++other) {
    const std::string sql = Format(
        "INSERT INTO accounts VALUES('early{0}', 'early{0}', 'Early {0}', '', 'en', '', '', 0);"
        "INSERT INTO special_event_entries SELECT 'early{0}', instance_id,"
        " joined_at - 36000000000 + {0}, 0, 0, 0 FROM special_event_entries"
        " WHERE user_id NOT LIKE 'early%'",
        other);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  anna.Tap("specialEvent");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitFor("State/Play");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Info/Participants"), "12");
  EXPECT_TRUE(FindsInTheRanking(anna, Format("Leaderboard/Content/{0:D9}/Dots", 10)));
  EXPECT_TRUE(FindsInTheRanking(anna, Format("Leaderboard/Content/{0:D9}/Main/Highlight", 11)));
  EXPECT_EQ(anna.Text("Recap/Rank"), "-");
}

// A notification leads to the event's screen while no event is on: home stays, and leads on.
TEST(TicketedEvents, ALinkToTheEventsScreenWithNoEventLeavesHomeAsItWas) {
  Player anna;
  anna.StartAtHome();
  anna.Step(1);
  anna.Expect("cannot create special events panel for proxy SpecialEventsUIProxy");
  anna.Do(R"(push {"link": "panelID=SpecialEventsUIProxy"})");
  anna.Step(3);
  EXPECT_EQ(anna.Screen()["panels"].ToString(), R"(["New Home"])");
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
}

// The ladder's slider on the event's screen listens for the screen's arrival, and fills.
TEST(TicketedEvents, TheLaddersSliderFillsWhenTheScreenArrives) {
  Player anna({.ticketedEvents = true});
  PastTheInvitation(anna);
  anna.Do(R"(milestones {"ladder": [{"target": 10, "prizes": [{"type": "Coins", "value": 500}]}, )"
          R"({"target": 20, "prizes": [{"type": "Tokens", "value": 5}]}], "progress": 15})");
  anna.WaitFor("Milestones/Slider/Top/Progress");
  EXPECT_EQ(anna.Text("Milestones/Slider/Top/Progress"), "15");
  anna.Shot("/tmp/ticketed_ladder.png");
}

// A second tap on the invitation's Join while the first is being answered, or while the event's
// screen opens after it, joins no second time.
TEST(TicketedEvents, TheInvitationsJoinTappedAgainWhileItOpensTheScreenJoinsOnce) {
  Player anna({.ticketedEvents = true});
  anna.StartAtHome();
  anna.WaitFor("SpecialEventsJoinProxy/Join");
  anna.Step(1);
  anna.Tap("SpecialEventsJoinProxy/Join");
  int tapped = 0;
  for (int frame = 0; frame < 40; ++frame) {
    if (anna.Try("tap-now SpecialEventsJoinProxy/Join")["ok"].AsBool()) ++tapped;
    anna.Do("frame");
  }
  anna.WaitFor("State/Play");
  EXPECT_EQ(tapped, 0);
  EXPECT_EQ(anna.Text("Info/Participants"), "1");
}

// The invitation closed, the event is joined from its screen, whose Join is tapped again while the
// join is on its way: the event is joined once, with no second join that the server refuses.
TEST(TicketedEvents, TheScreensJoinTappedAgainWhileItsJoinIsOnItsWayJoinsOnce) {
  Player anna({.ticketedEvents = true});
  ToTheEventsJoin(anna);
  anna.Do("stall SE_JoinEvent 1");
  anna.Tap("State/Join");
  anna.Shot("/tmp/tresk/build/ticketed_join_on_its_way.png");
  EXPECT_FALSE(anna.Sees("LoadingScreen/Spinner")) << "the screen shows its own spinner alone";
  EXPECT_TRUE(anna.Sees("Body/Spinner"));
  int tapped = 0;
  for (int frame = 0; frame < 20; ++frame) {
    if (anna.Try("tap-now State/Join")["ok"].AsBool()) ++tapped;
    anna.Do("frame");
  }
  anna.Do("heal");
  anna.WaitFor("State/Play");
  anna.Step(2);
  anna.Shot("/tmp/tresk/build/ticketed_joined_from_its_screen.png");
  EXPECT_EQ(tapped, 0) << "the Join takes no tap while its join is on its way";
  EXPECT_EQ(anna.Text("Info/Participants"), "1");
}

// The event joined from its screen, the join's answer lost on its way back: the screen reads the
// event again and shows it joined, with no Join left in reach, which the server would refuse as
// the event is joined already.
TEST(TicketedEvents, TheScreensJoinWhoseAnswerIsLostShowsTheEventJoined) {
  Player anna({.ticketedEvents = true});
  ToTheEventsJoin(anna);
  // The call's own failure, as the network's layer logs it.
  anna.Expect("while calling Api");
  anna.Expect("Request timeout");
  anna.Do("lose SE_JoinEvent 1");
  anna.Tap("State/Join");
  // The lost answer fails once its time is out.
  EXPECT_TRUE(anna.SeesWithin("State/Play", 60)) << "the event shown joined";
  anna.Step(1);
  EXPECT_FALSE(anna.CanTap("State/Join"));
  EXPECT_EQ(anna.Text("Info/Participants"), "1");
  anna.Shot("/tmp/tresk/build/ticketed_join_answer_lost.png");
}

// Home left open while the clock goes on into the next week: the event's button leads to that
// week's event, and not to the last one, which the server no longer knows.
TEST(TicketedEvents, HomeLeftOpenIntoTheNextWeekLeadsToThatWeeksEvent) {
  Player anna({.ticketedEvents = true});
  PastTheInvitation(anna);  // a Wednesday: the week's event takes entries
  LeaveTheGameOpenForAWeek(anna);
  anna.Step(3);
  anna.Tap("specialEvent");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.Step(3);
  const Json next = Json::Parse(anna.Do("call SE_GetEvents {}")["answer"].AsString())["events"][0];
  EXPECT_EQ(next["_id"].AsString(), "ferragosto_20250120");
  // The screen's ladder is the new week's, read afresh.
  anna.WaitFor("Milestones/Slider/Top/Progress");
  EXPECT_EQ(anna.Text("Milestones/Slider/Top/Progress"), "0");
  anna.Shot("/tmp/tresk/build/ticketed_next_week.png");
}

// The event's screen left open across the week's turn: a few seconds after midnight it shows the
// new week's event, its dates, its entry and its ladder, and not the ended one's.
TEST(TicketedEvents, ItsScreenLeftOpenIntoTheNextWeekShowsThatWeeksEvent) {
  Player anna({.ticketedEvents = true});
  JoinFromHome(anna);  // Wednesday 15 January
  // The week's ladder completed, on its prizes' sheet.
  anna.WaitFor("Milestones/Progress");
  anna.Tap("Milestones/Open");
  anna.Step(1.5);
  anna.Tap("MilestonePrizes/Sheet/Complete");
  anna.Tap("Accept");
  anna.Step(4);
  anna.Tap("MilestonePrizes/Sheet/Header/Close");
  anna.Step(1);
  ASSERT_EQ(anna.Text("Milestones/Progress"), "10");
  const std::string ended = anna.Text("Dates");
  anna.Do("clock 2025-01-19T23:59:50.0000000Z");
  anna.Step(3);
  EXPECT_EQ(anna.Text("Dates"), ended) << "Sunday: the week's own event still";
  anna.Step(12);
  anna.Shot("/tmp/tresk/build/ticketed_left_open_next_week.png");
  EXPECT_NE(anna.Text("Dates"), ended) << "Monday: the new week's dates";
  EXPECT_THAT(anna.Text("Dates"), testing::HasSubstr("20/01"));
  EXPECT_TRUE(anna.Sees("State/Join")) << "the new week's event takes entries";
  EXPECT_EQ(anna.Text("Info/Participants"), "0");
  EXPECT_EQ(anna.Text("Milestones/Progress"), "0") << "the new week's ladder, from its start";
}

// Home left open for longer than the weeks that the start listed: the events' button still leads
// to the event of the week, and not to the last one handed over, which the server no longer knows,
// and the week's event has its own button again, as the list of events was read again.
TEST(TicketedEvents, HomeLeftOpenForWeeksLeadsToTheEventOfTheWeek) {
  Player anna({.ticketedEvents = true});
  PastTheInvitation(anna);
  // The list's first reading again fails; the next, a minute later, does not.
  anna.Do("fail UnifiedSpecialEvents_Get 1");
  anna.Expect("RpcAsync(UnifiedSpecialEvents_Get)");
  anna.Expect("Cannot connect to destination host");
  for (int week = 0; week < 3; ++week) {
    LeaveTheGameOpenForAWeek(anna);
  }
  anna.Skip(TimeSpan::FromMinutes(1));
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("specialEvent"));
  anna.Tap("SpecialEvents");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitFor("State/Join");
  EXPECT_EQ(anna.Text("Info/Participants"), "0");
}

// The adventure's season starts while the game is open, after its start decided it off: the
// event's screen shows no ladder, as the one served now is the season's, which the event's matches
// never move; and the events' button at home still leads to the event's screen, as the adventure
// waits for the next run.
TEST(TicketedEvents, ASeasonThatStartsWhileTheGameIsOpenLeavesTheEventsButtonToTheEvent) {
  Player anna({.ticketedEvents = true, .adventure = true});
  PastTheInvitation(anna);  // the adventure's week off
  LeaveTheGameOpenForAWeek(anna);
  anna.Tap("specialEvent");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.WaitFor("State/Join");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("Milestones")) << "not the season's ladder, nor its completion for sale";
  anna.Shot("/tmp/tresk/build/ticketed_season_ladder.png");
  anna.Back();
  anna.WaitUntilGone("SpecialEventsUIProxy");
  ComeHome(anna);
  anna.Tap("SpecialEvents");
  anna.WaitFor("SpecialEventsUIProxy");
  anna.Step(2);
}

// A Saturday of the week's event, its matches over: its screen still shows its ladder with the
// offer of its completion, which is bought and climbs the ladder to its end; its sheet's collected
// prizes say that there are none, until there are.
TEST(TicketedEvents, ItsLaddersCompletionIsSoldForAsLongAsItsScreenShowsTheLadder) {
  Player anna({.ticketedEvents = true});
  JoinFromHome(anna);  // Wednesday 15 January
  anna.Do("clock 2025-01-18T12:00:00Z");
  anna.Kill();
  anna.StartAtHome();
  for (int wait = 0; wait < 4; ++wait) {  // home's two questions, in either order
    anna.Step(2);
    for (const char* close : {"Decline", "AYCWJoinPopUp/Close"}) {
      if (anna.CanTap(close)) anna.Tap(close);
    }
  }
  anna.Tap("specialEvent");
  anna.WaitFor("State/Closed");
  anna.WaitFor("Milestones/Progress");
  EXPECT_EQ(anna.Text("Milestones/Progress"), "0");
  anna.Tap("Milestones/Open");
  anna.Step(1.5);
  anna.Shot("/tmp/tresk/build/ticketed_weekend_sheet.png");
  EXPECT_TRUE(anna.Sees("Sheet/Summary/None")) << "nothing collected yet";
  anna.Tap("MilestonePrizes/Sheet/Complete");
  anna.WaitFor("Accept");
  anna.Tap("Accept");
  anna.Step(4);
  anna.Shot("/tmp/tresk/build/ticketed_weekend_completion.png");
  EXPECT_FALSE(anna.Sees("Toast") && anna.Text("Toast") == "PURCHASE FAILED");
  EXPECT_FALSE(anna.Sees("Sheet/Summary/None")) << "every prize collected";
  anna.Tap("MilestonePrizes/Sheet/Header/Close");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Milestones/Progress"), "10");
}

}  // namespace
}  // namespace tresk
