#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/input/input.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {

class Driver;

/// A command of `tresk_drive`; a folder adds its own with `AppBuilder::Add`. `run` gets the rest of
/// the line, returns what to add to the answer (an object, or null), and fails by throwing.
struct DriverCommand {
  std::string name;
  std::string usage;
  std::function<Json(Driver&, const std::string& arguments)> run;
};

/// Tells the driver which panels are open, from the bottom up, and what is changing them, empty
/// when nothing is. Registered by whoever keeps them.
struct OpenPanelsSource {
  std::function<List<std::string>()> list;
  std::function<std::string()> changing;
};

/// Plays the game on stepped time, as a finger would: through hit testing, never by calling it.
/// A name is that of an object, or of several of its ancestors and then its own, as in
/// "Header/Close". Whatever runs out of patience throws `TimeoutError`, saying what is on screen.
class Driver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  Driver(std::istream& in, std::ostream& out, std::uint64_t seed);
  ~Driver();

  /// Answers commands until the input ends or the game quits. False if a command failed or an error
  /// was logged that nobody expected, even as the game closed; the error stream then says which.
  bool Serve();

  /// No frame runs while the game is paused; only time passes.
  void StepFrame();
  void Step(double seconds);
  void WaitUntil(const std::function<bool()>& condition, std::string_view what);
  /// Until a panel of that id is open, or an object of that name shows something.
  void WaitFor(std::string_view name);
  bool IsShown(std::string_view name) const;

  /// These wait until the object is uncovered and at rest.
  void Tap(std::string_view name);
  void Drag(std::string_view name, Vector2 distance);
  bool CanTap(std::string_view name) const;

  /// In screen pixels.
  void TapAt(Vector2 point);
  void DragBetween(Vector2 from, Vector2 to);
  void Type(std::string text);
  void Press(Key key);
  /// Random taps, drags and back keys.
  void Monkey(int actions);

  /// From now on, an error whose message holds this text is no failure; one that nobody caught
  /// only when the text begins with `kNobodyCaught`, as the report of such an error does.
  void Expect(std::string text);
  static constexpr std::string_view kNobodyCaught = "Nobody caught ";

  /// The frame times since the last call, by the clock and in processor time of the main thread,
  /// the frames worst by each with what they waited for and the command they ran in, and the
  /// counts that reveal leaks.
  Json TakeStats();

  /// How much game time a wait may take.
  double patience = 30;
  /// Before each frame, writes `{"frame":true}` and waits for a line, so that a test can step other
  /// games along with this one.
  bool lockstep = false;

 private:
  Json Answer(const std::string& line);
  void Write(const Json& line);
  void OnLog(const LogEntry& entry);
  List<std::string> TakeUnexpected();
  Vector2 WaitForPointOn(std::string_view name);

  std::istream& in_;
  std::ostream& out_;
  Random random_;
  std::mutex errorsMutex_;  // any thread may log
  List<std::string> expected_;
  List<std::string> unexpected_;
  List<std::string> uncaught_;
  /// One stepped frame, as the main thread spent it.
  struct Frame {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    /// Times it gave up the processor to wait (a lock, a file, another thread, the driver), and
    /// times the system took it away for other work on the machine.
    long waits = 0;
    long preemptions = 0;
    std::string command;
    /// `FrameLoop::LastSteps`.
    std::array<double, FrameLoop::kStepNames.size()> steps{};
  };

  std::vector<Frame> frames_;
  std::string command_;  // the one being answered
  LogHandler earlierLog_;
};

/// The commands that every game has.
List<DriverCommand> StandardDriverCommands();

}  // namespace tresk
