#pragma once

#include <span>
#include <string_view>

#include "platform/base/event.h"
#include "platform/engine/scene/node.h"

namespace tresk {

class AppBuilder;

/// The running game as a whole: its start, its pauses, its restarts in place and its end.
class Application {
 public:
  static constexpr std::string_view kName = "Tresk";
  static constexpr std::string_view kIdentifier = "com.quillfen.tresk";
  static std::string_view Version();

  /// Installs the folders, in order, and brings the game up.
  static void Start(std::span<void (*const)(AppBuilder&)> folders);
  /// Tells the components that the game is quitting, destroys them and saves the preferences.
  static void Stop();

  /// At the end of this frame, destroys every scene and persistent object, unloads the bundles and
  /// starts again. `Static` slots and shared assets stay.
  static void HardReset();

  /// Asks the window, or the driver, to end the game after this frame.
  static void Quit();
  static void CancelQuit();
  static bool IsQuitting();

  /// No frames run while the game is paused, as when its window is minimized. As on a phone, it
  /// loses the focus just before, and regains it just after.
  static bool IsPaused();
  static void SetPaused(bool paused);
  /// What shows over the paused game, as another app's screen does on a phone (a full-screen ad):
  /// while the game is paused, frames still run for it alone, and game time stands still.
  static void SetCover(Node cover);
  static const Node& Cover();
  /// Paused, with nothing that still needs frames.
  static bool IsAsleep();
  /// For what is not a component; raised after the components have heard.
  static Event<bool>& PauseChanged();
  static Event<>& Quitting();

  /// The most frames a second; zero or less follows the display.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool KeepsScreenAwake();
  static void SetKeepScreenAwake(bool awake);

 private:
  friend class FrameLoop;

  static void ResetIfAsked();
};

}  // namespace tresk
