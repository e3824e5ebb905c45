#pragma once

#include <string_view>

#include "platform/engine/scene/component.h"

namespace tresk::app {
class AppInitializer;
}

namespace tresk {
class Text;
}

namespace tresk::devtools {

/// Once the app is open, takes the debug console away from anyone who is not a developer, and
/// shows it to a developer who asked for it with the preference "enableConsoleDebug".
class GameConsoleActivator : public Component {
 public:
  static constexpr std::string_view enableConsoleDebug = "enableConsoleDebug";

  /// The start-up's; `ServiceLocator::AppInitializer()` when not set.
  Handle<app::AppInitializer> gsInit;
  /// May be absent.
  Node consoleObj;

  void Start() override;
  void OnOpenAppDone();
  void ShowConsole();
  void HideConsole();
};

/// The latest lines of the log, over every screen.
class GameConsole : public Component {
 public:
  Handle<Text> lines;

  void OnEnable() override;
  void Update() override;

 private:
  float sinceRefresh_ = 1;
};

void BuildGameConsole(Node root);

}  // namespace tresk::devtools
