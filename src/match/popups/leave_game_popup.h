#pragma once

#include "navigation/legacy/animated_nav_panel.h"

namespace tresk::match {

/// Asks whether to close the game, when the back key is pressed at home.
class LeaveGamePopup : public navigation::AnimatedNavPanel {
 public:
  void Quit();
};

void BuildLeaveGamePopup(Node popup);

}  // namespace tresk::match
