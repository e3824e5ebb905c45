#pragma once

#include "platform/base/action.h"

namespace tresk {

/// A question about the game's state that screens show or hide things by.
class ICondition {
 public:
  virtual ~ICondition() = default;
  virtual bool Evaluate() = 0;
};

/// A condition that also tells when its answer changes.
class IUpdatableCondition {
 public:
  virtual ~IUpdatableCondition() = default;
  virtual void RegisterConditionChanged(const Action<bool>& handler) = 0;
  /// Removes every handler of that owner.
  virtual void UnregisterConditionChanged(const Owner& owner) = 0;
};

}  // namespace tresk
