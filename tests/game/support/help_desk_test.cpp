/*
 * Runs the help desk client against the test server: the conversation, its access rules, the
 * unread count, attachments and the choice of questions. The fixture configures the service and
 * signs a player in, after which tests go either through the client's own calls or through raw
 * requests whose tokens they choose. An operator's reply is posted over the same HTTP interface,
 * and it is what makes a conversation unread. The tests of plain text, dates and languages use a
 * lighter fixture with no server or player.
 */
#include "analytics/remote_log/aws_helper.h"
#include "navigation/install.h"
#include "platform/base/clock.h"
#include "platform/base/encoding.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "server/telemetry/telemetry.h"
#include "support/game/signed_in_test.h"
#include "support/help_desk/attachment_uploader.h"
#include "support/help_desk/chat_page.h"
#include "support/help_desk/config_initializer.h"
#include "support/help_desk/help_desk_config.h"
#include "support/help_desk/help_desk_root.h"
#include "support/info/init_lean.h"
#include "support/info/json_context_printer.h"
#include "support/install.h"
#include "ui/install.h"

namespace tresk::support {
namespace {

// Written into the server's config and sent by Reply, so both sides must use this one constant.
constexpr char kOperatorToken[] = "operator-secret";

/// A signed-in player whose help desk is configured, over a service of pages of two messages.
class HelpDesk : public SignedInTest {
 protected:
  // The config is written while the server is stopped, and the server is running again before the
  // player signs in. A page size of 2 lets three short messages exercise paging.
  void SetUp() override {
    SignedInTest::SetUp();
    server.Stop();
    // The text passes through Format, so each literal brace is doubled and only {0} is replaced.
    server.WriteConfig("help_desk_service.json", Format(R"({{"type": "helpDeskService",
        "serverOnly": true, "content": {{"authToken": "tresk-helpdesk", "operatorToken": "{0}",
        "publicUrl": "https://helpdesk.tresk.test/v1", "pageSize": 2, "maxMessageLength": 100,
        "maxAttachments": 1, "maxUrlLength": 200, "maxMessages": 50}}}})",
                                                        kOperatorToken));
    server.Start();
    StartSignedIn({navigation::Install, ui::Install, Install});
    // Configuration finishes some steps after the sign-in. The tests build addresses from baseUrl
    // and appId, so they must not start earlier.
    ASSERT_TRUE(StepUntil([] { return Shared<HelpDeskConfig>().IsConfigured(); }));
  }

  static HelpDeskConfig& Desk() { return Shared<HelpDeskConfig>(); }

  /// As the signed-in player, unless told otherwise.
  int Send(const std::string& url, const std::string& token, const std::string& body = {},
           std::string session = "mine") {
    // The method follows from the body: an empty one makes a GET, any other a POST. A JSON body
    // with an empty message is therefore still posted.
    HttpRequest request = HelpDeskWebRequest::Init(
        {.method = body.empty() ? "GET" : "POST", .url = url, .body = body}, token);
    // "mine" is a marker replaced by the current session's token. An empty session leaves the
    // header out, and any other text is sent as it stands, which is how a forged session is tried.
    if (session == "mine") session = Client()->CurrentSession()->AuthToken;
    if (!session.empty()) request.headers.Set(HelpDeskWebRequest::kSessionHeader, session);
    return Await(net::SendHttp(request)).status;
  }

  // Posts to the operator's route of the signed-in player's conversation. It returns the status
  // instead of throwing, so the same helper serves both for accepted replies and for refused ones.
  int Reply(const std::string& text, const std::string& token = kOperatorToken) {
    const std::string url =
        Format("{0}/{1}/{2}/operator", Desk().baseUrl, Desk().appId, UrlEscape(Me()->PlatformId()));
    return Send(url, token, Json::Object({{"message", text}}).ToString());
  }

  /// The error's message; empty when it succeeds.
  template <class Operation>
  std::string FailureOf(const Operation& operation) {
    // Only an Error becomes a message; any other exception escapes and fails the test.
    try {
      Await(operation);
    } catch (const Error& error) {
      return error.Message();
    }
    return {};
  }

  List<MessageData> AllMessages() {
    List<MessageData> all;
    // Follows each page's next address until one comes back empty. Three messages at two a page
    // take two requests.
    for (std::string next = Desk().GetMessagesUrl(); !next.empty();) {
      const auto page = Await(Desk().GetMessages(next));
      all.AddRange(page.data);
      next = page.pagination.next;
    }
    return all;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(HelpDesk);

TEST_P(HelpDesk, TheConversationComesBackInOrderPageByPageAndAReplyCountsUntilRead) {
  const auto first = Await(Desk().PostMessage("My purchase did not arrive", "1.0.0", {}));
  EXPECT_FALSE(first.id.empty());
  EXPECT_TRUE(first.CreatedAt.HasValue()) << first.date;
  Await(Desk().PostMessage("Still nothing", "1.0.0", {}));
  ASSERT_EQ(Reply("We are looking into it"), 200);

  const auto status = Await(Desk().Status());
  // The player's own two messages do not count, only the operator's reply.
  EXPECT_EQ(status.unread, 1);
  EXPECT_TRUE(status.Open());
  EXPECT_TRUE(Desk().TicketOpen);

  const auto messages = AllMessages();
  ASSERT_EQ(messages.Count(), 3) << "two pages";
  EXPECT_EQ(messages[0].message, "My purchase did not arrive");
  EXPECT_EQ(messages[0].osname, "Android");
  EXPECT_FALSE(messages[1].FromOperator());
  EXPECT_TRUE(messages[2].FromOperator());
  EXPECT_EQ(Await(Desk().Status()).unread, 0) << "reading the messages reads the reply";
}

TEST_P(HelpDesk, EveryCallNeedsItsTokenAndTheOperatorsRouteItsOwn) {
  // The accepted request comes first as a baseline: each fetch below changes its token, session or
  // path, so the refusal comes from that change.
  EXPECT_EQ(Send(Desk().FetchUrl(), "tresk-helpdesk"), 200);
  EXPECT_EQ(Send(Desk().FetchUrl(), ""), 401);
  EXPECT_EQ(Send(Desk().FetchUrl(), "guess"), 401);
  EXPECT_EQ(Send(Desk().FetchUrl(), "tresk-helpdesk", {}, ""), 401) << "no session";
  EXPECT_EQ(Send(Desk().FetchUrl(), "tresk-helpdesk", {}, "forged"), 401);
  // Token and session are both valid here and only the player in the path differs, hence 403 and
  // not 401.
  const std::string others = Format("{0}/{1}/someone-else/status", Desk().baseUrl, Desk().appId);
  EXPECT_EQ(Send(others, "tresk-helpdesk"), 403) << "another player's conversation";
  EXPECT_EQ(Send(Desk().PostMessageUrl(), "", R"({"message": "hi"})"), 401);
  // The client's token is good for the player's routes but not for the operator's.
  EXPECT_EQ(Reply("hi", "tresk-helpdesk"), 401);
  EXPECT_EQ(Reply("hi", ""), 401);
  // The credentials are right from here on, so 400 is the verdict on the body: an empty message,
  // then an attachment whose address is a script.
  EXPECT_EQ(Send(Desk().PostMessageUrl(), "tresk-helpdesk", R"({"message": ""})"), 400);
  // The x delimiter is needed because the body itself contains a parenthesis followed by a quote,
  // which would end a plain raw string.
  EXPECT_EQ(Send(Desk().PostMessageUrl(), "tresk-helpdesk",
                 R"x({"message": "x", "attachments": [{"url": "javascript:alert(1)"}]})x"),
            400);
  EXPECT_EQ(Await(Desk().Status()).unread, 0) << "nothing refused was stored";
}

TEST_P(HelpDesk, ARefusedPostFailsAndAPageElsewhereIsNeverAsked) {
  // The fault strikes once, so the identical post further down goes through.
  net::Network::Get().faults.Add({.target = "/helpdesk", .times = 1, .status = 500});
  EXPECT_EQ(FailureOf(Desk().PostMessage("hello there", "1.0.0", {})),
            "expecting HTTP 200, was 500 InternalServerError");
  // Takes the logged error out of the log as well; the failure is both thrown to the caller and
  // logged.
  EXPECT_TRUE(TakeError("expecting HTTP 200, was 500 InternalServerError"));
  EXPECT_EQ(FailureOf(Desk().PostMessage("hello there", "1.0.0", {})), "") << "once more";

  // Paging hands GetMessages whole addresses, so it checks that they belong to the help desk. The
  // message expected is that check's own, not a network failure.
  EXPECT_THAT(FailureOf(Desk().GetMessages("https://elsewhere.example/v1/tresk/me/messages")),
              testing::HasSubstr("Not an address of the help desk"));
}

TEST_P(HelpDesk, TheUnreadCountIsKeptForItsWindowAndAFailedStatusCountsNone) {
  // Fetches 0 and starts the window. At 179 seconds the reply is still not seen; 2 seconds later,
  // at 181, the kept count has expired.
  EXPECT_EQ(Await(Desk().GetUnreadMessageCount()), 0);
  ASSERT_EQ(Reply("An answer"), 200);
  Clock::Jump(TimeSpan::FromSeconds(179));
  EXPECT_EQ(Await(Desk().GetUnreadMessageCount()), 0) << "still the kept count";
  Clock::Jump(TimeSpan::FromSeconds(2));
  int raised = -1;
  // Subscribed before the count is asked for, since that call answers at once with the old 0 and
  // the fresh 1 arrives only through this event.
  Desk().onNotificationUpdated.Subscribe(this, [&](int count) { raised = count; });
  EXPECT_EQ(Desk().GetNotificationCount(), 0) << "the known count, at once";
  ASSERT_TRUE(StepUntil([&] { return raised == 1; }));

  net::Network::Get().faults.Add({.target = "/helpdesk", .times = 1, .status = 503});
  Desk().SetMessagesRead();
  EXPECT_EQ(Await(Desk().GetUnreadMessageCount()), 0) << "a failure still answers";
}

TEST_P(HelpDesk, APictureIsStoredForEveryoneAndARefusalFails) {
  // The client signs with the pair from its settings, and the server must hold the same pair for
  // the upload to be accepted.
  Settings::Set(analytics::AwsHelper::kAccessKeySetting, "ACCESS");
  Settings::Set(analytics::AwsHelper::kSecretKeySetting, "secret");
  server.Run("",
             [](server::Call& call) { call.Use<server::StorageKeys>() = {"ACCESS", "secret"}; });
  auto uploader = MakeRef<TreskAttachmentUploader>(Users(), ServiceLocator::NowProvider());
  const std::string picture = "not really a picture";
  const std::string url = Await(uploader->Upload({.Data = picture}));
  EXPECT_THAT(url, testing::StartsWith("https://s3-us-west-2.storage.tresk.test/tresk-helpdesk/"
                                       "tresk2/prod/" +
                                       Me()->UserId + "/"));
  // Fetched with no credentials at all, which shows that the picture can be read by whoever has
  // its address.
  EXPECT_EQ(Await(net::SendHttp({.url = url})).body, picture);
  // Every upload needs its own key, or a second picture would replace the first.
  EXPECT_NE(uploader->NewKey(), uploader->NewKey());

  net::Network::Get().faults.Add({.target = "/storage", .times = 1, .status = 403});
  EXPECT_THAT(FailureOf(uploader->Upload({.Data = picture})), testing::HasSubstr("403"));
}

TEST_P(HelpDesk, ARecentPlayerWhoNeverPaidGetsTheRestrictedSetAndTheSectionsComeByRank) {
  struct Case {
    const char* version;
    int64_t threshold;
    bool forced;
    int set;
  };
  // Set 1 is the restricted one. The test player's join version counts as reaching 0.9 and 1.0.0
  // but not 6.18.3, which gives set 0. Having spent 0 is within a threshold of 0 but over one of
  // -1, so -1 also gives set 0, and the forced flag overrides a player who would otherwise be
  // restricted.
  for (const Case& each :
       {Case{"1.0.0", 0, false, 1}, Case{"6.18.3", 0, false, 0}, Case{"0.9", 0, false, 1},
        Case{"1.0.0", -1, false, 0}, Case{"1.0.0", 0, true, 0}}) {
    HelpDeskConfigData config;
    config.enabledWithJoinVersion = each.version;
    config.moneySpentTreshold = each.threshold;
    config.ABTestForceEnabled = each.forced;
    EXPECT_EQ(HelpDeskConfigInitializer::ChooseSet(*Me(), config), each.set) << each.version;
  }
  const auto faqs = HelpDeskConfigInitializer::TranslatedFaqs();
  List<std::string> names;
  for (const auto& section : faqs.sections) names.Add(section->name);
  // The comparison includes the order, so it checks the ranking as well as the names.
  EXPECT_EQ(names, List<std::string>({"The game", "Matches online", "Store and purchases",
                                      "Account", "Technical problems"}));
  int questions = 0;
  for (const auto& section : faqs.sections) questions += section->items.Count();
  EXPECT_GE(questions, 15);
}

class HelpDeskTexts : public RuntimeTest {};

TEST_F(HelpDeskTexts, AMessagesDateIsReadInTheServicesFormsOnly) {
  struct Case {
    const char* date;
    bool read;
  };
  // Fractions of six and of three digits are both read, and both are written back with three, so
  // .123456 becomes .123. A date in another form leaves CreatedAt empty without failing the whole
  // message.
  for (const Case& each :
       {Case{"2026-03-04T09:00:00.123456Z", true}, Case{"2026-03-04T09:00:00.123Z", true},
        Case{"04/03/2026", false}, Case{"", false}}) {
    const auto message = FromJson<MessageData>(Format(R"({{"id": "1", "date": "{0}"}})", each.date),
                                               JsonMode::Graph);
    EXPECT_EQ(message.CreatedAt.HasValue(), each.read) << each.date;
    if (each.read) {
      EXPECT_EQ(ToJsonValue(message, JsonMode::Graph)["date"].AsString(),
                "2026-03-04T09:00:00.123Z");
    }
  }
}

TEST_F(HelpDeskTexts, OnlyTwoPlainCharactersOrMoreMaySend) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Spaces, accented letters and punctuation do not count towards the two. "a " has one that
  // counts and the accented text none despite its four characters, while "no!" has two.
  for (const Case& each : {Case{"ok", true}, Case{"a ", false}, Case{"\u00e0\u00e8!!", false},
                           Case{"  x  ", false}, Case{"no!", true}, Case{"", false}}) {
    EXPECT_EQ(HelpDeskChatButtonController::IsValidText(each.text), each.valid) << each.text;
  }
}

TEST_F(HelpDeskTexts, AWordWithAnAddressIsALinkBetweenRunsOfText) {
  using Type = HelpDeskMessage::InternalText::Type;
  // Words are gathered with a space after each, which is why the last run ends in one. The run
  // before a link also gets a colon.
  const auto runs = HelpDeskMessage::Split("see this page https://tresk.example/help please");
  ASSERT_EQ(runs.Count(), 3);
  EXPECT_EQ(std::pair(runs[0].type, runs[0].text),
            std::pair(Type::Text, std::string("see this page :")));
  EXPECT_EQ(std::pair(runs[1].type, runs[1].text),
            std::pair(Type::Link, std::string("https://tresk.example/help")));
  EXPECT_EQ(std::pair(runs[2].type, runs[2].text), std::pair(Type::Text, std::string("please ")));
}

TEST_F(HelpDeskTexts, TheLanguageIsTheDevelopersThenTheDevicesThenEnglish) {
  const List<std::string> languages{"Italian", "English"};
  // The arguments are given in order of precedence. The first two win when they are not empty; the
  // third is used only if the list has it, so German falls back to English.
  EXPECT_EQ(InitLean::Choose("", "", "Italian", languages), "Italian");
  EXPECT_EQ(InitLean::Choose("", "", "German", languages), "English");
  EXPECT_EQ(InitLean::Choose("", "English", "Italian", languages), "English");
  EXPECT_EQ(InitLean::Choose("Italian", "English", "German", languages), "Italian");
}

TEST_F(HelpDeskTexts, AContextIsPrintedAsItIsWhenWritten) {
  int shown = 1;
  const JsonContextPrinter<int> printer([&] { return shown; },
                                        [](int value) { return Json(value); });
  // Changed after the printer is built: it keeps the callback, not the value, so it prints 2 and
  // not 1.
  shown = 2;
  EXPECT_EQ(printer.ToString(), "2");
  // Missing callbacks are refused on construction, not later when something is printed.
  EXPECT_THROW(JsonContextPrinter<int>({}, {}), ArgumentNullError);
}

}  // namespace
}  // namespace tresk::support
