#pragma once

#include "platform/base/clock.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Turns its object for ever.
class RotateLoop : public Component {
 public:
  /// Degrees a second, counter-clockwise.
  float speed = 1;

  void Update() override {
    GetNode().SetLocalRotation(Repeat(GetNode().LocalRotation() + speed * Clock::DeltaTime(), 360));
  }
};

}  // namespace tresk::ui
