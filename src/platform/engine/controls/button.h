#pragma once

#include "platform/engine/controls/selectable.h"

namespace tresk {

/// Raises `onClick` when it is tapped while interactable.
class Button : public Selectable, public IClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEvent&) override {
    if (IsInteractable()) onClick.Raise();
  }
};

}  // namespace tresk
