#pragma once

#include "platform/base/static.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Slider;
}

namespace tresk::app {

class StartLoadingOperation;

inline constexpr char kSplashPanel[] = "Splash";

/// The first screen. It starts the loading graph, and shows how far that has come.
class SplashController : public Component {
 public:
  /// Whether the player asked for the tutorial at the first start.
  static bool RequestedTutorial();
  /// The last step of the access flow that analytics was told.
  static const Static<std::string> TutorialStep;

  void Awake() override;
  void Update() override;
  void OnPanelFocus(bool entering);

  Handle<StartLoadingOperation> loading;
  Handle<Slider> progress;
};

void BuildSplash(Node panel);

}  // namespace tresk::app
