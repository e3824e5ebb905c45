#pragma once

#include "foundation/async/scheduler.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Schedules actions in game time, as routines. They end with the component that runs them: this
/// one, one set in the scene, or, when that is not enabled, one made to outlive the scenes.
class MotraScheduler final : public Component, public IScheduler {
 public:
  Ref<IDisposable> Schedule(TimeSpan delay, Action<> action) override;

  Handle<Component> _coroutineRunner;

 private:
  Component& CoroutineRunner();
};

}  // namespace tresk
