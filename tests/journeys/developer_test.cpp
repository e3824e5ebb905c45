#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

std::string UserId(Player& player) {
  return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"]["id"].AsString();
}

int64_t Coins(Player& player) { return ParseInt64(Replace(player.Text("Coins"), ",", "")); }

/// Names the player on the server's developer list, from the next start on.
void MakeDeveloper(ServerProcess& server, Player& player) {
  const std::string id = UserId(player);
  player.Quit();
  server.Kill();
  server.WriteConfig("developers.json", Format(R"({{"type": "developers", "serverOnly": true,
                                 "content": {{"userIds": ["{0}"]}}}})",
                                               id));
  server.Start();
}

void OpenTheDeveloperPage(Player& player) {
  player.Tap("Settings");
  player.WaitFor("SettingsPanel");
  player.Step(1);
  player.Tap("Developer");
  player.WaitFor("DeveloperPanel");
  player.Step(1);
}

TEST(DeveloperTools, ADeveloperCheatsFromSettingsAndAnOrdinaryPlayerCannot) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  MakeDeveloper(server, anna);

  anna.StartAtHome();
  const int64_t coins = Coins(anna);
  OpenTheDeveloperPage(anna);
  anna.Tap("AddCoins");
  anna.Step(1);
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
  EXPECT_EQ(Coins(anna), coins + 1000000);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(2);
  EXPECT_EQ(Coins(anna), coins + 1000000) << "as the server says";
  EXPECT_FALSE(anna.Sees("AdBanner/Banner"));

  Player bruno({.server = server.Address(), .with = &anna});
  bruno.StartAtHome();
  const int64_t brunos = Coins(bruno);
  bruno.Tap("Settings");
  bruno.WaitFor("SettingsPanel");
  bruno.Step(1);
  EXPECT_FALSE(bruno.Sees("Developer"));
  bruno.Expect("RpcAsync(Developer_AddCurrency)");
  bruno.Expect("Only a developer may do that");
  EXPECT_FALSE(
      bruno.Try(R"(call Developer_AddCurrency {"id":"currency.coins","amount":1000000})")["ok"]
          .AsBool());
  bruno.Kill();
  bruno.StartAtHome();
  EXPECT_EQ(Coins(bruno), brunos);
}

TEST(DeveloperTools, ADeveloperEndsAMatchAtOnceOrPlaysIt) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  MakeDeveloper(server, anna);
  anna.StartAtHome();
  const int64_t coins = Coins(anna);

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
  EXPECT_EQ(Coins(anna), coins + 100) << "the stake of 100 and the pay of 200";

  // The end fails: nothing is paid, and no spinner stays.
  anna.Expect("EndMatch");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail EndMatch");
  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Lose");
  anna.WaitUntilGone("JoinRoomSpinner");
  anna.Do("heal");
  anna.Step(2);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(1);
  EXPECT_EQ(Coins(anna), coins) << "the stake of the unfinished match is gone";

  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Play");
  anna.WaitFor("GameTablePanel");
}

void ShowTheBugButton(Player& player) {
  OpenTheDeveloperPage(player);
  player.Tap("QaReporter");
  player.Back();
  player.WaitUntilGone("DeveloperPanel");
  player.Back();
  player.WaitFor("New Home");
  player.WaitFor("QAButton");
}

TEST(DeveloperTools, TheBugButtonStaysWhereItWasLeftAndFilesAReport) {
  setenv("TRESK_QA_TRACKER_TOKEN", "1/2024:abcdef", 1);
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  MakeDeveloper(server, anna);
  anna.StartAtHome();
  ShowTheBugButton(anna);
  anna.Drag("QAButton", -300, 200);
  anna.Step(1);
  const Json moved = anna.Where("QAButton");
  anna.Kill();
  anna.StartAtHome();
  ShowTheBugButton(anna);
  EXPECT_EQ(anna.Where("QAButton").ToString(), moved.ToString()) << "where it was left";

  anna.Tap("QAButton");
  anna.WaitFor("QAForm");
  anna.Tap("ReportTitle");
  anna.Type("Cards & <b>kings</b>");
  anna.Tap("ReportDescription");
  anna.Type("The table froze");
  anna.Tap("Severity3");
  anna.Tap("SubmitReport");
  anna.Step(2);
  EXPECT_NE(anna.Screen().ToString().find("Data sent successfully!"), std::string::npos);
  unsetenv("TRESK_QA_TRACKER_TOKEN");
}

/// Where the cards of the table lie that are in reach, for seeing whether any moved.
std::string HandPlaces(Player& player) {
  std::string places;
  const Json screen = player.Screen();
  for (const Json& item : screen["tappable"].Items()) {
    const std::string path = item["path"].AsString();
    if (path.find("GameTablePanel/Screen/Cards/") == std::string::npos) continue;
    places += path + " " + player.Where(path).ToString() + "\n";
  }
  return places;
}

TEST(DeveloperTools, TheFrameRateWindowThePopupTesterAndTheTablesDebugWindow) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  MakeDeveloper(server, anna);
  anna.StartAtHome();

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
  anna.Expect("test exception please ignore");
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
  anna.Do("choose Table_1");
  anna.WaitFor("DeveloperInstantEndMatchMenu");
  anna.Tap("Play");
  anna.WaitFor("GameTablePanel");
  anna.Step(3);
  anna.Tap("Debug GUI");
  anna.Tap("Cards (TreskCardsManagerMono)");
  anna.WaitFor("Consume Events");
  for (int wait = 0; wait < 60 && !anna.Do("turn")["mine"].AsBool(); ++wait) anna.Step(0.5);
  anna.Step(1);

  // Held still: the card that she plays stays in her hand until the table may go on.
  anna.Tap("Consume Events");
  anna.Step(0.5);
  const std::string before = HandPlaces(anna);
  anna.Do("move");
  anna.Step(2);
  EXPECT_EQ(HandPlaces(anna), before);
  anna.Tap("Consume Events");
  anna.Step(2);
  EXPECT_NE(HandPlaces(anna), before) << "the table goes on";
}

}  // namespace
}  // namespace tresk
