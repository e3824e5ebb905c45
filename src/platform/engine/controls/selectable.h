#pragma once

#include "platform/base/event.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {

class Graphic;

enum class ControlState { Normal, Pressed, Disabled };

/// The base of the controls: it knows whether it is pressed or disabled, and shows that by tinting
/// a graphic. It is touched through the graphics on and below its object.
class Selectable : public Component, public IPressHandler, public IHoverHandler {
 public:
  /// Nothing is tinted without one.
  Handle<Graphic> targetGraphic;
  Color pressedTint{0.82f, 0.82f, 0.82f};
  Color disabledTint{0.62f, 0.62f, 0.62f};
  /// For looks beyond the tint. Also raised at every enabling.
  Event<ControlState> onStateChanged;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Also false while it is inactive or a canvas group locks it, which does not change its look.
  bool IsInteractable() const;
  ControlState State() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;

 private:
  void Change(bool& flag, bool value);
  void ShowState();

  bool interactable_ = true;
  bool held_ = false;
  bool inside_ = false;
};

}  // namespace tresk
