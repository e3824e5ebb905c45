#pragma once

#include <vector>

#include "platform/engine/controls/selectable.h"

namespace tresk {

class Toggle;

/// Lets at most one of its toggles be on.
class ToggleGroup : public Component {
 public:
  /// Whether a tap may switch off the one that is on.
  bool allowSwitchOff = false;

  /// The one that is on, or empty.
  Handle<Toggle> ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;

  void SwitchOffAllBut(const Toggle* kept, bool notify);

  std::vector<Handle<Toggle>> toggles_;
};

/// An on and off switch that a tap flips.
class Toggle : public Selectable, public IClickHandler {
 public:
  explicit Toggle(bool isOn = false) : isOn_(isOn) {}

  /// Active while it is on; optional.
  Node checkmark;
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool isOn) { Set(isOn, true); }
  void SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }
  void SetGroup(Handle<ToggleGroup> group);

  void OnEnable() override;
  void OnPointerClick(PointerEvent& event) override;

 private:
  friend class ToggleGroup;

  void Set(bool isOn, bool notify);

  bool isOn_;
  Handle<ToggleGroup> group_;
};

}  // namespace tresk
