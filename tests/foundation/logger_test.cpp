/*
 * Follows a message from a logger call to the engine's log and checks what stops it on the way:
 * the level, the on and off switch, and the severities that the test watches. Logged returns the
 * lines seen at one severity, and TakeError collects an expected error. The later tests replace
 * the provider behind LogManager to see when a logger binds to it, and check that a failing log
 * context is turned into data.
 */
#include <gmock/gmock.h>

#include "foundation/logging/lazy_print.h"
#include "foundation/logging/log_context.h"
#include "foundation/logging/log_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "support/engine/engine_test.h"

namespace tresk {
namespace {

using LoggerTest = EngineTest;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(LoggerTest, AFirstRunWritesOnlyErrorsAndStoresNothing) {
  Watch(LogSeverity::Error);  // the game's own gate, as the player's terminal has it
  const auto log = ServiceLocator::Log();
  log->Start();
  bool wasFormatted = false;
  // The callable sets the flag only if the argument is turned into text, so a message below the
  // level must cost no formatting.
  log->Warning("{0}", LazyPrint([&] { return ToText(wasFormatted = true); }));
  LogWarning("straight to the engine's log");
  log->Error("[Table] seat {0}", 2);
  EXPECT_THAT(Logged(LogSeverity::Warning), IsEmpty());
  EXPECT_TRUE(TakeError("[Table] seat 2"));
  EXPECT_FALSE(wasFormatted);
  // Start must not write the default level back, or a first run would look like a choice already
  // made.
  EXPECT_FALSE(SelectablePrefs::HasKey(SimpleLogger::kLogsLevelKey));
}

// A test reads every severity that it watches, whatever level the game logs at.
TEST_F(LoggerTest, ATestSeesTheSeveritiesThatItWatches) {
  const auto log = ServiceLocator::Log();
  log->Start();
  ASSERT_EQ(log->CurrentLogType(), LogType::Error);
  log->Warning("a warning");
  log->Debug("a debug line");
  LogInfo("an engine line");
  EXPECT_THAT(Logged(LogSeverity::Warning), ElementsAre("a warning"));
  // The fixture watches warnings but not Info or Debug from the start. Lines missed now do not
  // turn up after the later Watch call.
  EXPECT_THAT(Logged(LogSeverity::Info), IsEmpty());
  Watch(LogSeverity::Debug);
  log->Debug("another debug line");
  LogDebug("an engine debug line");
  // The game's logger passes its Debug lines to the engine as Info, while the engine's own
  // LogDebug keeps its severity.
  EXPECT_THAT(Logged(LogSeverity::Info), ElementsAre("another debug line"));
  EXPECT_THAT(Logged(LogSeverity::Debug), ElementsAre("an engine debug line"));
}

// The terminal's ask is read once, so a fresh copy of this program is started with it.
TEST_F(LoggerTest, TheTerminalsAskForInfoLetsInfoThroughAndLeavesTheLevel) {
  const auto infoPassesAtTheDefaultLevel = [this] {
    const auto log = ServiceLocator::Log();
    log->Start();
    log->Info("[Turn] an info line");
    LogInfo("an engine line");
    log->Debug("[Turn] a debug line");
    // The Debug line would arrive at Info severity too, so its absence shows that the logger
    // itself held it back. Info passes although the level still reads Error.
    const List<std::string> passed = {"[Turn] an info line", "an engine line"};
    return Logged(LogSeverity::Info) == passed && log->CurrentLogLevel() == "Error" &&
           !log->IsLevelEnabled(LogType::Info);
  };
  // Set before the copy starts, which inherits the environment, and removed afterwards so that
  // programs started later do not see it.
  setenv("TRESK_LOG", "info", 1);
  InAFreshCopy([&] { EXPECT_TRUE(infoPassesAtTheDefaultLevel()); });
  unsetenv("TRESK_LOG");
}

TEST_F(LoggerTest, TheLevelAndTheSwitchAreKept) {
  const auto log = ServiceLocator::Log();
  log->EnableLogs("Verbose");
  EXPECT_EQ(log->CurrentLogType(), LogType::Error) << "not a level name";
  log->EnableLogs("Trace");
  // A name with braces must be printed as it is and not be taken for a placeholder.
  log->LogUserInfo({.UserId = "7", .Username = "{boss}"}, LogType::Verbose);
  EXPECT_THAT(
      Logged(LogSeverity::Info),
      ElementsAre("UserId: 7 - Username: {boss} - Coins: 0 - Tokens: 0 - IsDeveloper: False"));

  log->DisableLogs();
  log->LogException(Error("dropped"));
  // A new logger reads what the last one stored. The switch and the level are kept apart: logging
  // is off, yet the level is still Trace, which includes Debug.
  const auto next = MakeRef<SimpleLogger>();
  next->Start();
  EXPECT_FALSE(next->LogsEnabled());
  EXPECT_TRUE(next->IsLevelEnabled(LogType::Debug));
}

// Acts as provider and logger in one, so lines holds both the names asked for and the texts
// logged, in order. A bad format throws from LogFormat before anything is added.
struct Recorder : RefCounted, ILoggerProvider, ILogger {
  Ref<ILogger> GetLogger(const std::string& name) override {
    lines.Add(name);
    return this;
  }
  void LogFormat(LogType, std::string_view format, std::span<const FormatArg> args) override {
    lines.Add(FormatList(Culture::Invariant(), format, args));
  }
  void LogException(const ErrorPtr& error) override { error.Throw(); }

  List<std::string> lines;
};

TEST_F(LoggerTest, ALoggerBindsAtItsFirstUseAndForGood) {
  const auto early = LogManager::GetLogger("early");
  const auto late = LogManager::GetLogger<Recorder>();
  // This first use binds the logger while there is no provider, and it stays bound to none. The
  // other logger was obtained just as early but is first used after SetProvider, so it reaches the
  // recorder.
  early->Info("lost");
  const auto recorder = MakeRef<Recorder>();
  LogManager::SetProvider(recorder);
  early->Info("lost too");
  late->Info("{braces}");
  late->Info("{1}", "a bad format is swallowed");
  // The name is requested once, at the first use. The text without arguments keeps its braces, and
  // "{1}" with a single argument throws inside the recorder, where the logger catches it.
  EXPECT_THAT(recorder->lines, ElementsAre("Recorder/", "{braces}"));

  LogManager::SetCatchLogCalls(false);
  EXPECT_THROW(LogManager::GetLogger("raw")->Info("{1}", 0), FormatError);
}

TEST_F(LoggerTest, AFailingContextDescribesItsError) {
  struct Failing : TreskLogContext {
    Json GetContextData() const override { throw Error("outer", IoError("inner")); }
  };
  const auto safe = MakeRef<SafeLogContextProvider>(MakeRef<Failing>(), "fallback");
  // The wrapper returns the error as data and follows its cause, so the inner message survives.
  EXPECT_EQ(safe->GetContextData()["Exception"]["Inner"]["Message"], "inner");
}

}  // namespace
}  // namespace tresk
