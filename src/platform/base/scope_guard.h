#pragma once

#include <utility>

#include "platform/base/log.h"

namespace tresk {

/// Runs an action on every way out of a scope, including the destruction of a coroutine that is
/// never resumed: `const ScopeGuard idle([this] { busy_ = false; });`. An error is logged.
template <class F>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(F action) : action_(std::move(action)) {}
  ScopeGuard(ScopeGuard&& other) noexcept
      : action_(std::move(other.action_)), armed_(std::exchange(other.armed_, false)) {}
  ~ScopeGuard() {
    if (armed_) RunGuarded(action_);
  }

  /// The action will not run.
  void Dismiss() { armed_ = false; }

 private:
  F action_;
  bool armed_ = true;
};

}  // namespace tresk
