#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/engine/animation/animator.h"

namespace tresk::ui {

/// A button that cycles through named values. Each is shown by the animator trigger of its name,
/// with the bool "animate"; a change that is asked for while one is still playing is dropped.
class ToggleButton : public Component {
 public:
  /// Optional.
  Handle<Animator> animator;
  List<std::string> values;
  /// At once, before the animation.
  Event<const std::string&> OnValueChanged;

  /// Throws while no value is shown: at first, and after every disabling.
  const std::string& CurrentValue() const { return values[currentIndex_]; }
  /// Without animation or event.
  void SetCurrentValue(const std::string& value);

  void SetValue(const std::string& value, bool animate = true);
  void SetValue(int index, bool animate, bool invokeCallback);
  void SetNextValue(bool animate = true);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Change {
    int index;
    bool animate;
  };

  void Show(Change change);

  int currentIndex_ = -1;
  RoutineHandle animation_;
  Optional<Change> onEnable_;
};

}  // namespace tresk::ui
