#pragma once

#include <functional>

#include "foundation/services/located.h"
#include "platform/base/static.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Slider;
}

namespace tresk::app {

class StartLoadingOperation;

inline constexpr char kSplashPanel[] = "Splash";

/// What the splash's help button opens, which the help desk registers with `app.Add`.
struct SplashHelp {
  std::function<void()> open;
};

/// The first screen. It starts the loading graph, and shows how far that has come.
class SplashController : public Component {
 public:
  /// Whether the player asked for the tutorial at the first start.
  static bool RequestedTutorial();
  /// The last step of the access flow that analytics was told.
  static const Static<std::string> TutorialStep;

  /// How long a start may take before the help button shows.
  static constexpr double kHelpButtonSeconds = 8;

  void Awake() override;
  void Update() override;
  void OnPanelFocus(bool entering);
  /// Nothing happens when no countdown runs.
  void StopHelpButtonCountdown();
  /// The help desk once it knows the player, and until then the info screen with the support's
  /// address.
  void OpenHelp();

  Handle<StartLoadingOperation> loading;
  Handle<Slider> progress;
  Node helpButton;
  /// Holds the `SplashPopupsEnabler`.
  Node popups;

 private:
  Routine HelpButtonCountdown();

  RoutineHandle helpCountdown_;
};

void BuildSplash(Node panel);

}  // namespace tresk::app

TRESK_LOCATED(SplashController, app::SplashController)
