#pragma once

#include "navigation/legacy/animated_nav_panel.h"

namespace tresk::match {

inline constexpr char kLeaveGamePopup[] = "LeaveGamePopup";

/// Asks whether to close the game, when the back key is pressed at home.
class LeaveGamePopup : public navigation::AnimatedNavPanel {
 public:
  void Quit();
};

void BuildLeaveGamePopup(Node popup);

}  // namespace tresk::match
