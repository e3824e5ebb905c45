#include "platform/engine/scene/frame_loop.h"

#include <chrono>

#include "platform/base/clock.h"
#include "platform/base/static.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/lifecycle.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {
namespace {

// After a stall or a pause, animations go on from where they were instead of skipping ahead.
constexpr double kLongestGameFrame = 1.0 / 3;

const Static<std::array<Event<>, static_cast<int>(Phase::EndOfFrame) + 1>> phases;
const Static<Optional<TaskCompletionSource<>>> frameEnd;
using Steps = std::array<double, FrameLoop::kStepNames.size()>;
const Static<Steps> lastSteps;

void Run(Phase phase) { FrameLoop::On(phase).RaiseGuarded(); }

/// Times the steps of one frame, one after the other.
class StepTimes {
 public:
  StepTimes() : last_(std::chrono::steady_clock::now()) {}
  void EndStep() {
    const auto now = std::chrono::steady_clock::now();
    steps_[next_++] = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }

 private:
  std::chrono::steady_clock::time_point last_;
  Steps& steps_ = *lastSteps;
  size_t next_ = 0;
};

}  // namespace

Task<> EndOfFrame() {
  if (!*frameEnd) frameEnd->Emplace();
  return (*frameEnd)->GetTask();
}

Event<>& FrameLoop::On(Phase phase) { return (*phases)[static_cast<int>(phase)]; }

void FrameLoop::Step(double seconds) {
  Lifecycle& lifecycle = Lifecycle::Get();
  StepTimes times;
  // While paused, only the cover runs: real time goes on, the game's stands still.
  const Node only = Application::IsPaused() ? Application::Cover() : Node();
  Clock::Tick(seconds, only ? 0 : kLongestGameFrame);
  Scenes::RunNextOperation();
  times.EndStep();
  Run(Phase::Input);
  times.EndStep();
  lifecycle.RunUpdates(only);
  Run(Phase::Update);
  Run(Phase::Animation);
  lifecycle.RunLateUpdates(only);
  Run(Phase::LateUpdate);
  lifecycle.DestroyDoomed();
  times.EndStep();
  Run(Phase::Layout);
  times.EndStep();
  Run(Phase::Meshes);
  times.EndStep();
  Run(Phase::Draw);
  times.EndStep();
  if (const auto waiters = std::exchange(*frameEnd, {})) waiters->TrySetResult();
  Run(Phase::EndOfFrame);
  lifecycle.DestroyDoomed();
  Application::ResetIfAsked();
  times.EndStep();
}

const std::array<double, FrameLoop::kStepNames.size()>& FrameLoop::LastSteps() {
  return *lastSteps;
}

}  // namespace tresk
