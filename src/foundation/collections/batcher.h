#pragma once

#include <utility>

#include "foundation/async/scheduler.h"
#include "platform/base/list.h"

namespace tresk {

template <class T>
class IBatcher {
 public:
  virtual ~IBatcher() = default;
  virtual void Push(T value) = 0;
};

/// Delivers what is pushed in batches: when there are `maxCount` values, or `maxDelay` after the
/// first of them, whichever comes first.
template <class T>
class Batcher : public RefCounted, public IBatcher<T> {
 public:
  Batcher(int maxCount, TimeSpan maxDelay, Action<List<T>> processBatch, Ref<IScheduler> scheduler)
      : maxCount_(maxCount),
        maxDelay_(maxDelay),
        processBatch_(std::move(processBatch)),
        scheduler_(std::move(scheduler)) {}

  void Push(T value) override {
    queue_.Add(std::move(value));
    if (queue_.Count() >= maxCount_) return Flush();
    if (!scheduledAction_)
      scheduledAction_ = scheduler_->Schedule(maxDelay_, {this, &Batcher::Flush});
  }

 private:
  // The batch goes last, so a receiver that fails or pushes again finds the batcher ready.
  void Flush() {
    if (scheduledAction_) std::exchange(scheduledAction_, nullptr)->Dispose();
    processBatch_.InvokeIfSet(std::exchange(queue_, {}));
  }

  int maxCount_;
  TimeSpan maxDelay_;
  Action<List<T>> processBatch_;
  Ref<IScheduler> scheduler_;
  List<T> queue_;
  Ref<IDisposable> scheduledAction_;
};

/// Makes batchers over one scheduler.
class BatcherManager : public RefCounted {
 public:
  explicit BatcherManager(Ref<IScheduler> scheduler) : scheduler_(std::move(scheduler)) {
    if (!scheduler_) throw ArgumentNullError("scheduler");
  }

  template <class T>
  Ref<IBatcher<T>> GetBatcher(int maxCount, TimeSpan maxDelay, Action<List<T>> processBatch) const {
    return MakeRef<Batcher<T>>(maxCount, maxDelay, std::move(processBatch), scheduler_);
  }

 private:
  Ref<IScheduler> scheduler_;
};

}  // namespace tresk
