#pragma once

#include <list>
#include <utility>

#include "foundation/async/promise.h"
#include "platform/base/time_span.h"

namespace tresk {

/// Seconds of the timer's time since a wait began, and since its last check.
struct TimeData {
  float elapsedTime = 0;
  float deltaTime = 0;
};

/// Turns waiting in game time into promises. Waits are checked once a frame, the oldest first, and
/// never inside the call that makes them.
class IPromiseTimer {
 public:
  /// It takes a `TimeData`, or nothing. Its owner is kept alive, and what it throws rejects.
  using Predicate = Func<bool(TimeData)>;

  virtual ~IPromiseTimer() = default;

  virtual Promise<> WaitFor(float seconds) = 0;
  virtual Promise<> WaitUntil(Predicate predicate) = 0;
  virtual Promise<> WaitWhile(Predicate predicate) = 0;
  /// For the driver alone.
  virtual void Update(float deltaTime) = 0;

  template <class O, class F>
  Promise<> WaitUntil(O&& owner, F predicate) {
    return WaitUntil(Predicate(owner, std::move(predicate)));
  }
  template <class O, class F>
  Promise<> WaitWhile(O&& owner, F predicate) {
    return WaitWhile(Predicate(owner, std::move(predicate)));
  }

  /// Settles like `src`, or is rejected with `CancelledError` when the time has passed first.
  Promise<> Timeout(const Promise<>& src, TimeSpan timeout);
};

/// The game's one timer. It has no clock of its own: `PromiseTimerMono` feeds it each frame's time.
class PromiseTimer final : public RefCounted, public IPromiseTimer {
 public:
  using IPromiseTimer::WaitUntil;
  using IPromiseTimer::WaitWhile;

  PromiseTimer();
  ~PromiseTimer() override;

  Promise<> WaitFor(float seconds) override;
  Promise<> WaitUntil(Predicate predicate) override;
  Promise<> WaitWhile(Predicate predicate) override;
  /// A wait that is made during the pass is checked in it too.
  void Update(float deltaTime) override;

 private:
  class PredicateWait;
  using Waits = std::list<PredicateWait>;

  Waits::iterator Remove(Waits::iterator wait);

  // A float would grow too coarse for a frame's time within a day, and stop within a week.
  double curTime_ = 0;
  Waits waiting_;
};

}  // namespace tresk
