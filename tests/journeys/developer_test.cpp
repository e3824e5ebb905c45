/*
 * Drives the game's developer tools, its quick gifts, language choice, instant match end, bug
 * reports and debug windows, and checks what the screen, the server and the bug tracker then show.
 * Each test makes its own server first and then a player given that server's address, so no
 * account carries over from one test to the next. A player has to be in the game before being made
 * a developer, and the game is started again afterwards for the tools to show. What should outlast
 * a session is checked by killing the game and starting it again. An error that a step will cause
 * is announced with Expect before that step is taken.
 */
#include <regex>
#include <set>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

// The game is started on both sides of MakeDeveloper: first so that there is a player to promote,
// then so that the test goes on in a session which began with that player already a developer. It
// ends at home, where callers read balances or open the developer page.
void StartAsDeveloper(ServerProcess& server, Player& player) {
  player.StartAtHome();
  MakeDeveloper(server, player);
  player.StartAtHome();
}

// This goes by Start and not by StartAsDeveloper, so that the tutorial's question is still
// unanswered when the player becomes a developer. The second start comes back to that question,
// and refusing it leads straight to the table, where the instant end's menu must not show.
TEST(DeveloperTools, ADevelopersFirstMatchIsPlayedAndNotOfferedAnInstantEnd) {
  ServerProcess server(ServerProcess::Time::Stepped, true);
  Player anna({.server = server.Address()});
  anna.Start();
  anna.Tap("Terms/Accept");
  anna.Tap("SystemDialog/Decline");
  anna.WaitFor("TutorialQuestion/Question/Refuse");
  MakeDeveloper(server, anna);
  anna.Start();
  anna.Tap("TutorialQuestion/Question/Refuse");
  anna.WaitFor("GameTablePanel");
  EXPECT_FALSE(anna.Sees("DeveloperInstantEndMatchMenu"));
}

// The page speaks the game's language, its switches and hints too.
TEST(DeveloperTools, TheDeveloperPageSpeaksItalian) {
  ServerProcess server;
  Player anna({.language = "it", .server = server.Address()});
  StartAsDeveloper(server, anna);
  OpenTheDeveloperPage(anna);
  // Drags the same way each time, so names have to be sought in the order in which the page
  // reaches them. It stops as soon as the name is in view, and after ten drags it returns without
  // a failure of its own, leaving a missing name to the step that follows.
  const auto scrollTo = [&](const std::string& name) {
    for (int drag = 0; drag < 10 && !anna.Sees(name); ++drag) {
      anna.Drag("Page", 0, 300);
      anna.Step(1);
    }
  };
  scrollTo("ToggleLogs");
  anna.Shot("/tmp/tresk/build/developer_page_it.png");
  // The switch may start in either state, so its label is read first and the tap must turn it into
  // the other one: "ATTIVA I LOG" becomes "DISATTIVA I LOG", and the reverse.
  const std::string shown = anna.Text("ToggleLogs");
  EXPECT_TRUE(shown == "DISATTIVA I LOG" || shown == "ATTIVA I LOG") << shown;
  anna.Tap("ToggleLogs");
  anna.Step(1);
  EXPECT_EQ(anna.Text("ToggleLogs"), shown == "ATTIVA I LOG" ? "DISATTIVA I LOG" : "ATTIVA I LOG");
  scrollTo("ClearData");
  anna.Tap("ClearData");
  anna.Step(1);
  scrollTo("HintText");
  EXPECT_EQ(anna.Text("HintText"), "ESCI DAL GIOCO");
  anna.Shot("/tmp/tresk/build/developer_page_it_hint.png");
}

/// What a page that is not open when the language changes shows on its next visit.
void ExpectInItsLanguage(Player& player, const std::string& button, const std::string& title,
                         const std::string& shown) {
  // Has to be called at home, where the button is, and ends at home again, so that calls can
  // follow one another.
  player.Tap(button);
  player.WaitFor(title);
  player.Step(1);
  EXPECT_EQ(player.Text(title), shown);
  player.Back();
  player.WaitFor("New Home");
  player.Step(1);
}

// The language picked on the developer page is that of every text at once, either way: the page's
// own, the banner beneath it, the player's name in the top bar, and the popcorn night's popup that
// was made in the language before; the pages visited next speak it too.
TEST(DeveloperTools, EveryTextFollowsTheLanguagePickedOnThePageAtOnce) {
  ServerProcess server;
  Player anna({.language = "it", .size = "450x800", .server = server.Address()});
  anna.StartAtHome();
  // Dropping every character that is not a digit leaves the number of a name such as "Giocatore
  // 123". The word before it changes with the language while the number must not, so the number is
  // taken now and joined to each language's word later.
  const std::string number = std::regex_replace(
      anna.Text("PlayerBar/PlayerBadge/Place/Content/Lines/PlayerName"), std::regex("\\D"), "");
  MakeDeveloper(server, anna);
  anna.Start();
  // The popups are switched on and the clock is set before the game goes home, because the offer
  // is awaited there as soon as home is reached.
  anna.Do("offer-popups on");
  anna.Do("clock 2027-01-20T18:00:00.0000000Z");
  anna.StartAtHome();
  anna.WaitFor("DovOzozOfferProxy");
  EXPECT_EQ(anna.Text("DovOzozOfferProxy/Validity"), "Valida fino al 28/02");
  anna.Back();
  anna.WaitUntilGone("DovOzozOfferProxy");
  // The texts that each place must show in one language. The name is also what the page's language
  // choice is given, and it goes into the screenshot's file name; the player field is only the
  // word in front of the player's number.
  struct Language {
    std::string name, current, banner, league, player, validity, friends, inbox;
  };
  // The game starts in Italian, so taking English first and Italian second makes each pass a real
  // change of language, once in each direction.
  const Language languages[] = {
      {"English", "Current: Novrise2020", "Advertisement · Tresk partners", "Wood (0)", "Player",
       "Valid until 28/02", "Friends", "Messages"},
      {"Italian", "Attuale: Novrise2020", "Pubblicità · Partner di Tresk", "Legno (0)", "Giocatore",
       "Valida fino al 28/02", "Amici", "Messaggi"}};
  for (const Language& language : languages) {
    SCOPED_TRACE(language.name);
    OpenTheDeveloperPage(anna);
    ChooseTheLanguage(anna, language.name);
    // These texts are read before the page is left, so they must have changed where they stand and
    // not merely on a new visit.
    ScrollTheDeveloperPageTo(anna, "CurrentBundle", false);
    EXPECT_EQ(anna.Text("CurrentBundle"), language.current);
    EXPECT_EQ(anna.Text("AdBanner/Banner/Label"), language.banner);
    anna.Shot(Format("/tmp/tresk/build/developer_language_{0}.png", language.name));
    ScrollTheDeveloperPageTo(anna, "CurrentLeague", false);
    EXPECT_EQ(anna.Text("CurrentLeague"), language.league);
    EXPECT_EQ(anna.Text("League/Window/Value"), language.league);
    // The first Back leaves the developer page and the second leaves the settings it was opened
    // from; home is reached only after both.
    anna.Back();
    anna.WaitUntilGone("DeveloperPanel");
    anna.Back();
    anna.WaitFor("New Home");
    anna.Step(1);
    EXPECT_EQ(anna.Text("PlayerBar/PlayerBadge/Place/Content/Lines/PlayerName"),
              language.player + " " + number);
    anna.Tap("SpecialOffer");
    anna.WaitFor("DovOzozOfferProxy");
    EXPECT_EQ(anna.Text("DovOzozOfferProxy/Validity"), language.validity);
    anna.Back();
    anna.WaitUntilGone("DovOzozOfferProxy");
    ExpectInItsLanguage(anna, "Friends", "FriendsPanel/Screen/TopBar/Title", language.friends);
    ExpectInItsLanguage(anna, "Inbox", "NotificationPanel/Screen/TopBar/Title", language.inbox);
  }
}

// Two players share one server. Anna's gifts must show on the page, at home and after a restart;
// Bruno, who is no developer, must neither find the page's button in his settings nor get the
// coins by calling the server directly.
TEST(DeveloperTools, ADeveloperCheatsFromSettingsAndAnOrdinaryPlayerCannot) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  MakeDeveloper(server, anna);

  anna.StartAtHome();
  // The starting point for each of her later balances, so it is read before the first gift. The
  // one tap on AddCoins must leave 1,000,000 more than this on the page, at home and after the
  // restart.
  const int64_t coins = anna.Balance();
  OpenTheDeveloperPage(anna);
  EXPECT_TRUE(anna.Sees("AddCoins/Icon"));
  EXPECT_TRUE(anna.Sees("AddTokens/Icon")) << "each quick gift shows what it adds";
  anna.Tap("AddCoins");
  anna.Step(1);
  EXPECT_TRUE(anna.WaitForBalance(coins + 1000000, 5)) << "the gift shows on the page's balances";
  EXPECT_TRUE(anna.Sees("DeveloperPanel/Screen/TopBar/Title")) << "beside its title";
  const std::string level = anna.Text("PlayerLevel");
  anna.Tap("AddLevels");
  anna.Step(3);
  EXPECT_EQ(anna.Text("PlayerLevel"), std::to_string(std::stoi(level) + 1))
      << "the page shows the level that a tap added";
  // The test video is loaded, shown to its end, and counted.
  anna.Drag("Page", 0, 2000);
  anna.Step(1);
  anna.Tap("WatchVideo");
  anna.Step(8);
  const std::string ads = anna.Do("sdk-calls ads")["calls"].ToString();
  EXPECT_NE(ads.find("ShowRewardedVideo FreePrize"), std::string::npos) << ads;
  EXPECT_NE(ads.find("Watched"), std::string::npos) << ads;
  // Undoes the long drag made to reach the video, because the fields used next are sought where
  // the page began.
  anna.Drag("Page", 0, -2000);
  anna.Step(1);
  // The page sets a player's field by its name and its value. This one, adsDisabled, is what the
  // missing banner is checked against after the restart below.
  anna.Tap("Fields/UserDataName");
  anna.Type("adsDisabled");
  anna.Tap("Fields/UserDataValue");
  anna.Type("true");
  anna.Tap("SetBool");
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("DeveloperPanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  EXPECT_EQ(anna.Balance(), coins + 1000000);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), coins + 1000000) << "as the server says";
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));
  anna.Kill();  // her part is over

  Player bruno({.server = server.Address(), .with = &anna});
  bruno.StartAtHome();
  const int64_t brunos = bruno.Balance();
  bruno.Tap("Settings");
  bruno.WaitFor("SettingsPanel");
  bruno.Step(1);
  EXPECT_FALSE(bruno.Sees("Developer"));
  // A hidden button tells nothing about the server, so the same gift is asked for by a direct
  // call, which must be refused. Both errors that the refusal logs are announced beforehand.
  bruno.Expect("RpcAsync(Developer_AddCurrency)");
  bruno.Expect("Only a developer may do that");
  EXPECT_FALSE(
      bruno.Try(R"(call Developer_AddCurrency {"id":"currency.coins","amount":1000000})")["ok"]
          .AsBool());
  // The balance is read in a new session, so that it comes from the server and not from what the
  // running game remembers.
  bruno.Kill();
  bruno.StartAtHome();
  EXPECT_EQ(bruno.Balance(), brunos);
}

TEST(DeveloperTools, ADeveloperEndsAMatchAtOnceOrPlaysIt) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  StartAsDeveloper(server, anna);
  const int64_t coins = anna.Balance();

  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Win");
  anna.WaitUntilGone("DeveloperInstantEndMatchMenu");
  anna.WaitUntilGone("JoinRoomSpinner");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  EXPECT_EQ(anna.Balance(), coins + 100) << "the stake of 100 and the pay of 200";
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,005")
      << "the piggy holds the match's share, 5 % of its stake, on the house's 2,000";

  // The end fails: nothing is paid, and no spinner stays.
  anna.Expect("EndMatch");
  anna.Expect("Cannot connect to destination host");
  // Only the match's end is made to fail. Its start still goes through and takes the stake, which
  // the balance below depends on.
  anna.Do("fail EndMatch");
  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Lose");
  anna.WaitUntilGone("JoinRoomSpinner");
  // Healed only after the spinner has gone, so that it is the failure that took the spinner away
  // and not a later success.
  anna.Do("heal");
  anna.Step(2);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  // The won match left coins + 100. This match took its stake of 100 and paid nothing, which
  // brings the balance back to coins.
  EXPECT_EQ(anna.Balance(), coins) << "the stake of the unfinished match is gone";

  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Play");
  anna.WaitFor("GameTablePanel");
}

// A developer's training table from the chooser, played from the instant end's menu, holds the
// chooser while its start is on its way as anyone's does: the back key, which went home and let
// the table open over whatever came next, leaves nothing.
TEST(DeveloperTools, ADevelopersTrainingTablePlayedFromTheMenuHoldsTheChooser) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  StartAsDeveloper(server, anna);
  // The start is stalled before the table is chosen, so it is still unanswered while the back key
  // is tried. The heal at the end lets it through, and only then is the table awaited.
  anna.Do("stall StartMatch 1");
  anna.Do("choose TableT_2");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Play");
  anna.WaitUntilGone("DeveloperInstantEndMatchMenu");
  anna.Step(1);
  EXPECT_FALSE(anna.CanTap("TopBar/Back"));
  anna.Back();
  anna.Step(1);
  // The last panel in the screen's list is taken as the one in front, and it must still be the
  // chooser after the back key.
  const Json panels = anna.Do("screen")["panels"];
  EXPECT_EQ(panels[panels.Count() - 1].AsString(), "ChooseTablePanel")
      << "left while the start was on its way";
  anna.Do("heal");
  anna.WaitFor("GameTablePanel");
}

// Turns the bug button on from the developer page and returns home, where the button must appear.
// Going by the settings leaves one more screen to close on the way back than opening the page
// directly does. Tests call this again after a restart, since they need the button switched on in
// the new session.
void ShowTheBugButton(Player& player, bool bySettings = true) {
  if (bySettings) {
    OpenTheDeveloperPage(player);
  } else {
    player.Do("open DeveloperPanel");
    player.WaitFor("DeveloperPanel");
    player.Step(1);
  }
  player.Tap("QaReporter");
  player.Back();
  player.WaitUntilGone("DeveloperPanel");
  if (bySettings) player.Back();
  player.WaitFor("New Home");
  player.WaitFor("QAButton");
}

/// The tracker's token, on both sides, and the ids of some of its custom fields.
class TrackerSettings {
 public:
  // Tests declare this object before the server and the player, so the environment is set by the
  // time those two are made. Objects are destroyed in reverse order, so it is also cleared only
  // after both are gone.
  TrackerSettings() {
    setenv("TRESK_QA_TRACKER_TOKEN", "1/2024:abcdef", 1);
    // Gives each field its id and, for a field that offers a choice, the id of each option. A
    // report filed with severity 3 must therefore reach the tracker as option 13 under field 1201.
    setenv("TRESK_QA_TRACKER_FIELDS",
           R"({"bugSeverity": {"gid": "1201", "options": {"1": "11", "3": "13", "5": "15"}},
               "appVersion": {"gid": "1202"}, "username": {"gid": "1203"},
               "environment": {"gid": "1204", "options": {"live": "21", "dev": "22", "n/a": "25"}}})",
           1);
  }
  // The variables belong to the whole test process, so they are removed here for the tests that
  // run after this one.
  ~TrackerSettings() {
    unsetenv("TRESK_QA_TRACKER_TOKEN");
    unsetenv("TRESK_QA_TRACKER_FIELDS");
  }
};

/// Fills the form and sends it.
void FileAReport(Player& player, const std::string& description) {
  player.Tap("QAButton");
  player.WaitFor("QAForm");
  player.Tap("ReportTitle");
  // The ampersand and the tags must arrive unchanged in the task's name, which is plain text,
  // whereas the same characters in a description are escaped in the task's HTML notes.
  player.Type("Cards & <b>kings</b>");
  player.Tap("ReportDescription");
  player.Type(description);
  player.Tap("Severity");
  player.Tap("SeverityList/3");
  player.Tap("SubmitReport");
  player.Step(1);
}

// Searches the dump of the whole screen, so it tells that the words are shown somewhere but not by
// which control.
bool Says(Player& player, const std::string& text) {
  return player.Screen().ToString().find(text) != std::string::npos;
}

TEST(DeveloperTools, TheBugButtonStaysWhereItWasLeftAndFilesAReport) {
  const TrackerSettings settings;
  ServerProcess server;
  Player anna({.server = server.Address()});
  StartAsDeveloper(server, anna);
  ShowTheBugButton(anna);
  anna.Drag("QAButton", -300, 200);
  anna.Step(1);
  // The place after the drag. Following a kill and a second switching on, the button must stand at
  // exactly this place, since the two are compared as text.
  const Json moved = anna.Where("QAButton");
  anna.Kill();
  anna.StartAtHome();
  // An error for the report to attach.
  OpenTheDeveloperPage(anna);
  anna.Drag("Page", 0, 2000);
  anna.Step(1);
  anna.Expect("Nobody caught InvalidOperationError: [DEVELOPER] This is a TEST exception");
  anna.Tap("RaiseException");
  anna.Drag("Page", 0, -2000);
  anna.Step(1);
  anna.Back();
  anna.WaitUntilGone("DeveloperPanel");
  anna.Back();
  anna.WaitFor("New Home");
  ShowTheBugButton(anna);
  EXPECT_EQ(anna.Where("QAButton").ToString(), moved.ToString()) << "where it was left";

  FileAReport(anna, "It froze & showed <b>");
  EXPECT_TRUE(Says(anna, "Data sent successfully!"));
  anna.Step(2);
  const Json tasks = anna.Do("tracker-tasks")["tasks"];
  ASSERT_EQ(tasks.Count(), 1);
  const Json& task = tasks[0];
  EXPECT_EQ(task["name"].AsString(), "Cards & <b>kings</b>");
  const std::string notes = task["html_notes"].AsString();
  EXPECT_NE(notes.find("It froze &amp; showed &lt;b&gt;"), std::string::npos) << notes;
  EXPECT_NE(notes.find("<b>Device screen size</b>\n16:9"), std::string::npos) << notes;
  const Json& fields = task["custom_fields"];
  EXPECT_EQ(fields["1201"].StringOr(""), "13") << "by their ids: " << fields.ToString();
  EXPECT_EQ(fields["1202"].StringOr(""), "1.0.0");
  // Each fallback is the very value that must not arrive, so a field that is missing fails just as
  // one filled with the placeholder does. For the environment, 25 is the option listed above for
  // "n/a".
  EXPECT_NE(fields["1203"].StringOr("N/D"), "N/D") << "the player's name";
  EXPECT_NE(fields["1204"].StringOr("25"), "25") << "the environment in use";
  // The errors come first, then the whole log.
  const Json& comments = task["comments"];
  ASSERT_EQ(comments.Count(), 2);
  EXPECT_NE(comments[0].AsString().find("TEST exception"), std::string::npos);
  EXPECT_EQ(comments[0].AsString().find("[Log]"), std::string::npos) << "errors alone";
  EXPECT_NE(comments[1].AsString().find("[Log]"), std::string::npos);
}

// Two failures with different outcomes. When the tracker cannot be reached, the report is kept and
// sent at the next start; when the tracker answers 400, the report itself was refused and is
// dropped. The tracker's count therefore reaches one and stays there to the end.
TEST(DeveloperTools, AReportWaitsForTheTrackerAcrossAKillAndOneItRefusesIsDropped) {
  const TrackerSettings settings;
  ServerProcess server;
  Player anna({.server = server.Address()});
  StartAsDeveloper(server, anna);
  ShowTheBugButton(anna);
  anna.Do("fail /api/1.0/tasks");
  anna.Expect("tasks failed|");
  FileAReport(anna, "Sent while the tracker is down");
  EXPECT_TRUE(Says(anna, "Data has not been sent, check internet connection."));
  anna.Kill();

  anna.StartAtHome();
  anna.Step(3);
  Json tasks = anna.Do("tracker-tasks")["tasks"];
  ASSERT_EQ(tasks.Count(), 1) << "sent at the next start";
  EXPECT_EQ(tasks[0]["name"].AsString(), "Cards & <b>kings</b>");
  EXPECT_GE(tasks[0]["comments"].Count(), 1) << "its comments after it";
  // Another start with nothing new filed: a report still kept after it was sent would reach the
  // tracker a second time here.
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_EQ(anna.Do("tracker-tasks")["tasks"].Count(), 1) << "and only once";

  ShowTheBugButton(anna);
  anna.Do("fail /api/1.0/tasks 1 400");
  anna.Expect("Request was broken and has been deleted");
  anna.Expect("tasks failed|");
  FileAReport(anna, "Refused by the tracker");
  EXPECT_TRUE(Says(anna,
                   "Request is broken and it has been deleted, check you have filled the form "
                   "correctly."));
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_EQ(anna.Do("tracker-tasks")["tasks"].Count(), 1) << "the refused one is gone";
}

// The notes must give both the resolution and the ratio it reduces to, so a window of 1000x1000
// has to be told as 1:1.
TEST(DeveloperTools, AReportNamesASquareScreen) {
  const TrackerSettings settings;
  ServerProcess server;
  Player anna({.size = "1000x1000", .server = server.Address()});
  StartAsDeveloper(server, anna);
  // Settings are taller than this screen.
  ShowTheBugButton(anna, false);
  FileAReport(anna, "On a square screen");
  anna.Step(2);
  const Json tasks = anna.Do("tracker-tasks")["tasks"];
  ASSERT_EQ(tasks.Count(), 1);
  const std::string notes = tasks[0]["html_notes"].AsString();
  EXPECT_NE(notes.find("<b>Device resolution</b>\n1000x1000"), std::string::npos) << notes;
  EXPECT_NE(notes.find("<b>Device screen size</b>\n1:1"), std::string::npos) << notes;
}

/// Where the cards of the table lie that are in reach, for seeing whether any moved.
std::string HandPlaces(Player& player) {
  std::string places;
  const Json screen = player.Screen();
  // Every card in reach adds one line with its path and its place, so a card that moves, arrives
  // or leaves changes the text. Other tappable things on the screen are passed over, or a button
  // that comes and goes would look like a card's move.
  for (const Json& item : screen["tappable"].Items()) {
    const std::string path = item["path"].AsString();
    if (path.find("GameTablePanel/Screen/Cards/") == std::string::npos) continue;
    places += path + " " + player.Where(path).ToString() + "\n";
  }
  return places;
}

// One long session in which each part closes what it opened, because the next part starts from the
// page left behind. The table comes last and is reached from home.
TEST(DeveloperTools, TheFrameRateWindowThePopupTesterAndTheTablesDebugWindow) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  StartAsDeveloper(server, anna);

  OpenTheDeveloperPage(anna);
  anna.Drag("Page", 0, 1200);
  anna.Step(1);
  anna.Tap("FrameRateSwitch");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Window0"));
  EXPECT_NE(anna.Text("Window0/Content").find(" FPS"), std::string::npos);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("Window0")) << "as she left it";
  OpenTheDeveloperPage(anna);
  anna.Drag("Page", 0, 1200);
  anna.Step(1);
  anna.Tap("FrameRateSwitch");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Window0"));

  anna.Tap("Testers");
  anna.WaitFor("DeveloperTestersPanel");
  anna.Step(1);
  anna.Tap("TestParallel");
  anna.Step(6);
  anna.Tap("OpenNotEnoughPopup");
  anna.WaitFor("NotEnoughPopup");
  anna.Step(1);
  anna.Tap("NotEnoughPopup/Close");
  anna.Step(1);
  anna.WaitUntilGone("NotEnoughPopup");

  // The test behaviours, and the piggy's tutorial among them.
  anna.Tap("TestBehaviours");
  anna.WaitFor("DeveloperTestBehavioursPanel");
  anna.Step(1);
  anna.Expect("Nobody caught Error: test exception please ignore");
  for (const char* stage : {"NLogTester", "TestCGA", "CardGeneratorTest", "TestDragSprite",
                            "TestCrashlytics", "SamplesManager"}) {
    anna.Tap(std::string("Show") + stage);
    anna.Step(1.5);
  }
  anna.Tap("ShowTestPiggyTutorial");
  anna.Step(1);
  anna.Tap("OpenPiggyTutorial");
  anna.WaitFor("PiggyBankPopup");
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Step0")) << "in its tutorial";
  anna.Tap("PiggyBankPopup/Close");
  anna.WaitUntilGone("PiggyBankPopup");
  anna.Back();
  anna.WaitUntilGone("DeveloperTestBehavioursPanel");
  anna.Back();
  anna.WaitUntilGone("DeveloperTestersPanel");

  anna.Tap("DebugGUISwitch");
  anna.Back();
  anna.WaitUntilGone("DeveloperPanel");
  anna.Back();
  anna.WaitFor("New Home");
  // The log as it is written, from the assets that the debug window lists.
  anna.Tap("Debug GUI");
  anna.Tap("LogViewer (LogViewer)");
  anna.Tap("Log on screen");
  anna.Tap("Clear");
  anna.Step(1);
  EXPECT_TRUE(Says(anna, "Log: <== Clear End")) << "what the button logged after it cleared";
  anna.Tap("Back");
  // The window is put away with the button that opened it, and is opened again once the table is
  // there.
  anna.Tap("Debug GUI");
  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Play");
  anna.WaitFor("GameTablePanel");
  anna.Step(3);
  anna.Tap("Debug GUI");
  anna.Tap("Cards (TreskCardsManagerMono)");
  anna.WaitFor("Consume Events");
  // Waits up to 60 steps of half a second, 30 seconds in all, for her turn, which the move below
  // needs. If the turn never comes, the loop ends without failing.
  for (int wait = 0; wait < 60 && !anna.Do("turn")["mine"].AsBool(); ++wait) anna.Step(0.5);
  anna.Step(1);

  // Held still: the card that she plays stays in her hand until the table may go on.
  anna.Tap("Consume Events");
  anna.Step(0.5);
  // Read after the table is held and has had time to settle, so that a difference from this could
  // only come from the move that follows.
  const std::string before = HandPlaces(anna);
  anna.Do("move");
  anna.Step(2);
  EXPECT_EQ(HandPlaces(anna), before);
  anna.Tap("Consume Events");
  anna.Step(2);
  EXPECT_NE(HandPlaces(anna), before) << "the table goes on";
}

// The experience of a match ended at once at the chooser, where the bar has no level, waits for a
// bar outside the tables: the next match's sheet flies only that match's own.
TEST(DeveloperTools, TheNextSheetFliesOnlyItsOwnExperienceAfterAnInstantWin) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  StartAsDeveloper(server, anna);
  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Win");
  anna.WaitUntilGone("DeveloperInstantEndMatchMenu");
  anna.Step(2);
  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Play");
  PlayTheMatchOut(anna, 20);
  // The experience's flights seen, by their names.
  const auto flights = [&anna](double seconds) {
    // A set, because one flight stays in view over many looks and must count once. Flights are
    // told apart by the amount in their name, as in "CGA 20 XP".
    std::set<std::string> seen;
    for (double waited = 0; waited < seconds; waited += 0.1) {
      const std::string screen = anna.Screen().ToString();
      static const std::regex kFlight("CGA -?[0-9]+ XP");
      for (std::sregex_iterator it(screen.begin(), screen.end(), kFlight), end; it != end; ++it) {
        seen.insert(it->str());
      }
      anna.Step(0.1);
    }
    return seen;
  };
  // Six seconds of looking every 0.1 s, about 60 looks, must find a single name. A second one
  // would be the instant win's experience flying together with this match's.
  const auto atTheSheet = flights(6);
  EXPECT_EQ(atTheSheet.size(), 1u) << Join(", ", atTheSheet);
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
  anna.Tap("Back");
  anna.WaitFor("New Home");
  const auto atHome = flights(5);
  EXPECT_EQ(atHome.size(), 1u) << "the instant win's, at home's bar: " << Join(", ", atHome);
}

}  // namespace
}  // namespace tresk
