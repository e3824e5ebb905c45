/*
 * Runs the installed logging framework from end to end: what loggers and the engine report passes
 * through rules and layouts to the log file, the console or a web target. The fixture starts the
 * application with the foundation installed, so the bridges between engine and framework are live
 * in each test. Tests then read the log file, ask IsEnabled or inspect the fake web. The file
 * grows throughout a test, so counts taken from it are running totals.
 */
#include "foundation/logging/framework/log_framework.h"

#include <gmock/gmock.h>

#include <iostream>

#include "fake_config.h"
#include "fake_web.h"
#include "foundation/install.h"
#include "foundation/logging/console_redirector.h"
#include "foundation/logging/framework/configure_nlog.h"
#include "foundation/logging/framework/engine_log_bridges.h"
#include "foundation/logging/framework/layout_renderers.h"
#include "foundation/logging/framework/nlog_controller.h"
#include "foundation/logging/log_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/application/launch.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/services/profile.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class LogFrameworkTest : public EngineTest {
 protected:
  LogFrameworkTest() {
    static constexpr InstallFunction kFolders[] = {foundation::Install};
    Application::Start(kFolders);
  }

  // A log file that does not exist yet reads as empty text, so a test can compare before anything
  // was written.
  static std::string LogFile() { return TryReadFile(Profile::Path("logs/tresk.log")).ValueOr(""); }

  // Replaces the configuration with a single target that receives every logger. The attributes are
  // inserted as an argument and not scanned for placeholders, so a caller writes ${name} plainly,
  // unless it builds the attributes with Format itself; then the braces must be doubled.
  static void UseTarget(std::string_view attributes) {
    ConfigureNLog::FromXmlString(
        Format(R"(<logging><targets><target name="t" {0}/></targets>)"
               R"(<rules><logger name="*" writeTo="t"/></rules></logging>)",
               attributes));
  }
};

TEST_F(LogFrameworkTest, AnErrorReachesTheConsoleAndTheFileOnceFromEitherSide) {
  LogManager::GetLogger("shop")->Info("too quiet");
  LogManager::GetLogger("shop")->LogException(Error("first"));
  LogException(Error("second"));
  EXPECT_TRUE(TakeError("first"));
  EXPECT_TRUE(TakeError("second"));
  EXPECT_THAT(Split(LogFile(), '\n', EmptyParts::Drop),
              ElementsAre(HasSubstr("|invalid-user|invalid-room|shop|first"), HasSubstr("second")));
}

// Throws from one of two places where the engine runs component code: from Start when fromStart is
// set, or from a routine that the test starts by hand.
class Escaping : public Component {
 public:
  void Start() override {
    if (fromStart) throw Error("escaped from Start");
  }
  Routine Fail() {
    // Suspends first, so the error comes out when the engine resumes the routine and not inside
    // the StartRoutine call.
    co_await EndOfFrame();
    throw Error("escaped from a routine");
  }

  bool fromStart = false;
};

int Occurrences(std::string_view text, std::string_view part) {
  int found = 0;
  // Moves on by one character after a hit, so overlapping matches count as well: "aa" occurs twice
  // in "aaa".
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// Where the engine catches an error that escaped the code it ran, the framework hears it once, at
// Fatal, with the engine's frame that caught it; an error logged on purpose once, at Error. A
// disabled logger passes neither on.
TEST_F(LogFrameworkTest, AnErrorThatNobodyCaughtReachesTheFileOnceAtFatal) {
  Event<> clicked;
  // Lets an error escape at the named site and takes it from the engine's log. The name also
  // completes the expected message, so it must match the text thrown there; any name but the first
  // two means the event handler.
  const auto escape = [&](std::string_view site) {
    if (site == "Start") {
      // The flag is set in the initializer, which must come before Start for Start to see it.
      Spawn<Escaping>([](Escaping& escaping) { escaping.fromStart = true; });
    } else if (site == "a routine") {
      const Handle<Escaping> escaping = Spawn<Escaping>();
      escaping->StartRoutine(escaping->Fail());
    } else {
      clicked.Subscribe(kNoOwner, [] { throw Error("escaped from a handler"); });
      clicked.RaiseGuarded();
      // Without this, the second use of the handler site below would find two subscribers and log
      // two errors.
      clicked.Clear();
    }
    Step(2);
    EXPECT_TRUE(TakeError(Format("escaped from {0}", site)));
  };
  int escaped = 0;
  for (const std::string_view site : {"Start", "a routine", "a handler"}) {
    escape(site);
    const std::string file = LogFile();
    EXPECT_EQ(Occurrences(file, Format("escaped from {0}", site)), 1) << file;
    // The file keeps the earlier sites' lines, so the number of Fatal entries goes 1, 2, 3.
    EXPECT_EQ(Occurrences(file, "|Fatal|"), ++escaped) << file;
    EXPECT_THAT(file, HasSubstr(Format("|Error: escaped from {0}\nat ", site)));
  }
  LogException(Error("on purpose"));
  EXPECT_TRUE(TakeError("on purpose"));
  EXPECT_THAT(LogFile(), HasSubstr("|Error|"));
  EXPECT_EQ(Occurrences(LogFile(), "|on purpose|"), 1);

  const std::string before = LogFile();
  // Switching the logger off cuts only the way to the file: TakeError still finds both errors in
  // the engine's log, while the file stays as it was.
  RootContainer().Resolve<NLogUnhandledExceptionLogger>()->SetEnabled(false);
  escape("a handler");
  LogException(Error("on purpose"));
  EXPECT_TRUE(TakeError("on purpose"));
  EXPECT_EQ(LogFile(), before);
}

TEST_F(LogFrameworkTest, TheUnhandledErrorLoggerIsAloneAndSurvivesAHardReset) {
  Spawn<NLogUnhandledExceptionLogger>();
  EXPECT_TRUE(TakeError("Ensure only one instance in scene"));
  Application::HardReset();
  Step(2);
  LogException(Error("later"));
  EXPECT_TRUE(TakeError("later"));
  // One line in the whole file means that the error was neither lost with the reset nor written
  // twice.
  EXPECT_EQ(Split(LogFile(), '\n', EmptyParts::Drop).Count(), 1);
}

TEST_F(LogFrameworkTest, RemoteRulesHoldInTheirWindowAndABadOneIsSkipped) {
  const std::string version(Application::Version());
  // Both windows have the running version as their bound, one as maximum and one as minimum, so
  // bounds are inclusive. Of the four rules, a names an unknown level and b an unknown target;
  // each costs one error and is skipped. Rule c is switched off by its last field. Only d takes
  // effect, with its level name in lower case.
  FakeConfig::Register()->remoteLog = RemoteLogSettings{
      .log = {.maxVersion = version, .bot = true},
      .nLog = {.minVersion = version,
               .remoteRules = {{"a", "", "Loud", "Fatal", "fileLogger", "*", true},
                               {"b", "", "Info", "Fatal", "nowhere", "*", true},
                               {"c", "", "Trace", "Fatal", "fileLogger", "*", false},
                               {"d", "", "info", "Warn", "fileLogger", "shop*", true}}}};
  ServiceLocator::LogController()->InitNLog();
  EXPECT_TRUE(TakeError("Unknown log level: Loud"));
  EXPECT_TRUE(TakeError("Unknown target 'nowhere'"));
  EXPECT_TRUE(LogFramework::IsEnabled("shop/cart", LogLevel::Info));
  // Rule c would open Trace and up for every logger, so a closed Debug shows that it was left out.
  EXPECT_FALSE(LogFramework::IsEnabled("shop/cart", LogLevel::Debug));
  EXPECT_FALSE(LogFramework::IsEnabled("remoteBot", LogLevel::Debug));

  ServiceLocator::LogController()->DisableLogs();
  EXPECT_FALSE(LogFramework::IsEnabled("shop/cart", LogLevel::Info));
}

TEST_F(LogFrameworkTest, OpensWithoutARemoteConfigurationAndNeverPrintsTheDeviceId) {
  // No remote configuration is registered here, and initialization has to manage without one.
  ServiceLocator::LogController()->InitNLog();
  EXPECT_EQ(LogFramework::Global("user"), "");
  EXPECT_THAT(LogFramework::Global("device"), HasSubstr("Android"));
  EXPECT_THAT(LogFramework::Global("device"), Not(HasSubstr(Profile::DeviceId())));
}

TEST_F(LogFrameworkTest, EveryLevelHasAConfiguration) {
  // Goes from the widest level to the narrowest, so each round must also close what the round
  // before had opened: at Debug, Trace is off again.
  for (const LogLevel level : {LogLevel::Trace, LogLevel::Debug, LogLevel::Info, LogLevel::Warn}) {
    ServiceLocator::LogController()->EnableLogs(level);
    EXPECT_TRUE(LogFramework::IsEnabled("any", level));
    EXPECT_EQ(LogFramework::IsEnabled("any", LogLevel::Trace), level == LogLevel::Trace);
  }
}

TEST_F(LogFrameworkTest, RendersLayouts) {
  const auto match = MakeRef<SharedAsset>();
  // The room's text is tied to the life of its owner: once match is destroyed, the renderer falls
  // back to invalid-room and no longer uses the callback.
  RoomLayoutRenderer::SetRoom({match, [] { return "m1"; }});
  const LogLayout layout(
      "${currentRoom} ${whenNameStartsWith:inner=<${level}>:whenNameStartsWith=sh:ignoreCase=true}"
      "${message:WhenNameStartsWith=sh}");
  // "Shop" passes the first condition, which ignores case, and gives <Warn>. The condition on the
  // message minds case, so the text is left out; for "shop" below, both parts appear.
  EXPECT_EQ(layout({"Shop", LogLevel::Warn, "text"}), "m1 <Warn>");
  match->MarkDestroyed();
  EXPECT_EQ(layout({"shop", LogLevel::Info, "text"}), "invalid-room <Info>text");
  for (const char* text : {"${nothing}", "${message", "${whenNameStartsWith:inner=x}"}) {
    // A faulty layout is refused when it is built, not when the first line is rendered.
    EXPECT_THROW(LogLayout{text}, LogConfigurationError) << text;
  }
}

TEST_F(LogFrameworkTest, TheLogFileStaysBounded) {
  UseTarget(R"(type="File" fileName="${persistentDataPath}/small/a.log" archiveAboveSize="200")");
  for (int i = 0; i < 100; ++i) LogFramework::Write({"a", LogLevel::Info, "a line"});
  // Sums the whole folder, archives included. The message alone makes 600 characters in a hundred
  // lines, so staying within 400 means that old archives are dropped.
  EXPECT_LE(ListFiles(Profile::Path("small")).Sum(FileSize), 400);
}

TEST_F(LogFrameworkTest, ARemoteTargetRetriesErrorStatusesWithDoublingPauses) {
  FakeWeb& web = FakeWeb::Install();
  web.answer.status = 500;
  UseTarget(Format(R"(type="MotraWebRequest" url="{0}" layout="${{message}}" retryAttempts="3" )"
                   R"(retryDelay="1" exponentialDelay="true" appendNewLine="true")",
                   FakeWeb::kUrl));
  LogFramework::Write({"a", LogLevel::Info, "lost"});
  // Posts go out at about 0, 1 and 3 seconds, as the pause doubles from 1 to 2. A fourth would be
  // due at 7; the nine steps reach 8.1 seconds and see none, so retryAttempts counts the first
  // post too.
  for (const int posts : {1, 2, 2, 3, 3, 3, 3, 3, 3}) {
    StepSeconds(0.9);
    EXPECT_EQ(web.requests.Count(), posts);
  }
  EXPECT_EQ(web.requests[0].body, "lost\n");

  web.answer.status = 204;
  LogFramework::Write({"a", LogLevel::Info, "delivered"});
  // Longer than the first pause of one second, so a needless retry after the 204 would be counted.
  StepSeconds(2);
  EXPECT_EQ(web.requests.Count(), 4);
}

TEST_F(LogFrameworkTest, TheConsoleIsLoggedLineByLine) {
  ServiceLocator::Log()->EnableLogs("Info");
  MotraSystemConsoleRedirector::Redirect();
  // Three separate writes must come out as one entry: the redirector gathers text until the
  // newline.
  std::cout << "seat " << 2 << '\n';
  EXPECT_THAT(Logged(LogSeverity::Info), testing::Contains("DLLs :seat 2\n"));
}

}  // namespace
}  // namespace tresk
