#include "support/runtime_test.h"

#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/saturate.h"

namespace tresk {
namespace {

int FramesIn(double seconds) {
  return SaturateToInt(std::ceil(seconds / RuntimeTest::kFrameSeconds - 1e-4));
}

}  // namespace

RuntimeTest::RuntimeTest() { RestartRuntime(); }

RuntimeTest::~RuntimeTest() {
  // The test's own callbacks point into a body that has already returned.
  MarkDestroyed();
  runtime_.Reset();
  for (const std::string& error : Logged(LogSeverity::Error)) {
    ADD_FAILURE() << "Unexpected error in the log: " << error;
  }
}

void RuntimeTest::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) RunFrame(kFrameSeconds);
}

void RuntimeTest::StepSeconds(double seconds) { Step(FramesIn(seconds)); }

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

void RuntimeTest::RunFrame(double seconds) { Clock::Tick(seconds); }

void RuntimeTest::RestartRuntime() {
  runtime_.Emplace(RuntimeOptions{.stepped = true, .seed = 1});
  SetLogHandler([this](const LogEntry& entry) { logged_.Add(entry); });
  WatchLog(watched_);
}

}  // namespace tresk
