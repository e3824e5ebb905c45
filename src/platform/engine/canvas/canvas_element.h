#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {

/// The base of the components that decide what is drawn and touched. It lets the walk over the
/// tree tell them apart with one cast.
class CanvasElement : public Component {
 public:
  enum class Role { Canvas, Group, RectMask, Mask, Graphic, Effect };

  Role GetRole() const { return role_; }

 protected:
  explicit CanvasElement(Role role) : role_(role) {}

 private:
  Role role_;
};

}  // namespace tresk
