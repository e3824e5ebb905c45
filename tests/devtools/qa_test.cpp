#include <gmock/gmock.h>

#include "devtools/qa/http_requester.h"
#include "devtools/qa/qa_plendo_tool.h"
#include "devtools/qa/screen_ratio_calculator.h"
#include "platform/base/http_message.h"
#include "platform/engine/services/preferences.h"
#include "platform/sdk/stand_in.h"
#include "support/runtime_test.h"

namespace tresk::devtools {
namespace {

TEST(ScreenRatioCalculator, NamesTheUsualScreensAndASquareOne) {
  // Orientation does not matter: 720 by 1280 gives 16:9 just as 1920 by 1080 does. Ratios are not
  // always whole numbers, as 2960 / 1440 equals 18.5 / 9, and 3840 by 1600 gets a name instead of
  // a ratio.
  const struct {
    int width, height;
    const char* name;
  } screens[] = {
      {1920, 1080, "16:9"}, {720, 1280, "16:9"},           {2340, 1080, "13:6"},
      {2400, 1080, "20:9"}, {2960, 1440, "18.5:9"},        {1000, 1000, "1:1"},
      {1080, 1920, "16:9"}, {3840, 1600, "Ultra-Wide 4K"}, {768, 1024, "4:3"},
  };
  for (const auto& screen : screens) {
    EXPECT_EQ(ScreenRatioCalculator::GetScreenRatio(screen.width, screen.height), screen.name)
        << screen.width << "x" << screen.height;
  }
}

TEST(QAPlendoTool, EscapesEveryCharacterThatHtmlReads) {
  // The ampersand has to be replaced first, or in one pass with the others; done last, it would
  // turn the new &lt; into &amp;lt;.
  EXPECT_EQ(QAPlendoTool::HtmlText("a & <b> c"), "a &amp; &lt;b&gt; c");
  // Text that already looks like an entity is escaped again, so a reader sees it as it was typed.
  EXPECT_EQ(QAPlendoTool::HtmlText("&amp;"), "&amp;amp;");
}

class QueuedRequests : public RuntimeTest {};

TEST_F(QueuedRequests, AreSavedAtEveryChangeWithoutTheirTokens) {
  HttpRequester requester;
  requester.EnqueueRequest({"https://t/api/1.0/tasks", "", "{}", "", ""});
  EXPECT_EQ(requester.Count(), 0) << "without a token";
  EXPECT_TRUE(TakeError("Asana access token not given"));
  requester.EnqueueRequest({"https://t/api/1.0/tasks", "Bearer secret", "{}", "log", "errors"});
  requester.EnqueueRequest({"https://t/api/1.0/tasks/7/stories", "Bearer secret", "{}", "", ""});
  // Read without any call to save, so enqueueing alone must have written it. The whole text is
  // searched, so the token may not turn up in any field.
  const std::string saved = Preferences::GetString(HttpRequester::kRemainingRequests);
  EXPECT_THAT(saved, testing::Not(testing::HasSubstr("secret")));

  // As after a kill: the same requests, in order, with the new run's token.
  HttpRequester restored = HttpRequester::Restore("Bearer new");
  ASSERT_EQ(restored.Count(), 2);
  // GetNext leaves the head in place: both calls here read the first request, and only Answered
  // can remove it.
  EXPECT_EQ(restored.GetNext()->authKey, "Bearer new");
  EXPECT_EQ(restored.GetNext()->logsComment, "log");
  // A 503 may pass, so the request stays to be sent again. A 400 blames the request itself, and
  // keeping it would hold up those behind it.
  restored.Answered("https://t/api/1.0/tasks", {.status = 503});
  EXPECT_EQ(restored.Count(), 2) << "a failure keeps the head";
  EXPECT_TRUE(TakeError("503"));
  restored.Answered("https://t/api/1.0/tasks", {.status = 400});
  // Another Restore reads the preferences and not the memory of the first requester, so it shows
  // what was really saved.
  EXPECT_EQ(HttpRequester::Restore("Bearer new").GetNext()->url,
            "https://t/api/1.0/tasks/7/stories")
      << "a refused one is dropped, and that is saved";
  EXPECT_TRUE(TakeError("Request was broken"));
  EXPECT_TRUE(TakeError("400"));
  restored.Answered("https://t/api/1.0/tasks/7/stories", {.status = 201});
  EXPECT_EQ(HttpRequester::Restore("Bearer new").Count(), 0);
}

class Recording : public RuntimeTest {};

TEST_F(Recording, AsksTheRecorderOnlyWithAProjectKeyAndNeverTellsTheKey) {
  const sdk::StandIn recorder("session-recorder");
  for (const std::string key : {"", "0123456789abcdef0123456789abcdef01234567"}) {
    const auto tool = MakeRef<QAPlendoTool>();
    tool->Init("Bearer t", "1", key, 100, 20);
    tool->StartSmartlookRecording();
    tool->AddCustomEvent("Opened", R"({"a":1})");
    tool->AddNavigationEvent("FORM_SCREEN", "enter");
    tool->StopSmartlookRecording();
  }
  // ElementsAre compares the whole list in order and each text in full, so a key added to the
  // Setup entry would fail the test.
  EXPECT_THAT(recorder.Calls(), testing::ElementsAre("Setup", "Start", R"(Event Opened {"a":1})",
                                                     "Navigation FORM_SCREEN enter", "Stop"));
}

}  // namespace
}  // namespace tresk::devtools
