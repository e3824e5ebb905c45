#pragma once

#include <functional>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Button;
class Canvas;
}  // namespace tresk

namespace tresk::ftue {

class FTUEController;

/// What may open once the welcome at home has ended, as the club's meeting popup does; the folder
/// that owns it adds it (`app.Add`).
struct AfterWelcomeHome {
  std::function<void()> open;
};

/// The welcome popup of the 2023 first run, whose balloon leads to the chooser.
class FtuePopup2023Filler : public Component {
 public:
  void OnWelcomeHomeClicked();
};

/// The 2023 welcome at home: it points at the play button, which is drawn over its shade, and is
/// seen for good once the player taps play or the step's exit ends.
class HomeFtue2023Filler : public Component {
 public:
  /// How long the step takes to open before the play button comes over its shade.
  static constexpr double kInitialDelay = 0.4;

  void OnEnable() override;
  void OnDisable() override;
  /// Keeps the balloon just above the play button, which stands higher or lower with the room
  /// that the banner leaves.
  void LateUpdate() override;
  /// The step's opening delay has ended: the play button comes over the shade.
  void InitialDelayEnd();
  void ExitEnd();
  void FinishFtueStep();

  Handle<Canvas> playButtonCanvas;
  Handle<Button> playButton;
  /// Its pointing tail hangs from its lower edge.
  Node balloon;
  Node tail;
  Handle<FTUEController> controller2023;

 private:
  void StopOverriding();
  Routine OpeningDelay();
};

}  // namespace tresk::ftue
