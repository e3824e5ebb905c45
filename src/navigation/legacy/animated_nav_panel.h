#pragma once

#include "navigation/legacy/nav_panel.h"

namespace tresk {
class Animator;
}

namespace tresk::navigation {

/// The base of most older screens. It plays the animator of its own object, such as that of a kit
/// frame, and only then counts as entered or exited.
class AnimatedNavPanel : public NavPanel {
 public:
  Promise<> OnEnter() override;
  Promise<> OnExit() override;

  void Awake() override;

  Handle<Animator> animator;
};

}  // namespace tresk::navigation
