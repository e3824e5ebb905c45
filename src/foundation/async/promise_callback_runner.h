#pragma once

#include <queue>

#include "platform/base/action.h"
#include "platform/base/async/completion.h"
#include "platform/base/ref.h"

namespace tresk {

/// The place where the blocks chained on a promise run. A promise takes the default runner when it
/// is made, and a chain keeps the runner of its first promise.
class PromiseCallbackRunner : public detail::BlockRunner {
 public:
  /// Never empty: setting none installs a new synchronous runner.
  static Ref<PromiseCallbackRunner> DefaultRunner();
  static void SetDefaultRunner(Ref<PromiseCallbackRunner> runner);

  /// What a new promise stores for `given`. Nothing stands for the stock runner, and spares each
  /// block the detour.
  static Ref<detail::BlockRunner> ForNewPromise(const Ref<PromiseCallbackRunner>& given = {});

 protected:
  PromiseCallbackRunner() = default;
};

/// Runs each block at once.
class SyncPromiseCallbackRunner final : public PromiseCallbackRunner {
 public:
  void Run(Action<> action) override;
};

/// Queues the blocks until whoever installed it calls `Tick`.
class AsyncPromiseCallbackRunner final : public PromiseCallbackRunner {
 public:
  void Run(Action<> action) override;

  /// Also runs what is queued meanwhile. An error ends the tick, and the rest stays queued.
  void Tick();

  std::queue<Action<>> actions;
};

}  // namespace tresk
