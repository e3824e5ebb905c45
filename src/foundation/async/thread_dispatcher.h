#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk {

/// Brings callbacks that may arrive on another thread to the main one. Each action runs once, in
/// the dispatcher's next update; one that throws is logged, and the others still run.
class ThreadDispatcher final : public Component {
 public:
  /// Any thread may call it, but only the main one may use the promise. That is fulfilled right
  /// after the action has run, and never rejected.
  Promise<> RunOnMainThread(Action<> action);
  template <class O, class F>
  Promise<> RunOnMainThread(O&& owner, F action) {
    return RunOnMainThread(Action<>(owner, std::move(action)));
  }

  void Update() override;

 private:
  struct Entry {
    PromiseResolutionSource<> source;
    Action<> action;
  };

  std::atomic<bool> queued_ = false;
  std::mutex mutex_;  // guards the backlog
  // Appending to a deque moves no entry, whose promise the main thread may be using.
  std::deque<Entry> backlog_;
  std::deque<Entry> actions_;
};

}  // namespace tresk
