/*
 * Picks one of the named values and shows it by animator trigger. While the animator is inactive
 * the change is kept in onEnable_, a newer one replacing the older, and OnEnable plays it. Without
 * an animator only the index and the event remain.
 */
#include "ui/controls/toggle_button.h"

#include "ui/animation/animator_extensions.h"

namespace tresk::ui {

void ToggleButton::SetCurrentValue(const std::string& value) {
  const int index = values.IndexOf(value);
  if (index != currentIndex_) SetValue(index, false, false);
}

void ToggleButton::SetValue(const std::string& value, bool animate) {
  SetValue(values.IndexOf(value), animate, true);
}

void ToggleButton::SetValue(int index, bool animate, bool invokeCallback) {
  // An unknown name arrives here as -1 and is dropped as well.
  if (!values.HasIndex(index) || animation_.IsRunning()) return;
  if (!animator) {
    currentIndex_ = index;
  } else if (animator->GetNode().ActiveInHierarchy()) {
    Show({index, animate});
  } else {
    onEnable_ = Change{index, animate};
  }
  if (invokeCallback) OnValueChanged.Raise(values[index]);
}

void ToggleButton::SetNextValue(bool animate) {
  // From -1, when nothing is shown, this gives 0; of three values, index 2 gives 3 % 3 = 0.
  if (!values.IsEmpty()) SetValue((currentIndex_ + 1) % values.Count(), animate, true);
}

void ToggleButton::OnEnable() {
  if (onEnable_) Show(*onEnable_);
}

void ToggleButton::OnDisable() {
  currentIndex_ = -1;
  animation_.Stop();
}

void ToggleButton::Show(Change change) {
  onEnable_.Reset();
  currentIndex_ = change.index;
  animator->SetBool("animate", change.animate);
  animator->SetTrigger(values[change.index]);
  animation_ = StartRoutine(AnimatorExtensions::WaitAnimation(animator));
}

}  // namespace tresk::ui
