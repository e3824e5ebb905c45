#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

using testing::HasSubstr;
using testing::Not;

void Restart(ServerProcess& server, const std::string& file, const std::string& config) {
  server.Kill();
  server.WriteConfig(file, config);
  server.Start();
}

std::string Maintenance(const std::string& popupClass) {
  return R"({"type": "popups", "content": {"accessToken": "local", "classes": {")" + popupClass +
         R"(": [{"text": "Back at noon", "active": {"from": "2000-01-01", "to": "2100-01-01"}}]}}})";
}

TEST(Start, AServerThatIsDownGivesAnErrorAndARetryThatWorks) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  server.Kill();
  anna.Start();
  anna.Expect("Could not authenticate");
  anna.Expect("ConnectionError");
  anna.Do("reach LoadingErrorPopup");
  EXPECT_THAT(anna.Text("LoadingErrorPopup/Message"), HasSubstr("cannot be reached"));

  server.Start();
  anna.Tap("LoadingErrorPopup/Confirm");
  anna.StartAtHome();
}

TEST(Start, AConfigurationThatNeverComesGivesAnErrorAndARetryThatWorks) {
  Player anna;
  anna.Start();
  anna.Expect("readConfigManifest");
  anna.Expect("Request timeout");
  anna.Do("stall readConfigManifest");
  anna.Do("patience 90");
  anna.Do("reach LoadingErrorPopup");
  anna.Do("heal");
  anna.Tap("LoadingErrorPopup/Confirm");
  anna.StartAtHome();
}

// The network goes while the start's open-app is on its way, and stays away: the open-app fails
// with the cut connection, and the next try waits for a socket that cannot connect until its time
// runs out. The loading error asks each time to try again, the log says what had no answer, and a
// try once the network is back reaches home.
TEST(Start, AnOpenAppThatTheNetworkKeepsPastItsTimeSaysSoAndATryLaterWorks) {
  Player anna;
  anna.StartAtHome();
  for (const char* text : {"Cannot connect", "Could not authenticate", "RpcAsync(OpenApp)",
                           "The connection was cut", "The open-app had no answer within 30 s"}) {
    anna.Expect(text);
  }
  anna.Do("stall OpenApp");
  anna.Do("reset");
  anna.Step(3);
  anna.Do("offline");
  anna.Do("cut");
  anna.Do("heal");
  anna.WaitFor("LoadingErrorPopup");
  anna.Tap("LoadingErrorPopup/Confirm");
  anna.Step(1);
  anna.Do("patience 60");
  anna.WaitFor("LoadingErrorPopup");
  anna.Do("online");
  anna.Tap("LoadingErrorPopup/Confirm");
  anna.StartAtHome();
}

TEST(Start, ARequiredUpdateStopsIt) {
  ServerProcess server;
  Restart(server, "versions.json",
          R"({"type": "appVersions", "content": {"required": "99.0", "recommended": "99.0"}})");
  Player anna({.server = server.Address()});
  anna.Start();
  anna.Do("reach UpdateRequiredPopup");
  anna.Back();
  anna.Step(5);
  EXPECT_THAT(anna.Text("UpdateRequiredPopup/Message"), HasSubstr("99.0"));
}

TEST(Start, AMaintenanceHoldsItAndAComingOneIsAnnouncedAtHome) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Quit();
  Restart(server, "popups.json", Maintenance("MaintenanceActive"));
  anna.Start();
  anna.Do("reach MaintenanceActivePopup");
  anna.Tap("MaintenanceActivePopup/Confirm");
  anna.Step(3);
  EXPECT_EQ(anna.Text("MaintenanceActivePopup/Message"), "Back at noon");

  anna.Skip(TimeSpan::FromMinutes(5));
  Restart(server, "popups.json", Maintenance("MaintenanceWarning"));
  anna.Tap("MaintenanceActivePopup/Confirm");
  anna.Do("reach MaintenanceWarningPopup");
  anna.Tap("MaintenanceWarningPopup/Confirm");
  anna.WaitUntilGone("MaintenanceWarningPopup");
}

TEST(Start, AMaintenanceWarningWithoutTheServersPopupKeepsItsOwnTextAndCloses) {
  Player anna;
  anna.StartAtHome();
  anna.Do("open MaintenanceWarningPopup");
  anna.Step(1);
  EXPECT_EQ(anna.Text("MaintenanceWarningPopup/Message"),
            "The card room will close for a short while in:");
  anna.Tap("MaintenanceWarningPopup/Confirm");
  anna.WaitUntilGone("MaintenanceWarningPopup");
}

// The sign-in step's own buttons are never forced on the player: nothing of them shows in the
// frames that come before the splash.
TEST(Start, ALaterStartShowsNoSignInButtons) {
  Player anna;
  anna.StartAtHome();
  anna.Quit();
  anna.Start();
  for (int frame = 0; frame < 10; ++frame) {
    const Json screen = anna.Screen();
    for (const Json& text : screen["texts"].Items()) {
      EXPECT_THAT(text["path"].AsString(), Not(HasSubstr("LoginButtons"))) << "frame " << frame;
    }
    anna.Do("frame");
  }
}

TEST(Start, DamagedCachesAreMadeAgain) {
  Player anna;
  anna.StartAtHome();
  anna.Kill();
  const auto cache = JoinPath(anna.ProfileFolder(), "configCache.bin");
  WriteFile(cache, ReadFile(cache).substr(0, 100));
  anna.StartAtHome();
}

TEST(Start, AnotherDeviceTakesOverAndThisOneCanTakeItBack) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  const auto takeBack = [&] {
    anna.Do(R"(call SetDeviceAuthed {"deviceId": "her-tablet"})");
    anna.Tap("ForceReconnectionDoubleLoginPopup/Confirm");
    anna.WaitUntilGone("ForceReconnectionDoubleLoginPopup");
    anna.StartAtHome();
    anna.Step(2);
    return anna.Stats();
  };
  const Json before = takeBack();
  const Json after = takeBack();
  EXPECT_EQ(after["liveObjects"], before["liveObjects"]);
  EXPECT_EQ(after["pendingWaits"], before["pendingWaits"]);
}

Json Me(Player& player) {
  return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"];
}

// The stored session lasts 30 days; a player back after a year signs in again by themselves, as
// the same player, whether a guest or linked to a network.
TEST(Start, APlayerBackAfterAYearIsSignedInAgainToTheSameAccount) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "linked" : "guest");
    Player anna;
    anna.StartAtHome();
    if (linked) {
      anna.Do("sdk social-login succeed");
      anna.Do("login Facebook");
    }
    const Json before = Me(anna);
    anna.Kill();
    anna.Skip(TimeSpan::FromDays(365));
    anna.StartAtHome();
    const Json after = Me(anna);
    EXPECT_EQ(after["id"], before["id"]);
    EXPECT_EQ(after["coins"], before["coins"]);
    EXPECT_EQ(after["social"], before["social"]);
  }
}

// A game left open for a month without a call holds a session that cannot be refreshed: it starts
// again by itself at the next call, from its splash, and signs in as the same player.
TEST(Start, AGameLeftOpenForAMonthStartsAgainAsTheSamePlayer) {
  Player anna;
  anna.StartAtHome();
  const Json before = Me(anna);
  anna.Skip(TimeSpan::FromDays(31));
  anna.WaitFor("Splash");
  anna.StartAtHome();
  EXPECT_EQ(Me(anna)["id"], before["id"]);
}

}  // namespace
}  // namespace tresk
