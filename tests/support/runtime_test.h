#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/base/runtime.h"

namespace tresk {

/// Gives a test a fresh, stepped and seeded `Runtime`, and fails it for each logged error that it
/// does not take with `TakeError`. The fixture can own callbacks: `Subscribe(this, [&] {...})`.
class RuntimeTest : public testing::Test, public RefCounted {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  RuntimeTest();
  ~RuntimeTest() override;

  void Step(int frames = 1);
  /// Steps as many frames as fill that much real time.
  void StepSeconds(double seconds);
  /// Steps until the condition holds; false if it still does not after `maxSeconds`.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double maxSeconds = 10);

  /// Accepts the oldest logged error that contains the text; fails if there is none.
  [[nodiscard]] testing::AssertionResult TakeError(std::string_view text);
  /// The messages logged so far at one severity, without the errors already taken. Warnings and
  /// errors are seen whatever level the game logs at; `Watch` asks for lower severities too.
  List<std::string> Logged(LogSeverity severity) const;
  void Watch(LogSeverity least);
  /// Runs that in a fresh copy of this program, which starts the test anew and stops at this
  /// call: for what shows only in a program that has done nothing yet, as a library not loaded or
  /// the environment read once, whichever tests ran here first. The copy's failures are the test's.
  void InAFreshCopy(const std::function<void()>& body);

 protected:
  /// One frame. A fixture that has a frame loop runs that instead.
  virtual void RunFrame(double seconds);

  /// Ends the runtime as the program's exit would, and starts a new one.
  void RestartRuntime();

 private:
  List<LogEntry> logged_;
  LogSeverity watched_ = LogSeverity::Warning;
  Optional<Runtime> runtime_;
};

}  // namespace tresk
