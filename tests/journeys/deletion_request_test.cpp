#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/first_run.h"
#include "support/journey/online.h"

namespace tresk {
namespace {

using testing::HasSubstr;

constexpr char kLogo[] =
    R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"red","fgColor":"gold"})";

Json Call(Player& player, const std::string& id, const Json& request = Json::Object()) {
  return Json::Parse(player.Do("call " + id + " " + request.ToString())["answer"].AsString());
}

bool DeletionIsPending(Player& player) {
  return !Call(player, "AccountDeletion_CheckDeletion")["id"].IsNull();
}

std::string ClubOf(Player& player) { return Call(player, "OpenApp")["club"]["id"].StringOr(""); }

/// Opens the request, and goes through the first confirmation.
void AskForDeletion(Player& player) {
  player.Do("open AccountDeletionRequestPopup");
  player.WaitFor("FirstConfirmation/Confirm");
  player.Step(1);
  player.Tap("FirstConfirmation/Confirm");
}

void AnswerAndConfirm(Player& player) {
  player.WaitFor("Questionnaire/StopPlaying");
  EXPECT_FALSE(player.CanTap("Questionnaire/Answer"));
  player.Tap("Questionnaire/StopPlaying");
  player.Tap("Questionnaire/Answer");
  player.WaitFor("SecondConfirmation/Delete");
  EXPECT_THAT(player.Text("SecondConfirmation/SubDescription"), HasSubstr("30"));
  player.Tap("SecondConfirmation/Delete");
}

TEST(DeletionRequest, TwoConfirmationsAndAReasonRestartIntoTheBlocker) {
  Player anna;
  anna.StartAtHome();
  AskForDeletion(anna);
  AnswerAndConfirm(anna);
  anna.WaitFor("Blocker/Cancel");
  EXPECT_THAT(anna.Text("Blocker/Timer"), HasSubstr("29d 23h"));
  EXPECT_TRUE(DeletionIsPending(anna));

  anna.Tap("Blocker/Cancel");
  anna.WaitFor("New Home/TeamButton");
  EXPECT_FALSE(DeletionIsPending(anna));
}

// A second tap of Close, while the popup is still going, is not heard: the popup goes once, to
// where it was opened from, and nothing fails.
TEST(DeletionRequest, CloseTappedTwiceGoesBackOnce) {
  Player anna;
  anna.StartAtHome();
  anna.Tap("Settings");
  anna.WaitFor("SettingsPanel");
  anna.Do("open AccountDeletionRequestPopup");
  anna.WaitFor("FirstConfirmation/Confirm");
  anna.Step(1);
  anna.Tap("AccountDeletionRequestPopup/Close");
  EXPECT_FALSE(anna.Try("tap-now AccountDeletionRequestPopup/Close")["ok"].AsBool());
  anna.WaitUntilGone("AccountDeletionRequestPopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("SettingsPanel"));
}

// Opened before the game could sign in again, as from the help desk at a start that failed, the
// popup's first read waits for a session that no one is getting: Close still closes it.
TEST(DeletionRequest, ClosedWhileItsFirstReadWaitsForASignInItGoesBack) {
  Player anna;
  for (const char* text : {"Cannot connect", "Could not authenticate", "Request timeout",
                           "Failed connection to server"})
    anna.Expect(text);
  StartAgainOfflineIntoTheHelpDesk(anna);
  anna.Do("open AccountDeletionRequestPopup");
  anna.Step(2);
  anna.Tap("AccountDeletionRequestPopup/Close");
  anna.WaitUntilGone("AccountDeletionRequestPopup");
  EXPECT_TRUE(anna.Sees("SectionList/Section1"));
}

/// Anna founds a club that Bruno joins.
/// A request stopped by a connection's failure says so in a toast, closes, and leaves nothing
/// pending once the connection is back.
void ExpectStoppedWithAWord(Player& player) {
  player.WaitFor("Toast");
  EXPECT_EQ(player.Text("Toast"), "CONNECTION ERROR");
  player.WaitUntilGone("AccountDeletionRequestPopup");
  player.Do("heal");
  EXPECT_FALSE(DeletionIsPending(player));
}

class DeletionInAClub : public testing::Test {
 protected:
  DeletionInAClub() : online(2) {
    online.server.WriteConfig("new_player.json", NewPlayerWith(R"("tokens": 130)"));
    online.server.Start();
  }
  void SetUp() override {
    online.StartAtHome();
    const Json data = Json::Object({{"name", "I Lupi"},
                                    {"description", ""},
                                    {"open", true},
                                    {"joinSkillMin", 0},
                                    {"logo", kLogo},
                                    {"customData", ""}});
    clubId = Call(anna, "Club_Create", Json::Object({{"data", data}}))["club"]["id"].AsString();
    ASSERT_EQ(
        Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}))["operationCompleted"],
        true);
    anna.Step(2);
    bruno.Step(2);
  }

  Online online;
  Player& anna = online[0];
  Player& bruno = online[1];
  std::string clubId;
};

TEST_F(DeletionInAClub, TheOwnerIsSentToHerClubAndNothingIsAsked) {
  online.PlayOnly({&anna});
  AskForDeletion(anna);
  anna.WaitFor("ClubOwner/GoToClub");
  anna.Step(1);
  anna.Tap("ClubOwner/GoToClub");
  anna.WaitFor("TeamInfoPanel");
  EXPECT_FALSE(DeletionIsPending(anna));
  EXPECT_EQ(ClubOf(anna), clubId);
}

TEST_F(DeletionInAClub, AClubThatCannotBeReadStopsTheRequestWithAWord) {
  for (const char* text : {"Club_GetClubById", "ConnectionError"}) bruno.Expect(text);
  bruno.Do("fail Club_GetClubById");
  AskForDeletion(bruno);
  ExpectStoppedWithAWord(bruno);
}

TEST_F(DeletionInAClub, ARefusedRequestLeavesTheMemberInHisClub) {
  bruno.Expect("AccountDeletion_RequestDeletion");
  bruno.Expect("ConnectionError");
  bruno.Do("fail AccountDeletion_RequestDeletion");
  AskForDeletion(bruno);
  AnswerAndConfirm(bruno);
  ExpectStoppedWithAWord(bruno);
  EXPECT_EQ(ClubOf(bruno), clubId);
}

}  // namespace
}  // namespace tresk
