#pragma once

#include "platform/engine/scene/container.h"

namespace tresk::match {

/// Marks the root of the template that celebrates a newly unlocked table.
class UnlockTablePopup : public Component {
 public:
  /// `Container::Fill` supplies one.
  using Factory = tresk::Factory<UnlockTablePopup>;
  using InstantiateFactory = Factory;
};

}  // namespace tresk::match
