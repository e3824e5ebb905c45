#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Lets a screen that brings its own backdrop hide the shared one.
class BackgroundManager : public Component {
 public:
  Node background;
  Node top;
  Node bottom;

  /// Acts on the manager that woke last, and throws when there is none.
  static void SetActiveBackground(bool status);

  void Awake() override;
};

/// On a screen whose own backdrop covers the whole window: while one is enabled the shared backdrop
/// is switched off, since nothing of it would show. Without a manager it does nothing.
class OwnBackdrop : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

/// The same, in the form that a panel's transition events call.
class BackgroundDisabler : public Component {
 public:
  void DisableBackground(bool isExiting) {
    if (isExiting) BackgroundManager::SetActiveBackground(false);
  }
  void EnableBackground(bool isEntering) {
    if (isEntering) BackgroundManager::SetActiveBackground(true);
  }
};

/// The shared backdrop: felt with slowly turning diamonds, behind every screen. It is an object
/// of the persistent scene, and shows wherever a panel brings no backdrop of its own.
void BuildBackground(Node root);

}  // namespace tresk::ui
