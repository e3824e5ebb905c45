#include "platform/engine/application/application.h"

#include "platform/base/log.h"
#include "platform/base/runtime.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/lifecycle.h"
#include "platform/engine/services/asset_bundle.h"
#include "platform/engine/services/preferences.h"

namespace tresk {
namespace {

struct RunState {
  bool resetAsked = false;
  bool quitting = false;
  bool paused = false;
  Node cover;
  bool keepScreenAwake = false;
  int targetFrameRate = 0;
  Event<bool> pauseChanged;
  Event<> quit;
};

RunState& State() { return Singleton<RunState>(); }

void TellComponents(const std::function<void(Component&)>& call) {
  Lifecycle::Broadcast(Scenes::World(), call);
}

void SavePreferences() { RunGuarded(Preferences::Save); }

}  // namespace

std::string_view Application::Version() { return TRESK_VERSION; }

void Application::Start(std::span<void (*const)(AppBuilder&)> folders) {
  AppBuilder builder;
  for (const auto install : folders) install(builder);
  AppBuilder::Boot();
}

void Application::Stop() {
  State().quitting = true;
  // The run ends here as at a hard reset: what its waits meet as the game closes is that end.
  Runtime::EndTheRun();
  {
    const Preferences::SavedTogether together;
    TellComponents(&Component::OnApplicationQuit);
  }
  State().quit.RaiseGuarded();
  Scenes::Clear();
  SavePreferences();
}

void Application::HardReset() { State().resetAsked = true; }

void Application::ResetIfAsked() {
  if (!std::exchange(State().resetAsked, false)) return;
  Runtime::EndTheRun();
  Scenes::Clear();
  AssetBundle::UnloadAll();
  SharedAsset::EndAll();
  Runtime::DropWaitsOfDestroyedOwners();
  RunCallback(AppBuilder::Boot);
}

void Application::Quit() { State().quitting = true; }

void Application::CancelQuit() { State().quitting = false; }

bool Application::IsQuitting() { return State().quitting; }

bool Application::IsPaused() { return State().paused; }

void Application::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) == paused) return;
  if (!paused) {
    // Back in front, what changed reaches the disk after the frame, as any change does.
    TellComponents([](Component& component) { component.OnApplicationPause(false); });
    TellComponents([](Component& component) { component.OnApplicationFocus(true); });
    State().pauseChanged.RaiseGuarded(false);
    return;
  }
  // In the background the game may be killed at any moment: what every component saves is handed
  // to the disk at once, in one write. The frame does not wait for it: a full-screen ad sends the
  // game to the background while its frames go on.
  const Preferences::SavedTogether together(Preferences::SavedTogether::Write::InBackground);
  TellComponents([](Component& component) { component.OnApplicationFocus(false); });
  TellComponents([](Component& component) { component.OnApplicationPause(true); });
  State().pauseChanged.RaiseGuarded(true);
}

void Application::SetCover(Node cover) { State().cover = std::move(cover); }

const Node& Application::Cover() {
  if (!State().cover) State().cover = {};
  return State().cover;
}

bool Application::IsAsleep() { return IsPaused() && !Cover(); }

Event<bool>& Application::PauseChanged() { return State().pauseChanged; }

Event<>& Application::Quitting() { return State().quit; }

int Application::TargetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond;
}

bool Application::KeepsScreenAwake() { return State().keepScreenAwake; }

void Application::SetKeepScreenAwake(bool awake) { State().keepScreenAwake = awake; }

}  // namespace tresk
