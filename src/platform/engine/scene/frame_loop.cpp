#include "platform/engine/scene/frame_loop.h"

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

void Run(Phase phase) { FrameLoop::On(phase).RaiseGuarded(); }

}  // namespace

Task<> EndOfFrame() {
  if (!*frameEnd) frameEnd->Emplace();
  return (*frameEnd)->GetTask();
}

Event<>& FrameLoop::On(Phase phase) { return (*phases)[static_cast<int>(phase)]; }

void FrameLoop::Step(double seconds) {
  Lifecycle& lifecycle = Lifecycle::Get();
  // While paused, only the cover runs: real time goes on, the game's stands still.
  const Node only = Application::IsPaused() ? Application::Cover() : Node();
  Clock::Tick(seconds, only ? 0 : kLongestGameFrame);
  Scenes::RunNextOperation();
  Run(Phase::Input);
  lifecycle.RunUpdates(only);
  Run(Phase::Update);
  Run(Phase::Animation);
  lifecycle.RunLateUpdates(only);
  Run(Phase::LateUpdate);
  lifecycle.DestroyDoomed();
  Run(Phase::Layout);
  Run(Phase::Meshes);
  Run(Phase::Draw);
  if (const auto waiters = std::exchange(*frameEnd, {})) waiters->TrySetResult();
  Run(Phase::EndOfFrame);
  lifecycle.DestroyDoomed();
  Application::ResetIfAsked();
}

}  // namespace tresk
