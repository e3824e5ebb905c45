#pragma once

#include "platform/base/event.h"
#include "platform/engine/animation/animator.h"

namespace tresk::ui {

/// Shows and hides something through its animator's bool "Visible", and switches its own object
/// off once the hiding has been played.
class SetAnimatorVisible : public Component {
 public:
  Handle<Animator> animator;
  bool showOnEnable = true;
  bool deactivateOnHide = true;
  Event<> OnAnimatorHidden;

  /// Both do nothing while the animator's object is inactive.
  void Show();
  void Hide();

  void OnEnable() override;

 private:
  Routine DeactivateWhenHidden();

  RoutineHandle hiding_;
};

/// Sets "Visible" on its own object's animator whenever it is enabled.
class VisibleOnEnable : public Component {
 public:
  void OnEnable() override { GetNode().Get<Animator>()->SetBool("Visible", true); }
};

}  // namespace tresk::ui
