#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/online.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

using testing::HasSubstr;

constexpr char kOperatorToken[] = "operator-secret";
/// What the chat's input shows while it is empty.
constexpr char kEmptyInput[] = "Write your message";

/// From the help desk's first page, a picture sent alone in the conversation: it stands there, and
/// the input is empty again.
void SendAPictureAlone(Player& anna) {
  anna.Tap("ConversationStatus/Conversation");
  anna.Tap("Compose/Row/Attach");
  anna.Tap("SystemDialog/Accept");
  anna.Step(1);
  anna.Tap("Compose/Row/Send");
  anna.WaitFor("Conversation/Content/Message/Bubble/Picture");
  EXPECT_EQ(anna.Text("Compose/Row/Input"), kEmptyInput);
}

/// A player whose built-in server lets an operator answer, by the driver's "helpdesk-reply".
class HelpDeskJourney : public testing::Test {
 public:
  HelpDeskJourney() {
    WriteFile(
        JoinPath(anna.ProfileFolder(), "settings.json"),
        Json::Object({{"server.config", config.Path()}, {"helpDesk.operatorToken", kOperatorToken}})
            .ToString());
    WriteFile(config.Path("help_desk_service.json"),
              Format(R"({{"type": "helpDeskService", "serverOnly": true, "content": {{
        "authToken": "tresk-helpdesk", "operatorToken": "{0}",
        "publicUrl": "https://helpdesk.tresk.test/v1", "pageSize": 20, "maxMessageLength": 4000,
        "maxAttachments": 4, "maxUrlLength": 1024, "maxMessages": 500}}}})",
                     kOperatorToken));
  }

  void OpenHelpDesk() {
    anna.Tap("Settings");
    anna.Tap("HelpDesk");
    anna.WaitFor("SectionList/Section1");
  }

  /// From the chat, or a section, back to the settings.
  void LeaveHelpDesk() {
    while (anna.Sees("HelpDesk/Panels/HelpDesk")) {
      anna.Back();
      anna.Step(1);
    }
  }

  void Write(const std::string& text) {
    anna.Tap("Compose/Row/Input");
    anna.Type(text);
    anna.Enter();
    anna.Step(1);
  }

  /// Writes a message in the conversation and taps Send while it cannot go: it stays in the input.
  void WriteAndKeepUnsent() {
    anna.Tap("ConversationStatus/Conversation");
    Write("Where are my coins?");
    anna.Tap("Compose/Row/Send");
    anna.Step(2);
    EXPECT_EQ(anna.Text("Compose/Row/Input"), "Where are my coins?");
    EXPECT_FALSE(anna.Sees("Conversation/Content/Message"));
  }

  /// With the network healed, leaves the help desk and starts again at home.
  void HealAndStartAgain() {
    anna.Do("heal");
    LeaveHelpDesk();
    anna.StartAtHome();
  }

  /// Writes the message again in the conversation and sends it, until it stands there.
  void SendInTheConversation() {
    anna.Tap("ConversationStatus/Conversation");
    Write("Where are my coins?");
    anna.Tap("Compose/Row/Send");
    anna.WaitFor("Conversation/Content/Message");
  }

  TemporaryDirectory config;
  Player anna;
};

TEST_F(HelpDeskJourney, APresetQuestionBecomesAChatAndAnOperatorsAnswerShowsAsABadge) {
  anna.StartAtHome();
  OpenHelpDesk();
  const char* sections[] = {"The game", "Matches online", "Store and purchases", "Account",
                            "Technical problems"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(anna.Text(Format("SectionList/Section{0}/Title", i + 1)), sections[i]);
  }
  EXPECT_FALSE(anna.Sees("Header/Card/Contact")) << "a player who never paid";

  anna.Tap("SectionList/Section3");
  anna.Tap("Question1/Card/WriteInChat");
  const std::string preset = anna.Text("Compose/Row/Input");
  EXPECT_THAT(preset, HasSubstr("did not receive it"));
  anna.Tap("Compose/Row/Send");
  anna.WaitFor("Conversation/Content/Message");
  EXPECT_EQ(Trim(anna.Text("Conversation/Content/Message/Bubble/Words")), preset);
  EXPECT_EQ(anna.Text("Conversation/Content/Date/Day"),
            ToUpper(DateTime::Parse(anna.Do("clock")["now"].AsString()).ToString("dd MMMM yyyy")));
  EXPECT_EQ(anna.Text("Compose/Row/Input"), kEmptyInput) << "sent";

  anna.Do("helpdesk-reply We are looking into it");
  anna.Step(1);
  LeaveHelpDesk();
  anna.Back();
  anna.Skip(TimeSpan::FromSeconds(181));
  anna.Tap("Settings");
  anna.Step(2);
  EXPECT_EQ(anna.Text("HelpDesk/Count"), "1");

  anna.Tap("HelpDesk");
  anna.Tap("ConversationStatus/Conversation");
  anna.WaitFor("Conversation/Content/OperatorMessage");
  EXPECT_EQ(Trim(anna.Text("Conversation/Content/OperatorMessage/Bubble/Words")),
            "We are looking into it");
  const Json screen = anna.Screen();
  std::string order;
  for (const Json& text : screen["texts"].Items()) {
    const std::string path = text["path"].AsString();
    if (path.find("Conversation/Content/Message/Bubble/Words") != std::string::npos) order += "M";
    if (path.find("Conversation/Content/OperatorMessage/Bubble/Words") != std::string::npos) {
      order += "O";
    }
  }
  EXPECT_EQ(order, "MO");
  LeaveHelpDesk();
  anna.Back();
  anna.Tap("Settings");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("HelpDesk/Count")) << "read";
}

TEST_F(HelpDeskJourney, APictureGoesInTwoTapsAndARefusedOneStaysForAnotherTry) {
  anna.StartAtHome();
  OpenHelpDesk();
  anna.Tap("ConversationStatus/Conversation");
  anna.Tap("Compose/Row/Attach");
  anna.Tap("SystemDialog/Accept");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Compose/Row/Input"), "[PICTURE]");
  anna.Tap("Compose/Row/Send");
  anna.WaitFor("Conversation/Content/Message/Bubble/Picture");
  anna.Tap("Conversation/Content/Message/Bubble/Picture");
  anna.WaitFor("Viewer/Content/CloseViewer");
  anna.Shot("/tmp/help_desk_viewer.png");
  anna.Tap("Viewer/Content/CloseViewer");
  anna.WaitUntilGone("Viewer/Content/CloseViewer");

  anna.Do("fail Storage 1 403");
  Write("Here is another one");
  anna.Tap("Compose/Row/Attach");
  anna.Tap("SystemDialog/Accept");
  anna.Step(1);
  anna.Tap("Compose/Row/Send");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Compose/Row/Input"), "Here is another one [PICTURE]") << "kept";
  anna.Tap("Compose/Row/Send");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Compose/Row/Input"), kEmptyInput);
  EXPECT_EQ(Trim(anna.Text("Conversation/Content/Message/Bubble/Words")), "Here is another one");
}

// A game of a `tresk_server` stores its picture there: the game and the server sign with one key
// pair, as the built-in server and its game agree on one.
TEST(HelpDeskOnline, APictureGoesToTheGameServersStorage) {
  Online online(1);
  online.StartAtHome();
  Player& anna = online[0];
  anna.Tap("Settings");
  anna.Tap("HelpDesk");
  SendAPictureAlone(anna);
}

TEST_F(HelpDeskJourney, AFailedSendKeepsTheTextAndAFailedStatusStillShowsTheQuestions) {
  anna.StartAtHome();
  anna.Do("fail HelpDeskStatus always");
  anna.Expect("expecting HTTP 200");
  OpenHelpDesk();
  EXPECT_TRUE(anna.Sees("ConversationStatus/States/Default")) << "no unread answer";
  anna.Do("fail HelpDeskPost 1 500");
  WriteAndKeepUnsent();
  anna.Tap("Compose/Row/Send");
  anna.WaitFor("Conversation/Content/Message");
  EXPECT_EQ(anna.Text("Compose/Row/Input"), kEmptyInput);
}

// The game started again in place while offline cannot sign in, and its start offers the help desk:
// a message written there, with the network back but no sign-in yet, is kept unsent for a send
// once signed in, and nothing is refused meanwhile.
TEST_F(HelpDeskJourney, AMessageWrittenBeforeTheSignInIsKeptForASendOnceSignedIn) {
  for (const char* text : {"Cannot connect", "Could not authenticate", "Error getting messages",
                           "Request timeout", "Failed connection to server"})
    anna.Expect(text);
  StartAgainOfflineIntoTheHelpDesk(anna);
  WriteAndKeepUnsent();

  HealAndStartAgain();
  OpenHelpDesk();
  SendInTheConversation();
}

// An account deleted at the end of its countdown gives way to a new guest, and the game starts
// again in place, its open-app failing: the help desk, set up for the player before, writes to no
// other player's conversation, and keeps the message for the new player's own once set up again.
TEST_F(HelpDeskJourney, AfterANewGuestTheHelpDeskWritesToNoOtherPlayersConversation) {
  for (const char* text :
       {"Cannot connect", "Could not authenticate", "Error getting messages", "Request timeout",
        "Failed connection to server", "deleted account", "Arranged failure", "RpcAsync(OpenApp)"})
    anna.Expect(text);
  anna.StartAtHome();
  AskForTheDeletionAndWaitNearItsEnd(anna);
  anna.Do("fail OpenApp 5");
  anna.Step(21);
  anna.WaitFor("LoadingErrorPopup");
  anna.Do("stall OpenApp");
  anna.Tap("Confirm");
  anna.Tap("Help");
  anna.WaitFor("SectionList/Section1");
  WriteAndKeepUnsent();

  HealAndStartAgain();
  // Home greets the new player with the division's round, over the settings' button.
  anna.Do("open HelpDesk");
  anna.WaitFor("SectionList/Section1");
  SendInTheConversation();
}

TEST_F(HelpDeskJourney, ANoticeGreetsTheChatAndABlockingOneInItsWindowStopsTheSending) {
  WriteFile(config.Path("popups.json"), R"({"type": "popups", "serverOnly": true, "content": {
      "accessToken": "local", "classes": {"MaintenanceActive": [], "MaintenanceWarning": [],
      "HelpDesk": [{"title": "Busy days", "text": "Answers take two days",
        "active": {"from": "2000-01-01", "to": "2100-01-01"}}], "HelpDeskBlocking": [
        {"title": "Closed", "text": "Back on Monday", "active": {"from": "2000-01-01", "to": "2100-01-01"}},
        {"title": "Over", "text": "Long gone", "active": {"from": "2000-01-01", "to": "2000-01-02"}}]}}})");
  anna.StartAtHome();
  OpenHelpDesk();
  anna.Step(2);  // the notices are asked for as the help desk opens
  anna.Tap("ConversationStatus/Conversation");
  anna.WaitFor("HelpDeskPopup");
  EXPECT_EQ(anna.Text("HelpDeskPopup/Card/Body/Message"), "Answers take two days");
  anna.Tap("HelpDeskPopup/Confirm");
  anna.WaitUntilGone("HelpDeskPopup");
  Write("Hello there");
  anna.Tap("Compose/Row/Send");
  anna.WaitFor("HelpDeskPopup");
  EXPECT_EQ(anna.Text("HelpDeskPopup/Card/Body/Message"), "Back on Monday");
  anna.Tap("HelpDeskPopup/Confirm");
  anna.Step(1);
  EXPECT_EQ(anna.Text("Compose/Row/Input"), "Hello there");
  EXPECT_FALSE(anna.Sees("Conversation/Content/Message"));
}

TEST_F(HelpDeskJourney, APlayerBannedFromTheHelpDeskIsToldSoInPlaceOfSending) {
  anna.StartAtHome();
  const std::string id = UserId(anna);
  const DateTime now = anna.Now();
  anna.Quit();
  WriteFile(config.Path("sanctions.json"),
            Format(R"({{"type": "sanctions", "serverOnly": true,
      "content": {{"sanctions": [{{"userId": "{0}", "type": "HELP_DESK", "status": "ACTIVE_TEMP",
      "start": "{1}", "end": "{2}"}}]}}}})",
                   id, now.AddHours(-1).ToString("O"), now.AddHours(24).ToString("O")));
  anna.StartAtHome();
  OpenHelpDesk();
  anna.Tap("ConversationStatus/Conversation");
  Write("Let me write again");
  anna.Tap("Compose/Row/Send");
  anna.WaitFor("HelpDeskNotification");
  anna.Back();
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("Conversation/Content/Message")) << "nothing sent";
}

TEST(HelpDeskStart, ASlowStartOffersTheInfoScreenUntilTheDeletionCheckHasRun) {
  Player anna;
  anna.StartAtHome();
  anna.Quit();
  anna.Start();
  anna.Do("stall OpenApp");
  anna.Expect("ConnectionError");
  anna.Step(9);
  anna.Tap("Splash/Help");
  anna.WaitFor("InfoPanel");
  EXPECT_EQ(anna.Text("InfoPanel/About/Version"), "Tresk version 1.0.0");
  EXPECT_THAT(anna.Text("InfoPanel/About/UserId"), HasSubstr("ID: "));
  EXPECT_EQ(anna.Text("InfoPanel/About/SupportAddress"), "support@tresk.example");
}

// A start again in place whose open-app has not come yet keeps the help desk's set-up of the run
// before: a picture sent then goes, through this run's services where that set-up named the last.
TEST_F(HelpDeskJourney, APictureSentAfterAStartAgainInPlaceBeforeItsOpenAppGoes) {
  for (const char* text : {"Request timeout", "RpcAsync(OpenApp)"}) anna.Expect(text);
  anna.StartAtHome();
  anna.Do("stall OpenApp");
  anna.Do("reset");
  anna.Step(3);
  anna.Do("open HelpDesk");
  SendAPictureAlone(anna);
}

}  // namespace
}  // namespace tresk
