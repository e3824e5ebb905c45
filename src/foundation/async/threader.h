#pragma once

#include "platform/base/action.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// The forerunner of `ThreadDispatcher`, with one queue for the whole run and no promises. An
/// action that throws loses the rest of its frame's batch.
class Threader final : public Component {
 public:
  /// Any thread may call it. The action runs in the next update of any `Threader`.
  static void RunOnUIThread(Action<> action);

  void Update() override;
};

}  // namespace tresk
