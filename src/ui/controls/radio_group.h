#pragma once

#include <string>

#include "navigation/fillers/modal_popup.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Image;
}

namespace tresk::ui {

/// One choice of a `RadioGroup`, known by its object's name; or a tick box by itself.
class RadioButton : public Component, public navigation::IModalPopupArgsGetter<bool> {
 public:
  /// Enabled while selected; optional.
  Handle<Image> on;
  List<Node> enabledOnSelected;
  List<Node> enabledOnDeselected;
  /// Applied at the start, unless something has chosen before.
  bool defaultState = false;
  /// With the object's name.
  Event<const std::string&> onSelected;
  Event<const std::string&> onUnselected;

  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  void Toggle() { SetSelected(!selected_); }
  void UpdateStatus(bool selected);
  bool GetArgs() override { return selected_; }

  void Start() override;

 private:
  bool selected_ = false;
  bool chosen_ = false;
};

/// Keeps at most one of its buttons selected. It hears them only while it is enabled.
class RadioGroup : public Component {
 public:
  /// Selected at the start, unless something has chosen before.
  std::string defaultSelection;
  /// Otherwise the first button is selected at the start, when none is.
  bool allowUnselected = false;
  List<Handle<RadioButton>> radioButtons;
  Event<const std::string&> onSelect;

  /// Empty when none is.
  const std::string& Selected() const { return selected_; }
  /// An unknown name changes nothing.
  void SetSelected(const std::string& name);
  void Next();
  void DeselectAll();
  void AddButton(Handle<RadioButton> button);
  void RemoveButton(Handle<RadioButton> button);
  void OnButtonSelected(const std::string& name);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  int IndexOf(const std::string& name) const;
  void Listen(RadioButton& button);

  std::string selected_;
};

}  // namespace tresk::ui
