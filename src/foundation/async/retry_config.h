#pragma once

#include <string>

#include "platform/base/format.h"
#include "platform/base/time_span.h"

namespace tresk {

/// How often to try a call, and how long to pause in between.
struct RetryConfig {
  int MaxAttempts = 0;
  TimeSpan Delay;

  std::string ToString() const {
    return Format("[RetryConfig: MaxAttempts={0}, Delay={1}]", MaxAttempts, Delay);
  }
};

}  // namespace tresk
