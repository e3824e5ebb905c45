#pragma once

#include "platform/base/delay.h"
#include "platform/base/optional.h"
#include "platform/base/static.h"

namespace tresk::backend {

/// Whether, and when, a failed connection attempt is made again. Attempts count from zero.
class IRetryPolicy {
 public:
  virtual ~IRetryPolicy() = default;

  virtual Task<> Delay(int currentAttempt) = 0;
  virtual bool ShouldRetry(int currentAttempt) const = 0;
};

class ConstantDelayRetryPolicy final : public RefCounted, public IRetryPolicy {
 public:
  /// A second between attempts, without end.
  static Ref<IRetryPolicy> Instance() { return &Singleton<ConstantDelayRetryPolicy>(); }

  explicit ConstantDelayRetryPolicy(int delayMs = 1000, Optional<int> maxAttempts = {})
      : delayMs_(delayMs), maxAttempts_(maxAttempts) {}

  Task<> Delay(int) override { return DelayRealTime(TimeSpan::FromMilliseconds(delayMs_)); }
  bool ShouldRetry(int currentAttempt) const override {
    return !maxAttempts_ || currentAttempt < *maxAttempts_;
  }

 private:
  int delayMs_;
  Optional<int> maxAttempts_;
};

}  // namespace tresk::backend
