#pragma once

#include <string>

#include "devtools/debug_gui/gui.h"
#include "foundation/services/located.h"
#include "platform/engine/scene/routine.h"

namespace tresk::devtools {

/// The frame-rate window: the rate of the last half second, coloured by how good it is, in a small
/// window that a finger drags. It is switched from the developer page, and remembered for each
/// user: `ServiceLocator::FPSCounter()`.
class FPSCounter : public GUIBehaviour {
 public:
  /// In canvas units, from the top left; kept from pass to pass, so it stays where it was dropped.
  Rect startRect{10, 10, 240, 84};
  bool updateColor = true;
  bool allowDrag = true;
  /// Seconds of scaled time between two measurements.
  float frequency = 0.5f;
  /// Clamped to 0..10.
  int nbDecimal = 1;

  /// "FPS_ENABLED_" and the current user's id.
  std::string Key() const;
  bool IsFPSCounterEnabled() const;
  void SetIsFPSCounterEnabled(bool enabled) const;
  bool GUIEnabled() const { return guiEnabled_; }
  const std::string& Shown() const { return sFPS_; }
  Color ShownColor() const { return color_; }

  void ToggleFPSCounter();
  /// Shows the window when the user left it on, and hides it when not.
  void FollowTheUser();
  /// The text and colour of a rate.
  static std::string FormatRate(float rate, int decimals);
  static Color ColorOf(float rate);

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  Routine Measure();

  float accum_ = 0;
  int frames_ = 0;
  Color color_ = Color::White();
  std::string sFPS_;
  bool guiEnabled_ = false;
  RoutineHandle fpsRoutine_;
};

}  // namespace tresk::devtools

TRESK_LOCATED(FPSCounter, devtools::FPSCounter)
