#include "platform/engine/driver/driver.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <iostream>

#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/runtime.h"
#include "platform/base/stepped_company.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/driver/screen_reader.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/frame_loop.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/screen.h"

namespace tresk {
namespace {

constexpr int kDragFrames = 12;
// Something that pulses gently is at rest; something that slides in is not.
constexpr float kRestingPixelsPerFrame = 2;

double SecondsOf(clockid_t clock) {
  timespec spent{};
  clock_gettime(clock, &spent);
  return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

// Of every thread, since the process began.
double CpuSeconds() { return SecondsOf(CLOCK_PROCESS_CPUTIME_ID); }

// Of the main thread alone, which the machine's other work does not lengthen.
double FrameCpuSeconds() { return SecondsOf(CLOCK_THREAD_CPUTIME_ID); }

// Of the main thread alone: how often it waited, and how often it was made to wait.
rusage ThreadUsage() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage;
}

template <class Frame>
Json Percentiles(const std::vector<Frame>& frames, double Frame::* time) {
  std::vector<double> times;
  for (const Frame& frame : frames) times.push_back(frame.*time);
  std::ranges::sort(times);
  return Json::Object({
      {"median", times.empty() ? 0 : Round(times[times.size() / 2], 4)},
      {"worst", times.empty() ? 0 : Round(times.back(), 4)},
  });
}

template <class Frame>
Json Worst(const std::vector<Frame>& frames, double Frame::* time) {
  const auto worst = std::ranges::max_element(frames, {}, time);
  if (worst == frames.end()) return Json();
  return Json::Object({
      {"ms", Round(worst->milliseconds, 4)},
      {"cpuMs", Round(worst->cpuMilliseconds, 4)},
      {"waits", worst->waits},
      {"preemptions", worst->preemptions},
      {"command", worst->command},
      {"steps",
       [&] {
         Json steps = Json::Object();
         for (size_t step = 0; step < FrameLoop::kStepNames.size(); ++step) {
           steps.Set(FrameLoop::kStepNames[step], Round(worst->steps[step], 3));
         }
         return steps;
       }()},
  });
}

/// All that is resident, and the part that no file holds: the pages of the program and its
/// libraries come and go as the machine needs memory, while those the game wrote stay.
struct Resident {
  double all = 0;
  double own = 0;
};

Resident ResidentMegabytes() {
  const auto fields = Split(ReadFile("/proc/self/statm"), ' ');
  const double page = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
  const double resident = ParseDouble(fields[1]);
  return {.all = resident * page, .own = (resident - ParseDouble(fields[2])) * page};
}

Json Run(Driver& driver, const std::string& name, const std::string& arguments) {
  for (const auto& command : Registry<DriverCommand>::All()) {
    if (command.name == name) return command.run(driver, arguments);
  }
  throw ArgumentError("There is no command \"" + name + "\"; \"help\" lists them");
}

}  // namespace

Driver::Driver(std::istream& in, std::ostream& out, std::uint64_t seed)
    : in_(in), out_(out), random_(seed) {
  earlierLog_ = SetLogHandler([this](const LogEntry& entry) { OnLog(entry); });
}

Driver::~Driver() { SetLogHandler(std::move(earlierLog_)); }

bool Driver::Serve() {
  int failed = 0;
  int unexpected = 0;
  for (std::string line; !Application::IsQuitting() && std::getline(in_, line);) {
    line = Trim(line);
    if (line.empty() || line.starts_with('#')) continue;
    const Json answer = Answer(line);
    failed += answer["ok"].AsBool() ? 0 : 1;
    unexpected += answer["errors"].Count();
    Write(answer);
  }
  Application::Stop();
  const List<std::string> atTheEnd = TakeUnexpected();
  if (failed == 0 && unexpected == 0 && atTheEnd.IsEmpty()) return true;
  // The answers told the rest already; this is the one place that says why the status is 1.
  std::cerr << Format(
      "[driver] Ends with status 1. Failed commands: {0}; errors that nobody "
      "expected: {1} during the commands, {2} as the game closed\n",
      failed, unexpected, atTheEnd.Count());
  for (const auto& message : atTheEnd) std::cerr << "[driver] As it closed: " << message << '\n';
  return false;
}

Json Driver::Answer(const std::string& line) {
  Json answer = Json::Object({{"ok", true}});
  try {
    const std::size_t nameEnd = std::min(line.find(' '), line.size());
    command_ = line;
    const Json result = Run(*this, line.substr(0, nameEnd), TrimStart(line.substr(nameEnd)));
    for (const auto& [key, value] : result.Members()) answer.Set(key, value);
  } catch (const std::exception& error) {
    answer.Set("ok", false).Set("error", error.what());
  }
  for (const auto& message : TakeUnexpected()) answer.Edit("errors").Add(message);
  if (SteppedCompany::IsJoined() && SteppedCompany::TakeSent()) answer.Set("sent", true);
  if (Application::IsQuitting()) answer.Set("quit", true);
  return answer;
}

void Driver::Write(const Json& line) { out_ << line.ToString() << std::endl; }

void Driver::OnLog(const LogEntry& entry) {
  if (earlierLog_) earlierLog_(entry);
  if (entry.severity != LogSeverity::Error) return;
  const std::scoped_lock lock(errorsMutex_);
  if (entry.stackTrace.empty()) return unexpected_.Add(entry.message);
  uncaught_.Add(Format("{0}{1}\n{2}", kNobodyCaught, entry.message, entry.stackTrace));
}

void Driver::Expect(std::string text) {
  if (text.empty()) throw ArgumentError("Say which error to expect");
  expected_.Add(std::move(text));
}

List<std::string> Driver::TakeUnexpected() {
  const std::scoped_lock lock(errorsMutex_);
  // An error that nobody caught is a fault of the game's code, unless it is thrown to be caught
  // nowhere, as a developer's test of crash reports: only a text that says so expects it.
  const auto expected = [&](const std::string& message, bool uncaught) {
    return expected_.Any([&](const std::string& text) {
      return text.starts_with(kNobodyCaught) == uncaught && Contains(message, text);
    });
  };
  List<std::string> unexpected =
      std::exchange(unexpected_, {}).Where([&](const std::string& message) {
        return !expected(message, false);
      });
  unexpected.AddRange(std::exchange(uncaught_, {}).Where([&](const std::string& message) {
    return !expected(message, true);
  }));
  return unexpected;
}

void Driver::StepFrame() {
  if (lockstep) {
    Json announcement = Json::Object({{"frame", true}});
    if (SteppedCompany::TakeSent()) announcement.Set("sent", true);
    Write(announcement);
    std::string go;
    std::getline(in_, go);
    if (Trim(go) == "go others") SteppedCompany::OthersSent();
  }
  if (Application::IsAsleep()) return Clock::Jump(TimeSpan::FromSeconds(kFrameSeconds));
  // A frame waits for background jobs only on stepped time, so that is not its cost: neither the
  // wait here nor those of the stepped clock inside the frame, for the jobs that the frame started.
  Background::WaitUntilIdle();
  const auto start = std::chrono::steady_clock::now();
  const double waitedBefore = Background::SecondsWaitedUntilIdle();
  const double cpuStart = FrameCpuSeconds();
  const rusage usageStart = ThreadUsage();
  FrameLoop::Step(kFrameSeconds);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  const double waited = (Background::SecondsWaitedUntilIdle() - waitedBefore) * 1000;
  const rusage usage = ThreadUsage();
  frames_.push_back({.milliseconds = spent.count() - waited,
                     .cpuMilliseconds = (FrameCpuSeconds() - cpuStart) * 1000,
                     .waits = usage.ru_nvcsw - usageStart.ru_nvcsw,
                     .preemptions = usage.ru_nivcsw - usageStart.ru_nivcsw,
                     .command = command_,
                     .steps = FrameLoop::LastSteps()});
  // So that a frame's jobs, as a save handed to the disk, end before its command is answered: a
  // kill after the answer finds them done.
  Background::WaitUntilIdle();
}

void Driver::Step(double seconds) {
  for (int left = CeilToInt(seconds / kFrameSeconds - 1e-4); left > 0; --left) StepFrame();
}

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what) {
  for (int left = CeilToInt(patience / kFrameSeconds); !condition(); --left) {
    if (left <= 0 || Application::IsQuitting()) {
      throw TimeoutError(Format("Waited in vain for {0}. {1}", what, screen_reader::Summary()));
    }
    StepFrame();
  }
}

bool Driver::IsShown(std::string_view name) const {
  return screen_reader::OpenPanels().Contains(name) || screen_reader::Shows(name);
}

void Driver::WaitFor(std::string_view name) {
  WaitUntil([&] { return IsShown(name); }, name);
}

bool Driver::CanTap(std::string_view name) const { return screen_reader::PointOn(name).HasValue(); }

Vector2 Driver::WaitForPointOn(std::string_view name) {
  Optional<Vector2> point;
  const auto isAtRest = [&] {
    const auto before = std::exchange(point, screen_reader::PointOn(name));
    return before && point && Distance(*before, *point) <= kRestingPixelsPerFrame;
  };
  WaitUntil(isAtRest, Format("{0} to be within reach", name));
  return *point;
}

void Driver::Tap(std::string_view name) { TapAt(WaitForPointOn(name)); }

void Driver::Drag(std::string_view name, Vector2 distance) {
  const Vector2 from = WaitForPointOn(name);
  DragBetween(from, from + distance);
}

void Driver::TapAt(Vector2 point) {
  Input::PressPointer(point);
  StepFrame();
  Input::ReleasePointer(point);
  StepFrame();
}

void Driver::DragBetween(Vector2 from, Vector2 to) {
  Input::PressPointer(from);
  StepFrame();
  for (int frame = 1; frame <= kDragFrames; ++frame) {
    Input::MovePointer(Lerp(from, to, static_cast<float>(frame) / kDragFrames));
    StepFrame();
  }
  Input::ReleasePointer(to);
  StepFrame();
}

void Driver::Type(std::string text) {
  Input::TypeText(std::move(text));
  StepFrame();
}

void Driver::Press(Key key) {
  Input::PressKey(key);
  StepFrame();
}

void Driver::Monkey(int actions) {
  const auto anywhere = [&] {
    return Screen::Size() * Vector2{random_.NextFloat(), random_.NextFloat()};
  };
  for (; actions > 0; --actions) {
    const int roll = random_.Next(100);
    const Vector2 point = anywhere();
    const auto target =
        roll < 70 ? screen_reader::PointOnAnyTappable(random_) : Optional<Vector2>();
    if (target) {
      TapAt(*target);
    } else if (roll < 80) {
      TapAt(point);
    } else if (roll < 92) {
      DragBetween(point, anywhere());
    } else {
      Press(Key::Back);
    }
    // Often too soon for a transition to have ended, which is where faults hide.
    Step(random_.Chance(0.4) ? 0 : random_.NextDouble());
    // It would otherwise find its way out of the game within a few dozen taps.
    Application::CancelQuit();
  }
}

Json Driver::TakeStats() {
  const std::vector<Frame> frames = std::exchange(frames_, {});
  const Resident resident = ResidentMegabytes();
  const Json wall = Percentiles(frames, &Frame::milliseconds);
  const Json cpu = Percentiles(frames, &Frame::cpuMilliseconds);
  return Json::Object({
      {"frames", frames.size()},
      {"frameMsMedian", wall["median"]},
      {"frameMsWorst", wall["worst"]},
      {"frameCpuMsMedian", cpu["median"]},
      {"frameCpuMsWorst", cpu["worst"]},
      {"worstFrame", Worst(frames, &Frame::milliseconds)},
      {"worstCpuFrame", Worst(frames, &Frame::cpuMilliseconds)},
      {"drawCalls", Renderer::DrawCalls()},
      {"rssMb", Round(resident.all, 1)},
      {"anonymousMb", Round(resident.own, 1)},
      {"cpuSeconds", Round(CpuSeconds(), 3)},
      {"liveObjects", Scenes::LiveObjects()},
      {"pendingWaits", Runtime::WaitCount()},
  });
}

}  // namespace tresk
