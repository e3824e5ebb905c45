/*
 * Runs each test on a runtime whose time moves only when the test steps it, and gathers what is
 * logged so that leftover errors fail the test. All stepping ends in `RunFrame`, which a fixture
 * may replace, and the log handler fills `logged_`, from which `TakeError` removes what the test
 * expected.
 */
#include "support/runtime_test.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "platform/base/clock.h"
#include "platform/base/saturate.h"

namespace tresk {
namespace {

// Rounds up to whole frames; the small allowance keeps rounding noise from adding one. 0.1 s is 6
// frames, 0.11 s is 6.6 and so 7.
int FramesIn(double seconds) {
  return SaturateToInt(std::ceil(seconds / RuntimeTest::kFrameSeconds - 1e-4));
}

}  // namespace

RuntimeTest::RuntimeTest() { RestartRuntime(); }

RuntimeTest::~RuntimeTest() {
  // The test's own callbacks point into a body that has already returned.
  MarkDestroyed();
  // The runtime ends before the log is judged, so errors logged while it shuts down count too.
  runtime_.Reset();
  for (const std::string& error : Logged(LogSeverity::Error)) {
    ADD_FAILURE() << "Unexpected error in the log: " << error;
  }
}

void RuntimeTest::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) RunFrame(kFrameSeconds);
}

void RuntimeTest::StepSeconds(double seconds) { Step(FramesIn(seconds)); }

// The condition is checked before the first frame and after the last, so a `maxSeconds` of 0
// checks once without stepping.
bool RuntimeTest::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
  for (int left = FramesIn(maxSeconds); !condition(); --left) {
    if (left <= 0) return false;
    Step();
  }
  return true;
}

testing::AssertionResult RuntimeTest::TakeError(std::string_view text) {
  const int index = logged_.FindIndex([text](const LogEntry& entry) {
    return entry.severity == LogSeverity::Error && entry.message.find(text) != std::string::npos;
  });
  if (index < 0) return testing::AssertionFailure() << "No logged error contains \"" << text << '"';
  // Only one entry goes, so an error logged twice has to be taken twice.
  logged_.RemoveAt(index);
  return testing::AssertionSuccess();
}

void RuntimeTest::Watch(LogSeverity least) {
  watched_ = least;
  WatchLog(least);
}

List<std::string> RuntimeTest::Logged(LogSeverity severity) const {
  return logged_.Where([severity](const LogEntry& entry) { return entry.severity == severity; })
      .Select(&LogEntry::message);
}

void RuntimeTest::InAFreshCopy(const std::function<void()>& body) {
  // The copy's failures go back as its output, which the test shows where the copy failed.
  const auto run = [&] {
    body();
    for (const std::string& error : Logged(LogSeverity::Error)) {
      ADD_FAILURE() << "Unexpected error in the log: " << error;
    }
    const testing::TestResult& result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int part = 0; part < result.total_part_count(); ++part) {
      if (result.GetTestPartResult(part).failed()) std::cerr << result.GetTestPartResult(part);
    }
    std::cerr.flush();
    // `_Exit` runs no destructors, which is why the leftover errors are checked above as well.
    std::_Exit(result.Failed() ? 1 : 0);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

void RuntimeTest::RunFrame(double seconds) { Clock::Tick(seconds); }

// Handler and level are set anew for each runtime, while `logged_` carries over: errors from
// before a restart still count.
void RuntimeTest::RestartRuntime() {
  runtime_.Emplace(RuntimeOptions{.stepped = true, .seed = 1});
  SetLogHandler([this](const LogEntry& entry) { logged_.Add(entry); });
  WatchLog(watched_);
}

}  // namespace tresk
