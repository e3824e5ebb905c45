/*
 * Plays the move of an old backend's account to the new server, through the client's own screens.
 * The fixture writes the legacy account to the server's config and gives the player's profile the
 * matching device id, so both have to be in place before a test starts the client. One test loses
 * a chest's redemption and kills the game, the other fails an upload and starts again; both then
 * compare the coins with exact sums.
 */
#include <gmock/gmock.h>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

// The reply carries the call's result as JSON text in "answer", so it is parsed a second time
// here.
Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

constexpr char kDevice[] = "anna-phone";

/// An account of the previous backend for this device, linked to the stand-in network too, with
/// three units and 2,500 coins.
std::string LegacyAccount() {
  // Derived from the device id, so the second login is the same 16 hex digits on each run.
  const std::string facebook = ToHex(Sha256(kDevice)).substr(0, 16);
  // Doubled braces come out of Format as single ones; only {0} and {1} are filled in.
  return Format(R"({{"type": "legacyBackend", "serverOnly": true, "content": {{
    "apiKey": "local-legacy",
    "transfer": {{"maxRetryUploads": 1, "allUnits": [{{"name": "profile", "priority": 10}},
        {{"name": "statistics", "priority": 5}}, {{"name": "friends", "priority": 1}}]}},
    "players": [{{"id": "old-anna", "displayName": "Anna di Prima", "level": 12,
        "balances": {{"coins": 2500}},
        "authentications": [{{"authType": "Device", "socialId": "{0}"}},
                            {{"authType": "Facebook", "socialId": "{1}"}}]}}]}}}})",
                kDevice, facebook);
}

class Migration : public testing::Test {
 protected:
  // The config is written before the server starts, and the device id before any test calls Start.
  void SetUp() override {
    online.server.WriteConfig("legacy.json", LegacyAccount());
    online.server.Start();
    CreateDirectories(anna.ProfileFolder());
    WriteFile(JoinPath(anna.ProfileFolder(), "device_id"), kDevice);
  }
  int Coins() { return Call(anna, "OpenApp")["user"]["coins"].AsInt(); }
  void ThroughTheSocialStep() {
    anna.WaitFor("SocialLogin/Confirm");
    anna.Step(1);
    anna.Tap("SocialLogin/Confirm");
    anna.Tap("SystemDialog/Accept");
  }

  // Declared before anna, which refers to an element of it.
  Online online{1};
  Player& anna = online[0];
};

TEST_F(Migration, TheOldAccountMovesOnceAndItsChestPaysOnce) {
  anna.Start();
  anna.Tap("Accept");  // the terms
  anna.Step(1);
  anna.Tap("Accept");  // the consent
  anna.WaitFor("Start/Start");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Start/Username"), "ANNA DI PRIMA");
  anna.Tap("Start/Start");
  ThroughTheSocialStep();
  anna.WaitFor("Complete/Close");
  anna.Step(1);
  anna.Tap("Complete/Close");
  anna.Tap("DisclaimerPopup/Accept");  // home's first visit: the chest's popup waits for it
  anna.WaitFor("GSMigrationRewardPopup/Redeem");
  const int before = Coins();
  EXPECT_EQ(before, 1000 + 2500);
  anna.Step(1);
  anna.Tap("GSMigrationRewardPopup/Redeem");
  anna.WaitFor("ChestRedeemPanel");
  anna.Do("lose RedeemReward");
  anna.Tap("Stage");
  anna.Step(1);
  anna.Kill();

  anna.StartAtHome();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("GSMigrationRewardPopup/Redeem"));
  // 3,500 before the chest and 300 from it: 3,800, where a second payment would give 4,100.
  EXPECT_EQ(Coins(), before + 300);
}

TEST_F(Migration, AUnitThatFailsIsMovedAloneAtTheNextStart) {
  anna.Expect("Error uploading unit");
  anna.Expect("ConnectionError");
  anna.Expect("Failed to migrate main unit");
  anna.Expect("Migration failed");
  anna.Start();
  anna.Tap("Accept");  // the terms
  anna.Step(1);
  anna.Tap("Accept");  // the consent
  anna.WaitFor("Start/Start");
  anna.Do("fail uploadMigrationUnit");
  anna.Step(1);
  anna.Tap("Start/Start");
  ThroughTheSocialStep();
  anna.WaitFor("FailAlreadyMigrated/Close");  // she plays as a guest meanwhile
  // Lifts the failure so that the next run's upload can succeed.
  anna.Do("heal");
  anna.Tap("FailAlreadyMigrated/Close");
  anna.Kill();

  anna.Start();
  anna.WaitFor("Start/Start");
  anna.Step(1);
  anna.Tap("Start/Start");
  anna.WaitFor("Complete/Close");
  anna.Tap("Complete/Close");
  anna.Tap("DisclaimerPopup/Accept");  // home's first visit: the chest's popup waits for it
  anna.WaitFor("GSMigrationRewardPopup/Redeem");
  // Coins moved twice would make 6,000 here.
  EXPECT_EQ(Coins(), 1000 + 2500);
}

}  // namespace
}  // namespace tresk
