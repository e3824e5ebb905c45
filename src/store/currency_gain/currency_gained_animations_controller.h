#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::store {

/// Orders the animations in which gained currency flies to its counter.
class CurrencyGainedAnimationsController : public Component {
 public:
  // TODO(store): queue and play the animations, and keep their sources and targets.

  /// While it is set, nothing leaves the queue: a screen is still revealing its prizes.
  bool wait = false;
  bool IsPlaying = false;
};

}  // namespace tresk::store
