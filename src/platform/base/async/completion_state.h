#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "platform/base/async/completion.h"

namespace tresk::detail {

class Wait;

/// Waits, in the order in which they began.
using Waits = std::map<std::uint64_t, Wait*>;

/// What the two ends of a result share. Only the files of this folder see it.
struct CompletionState : RefCounted {
  enum class Status { Pending, Fulfilled, Rejected };

  /// Settled, or without anyone left who could settle it.
  bool IsOver() const { return status != Status::Pending || completers.empty(); }

  Status status = Status::Pending;
  Boxed value;
  ErrorPtr reason;
  Ref<BlockRunner> runner;
  std::set<const Completer*> completers;
  Waits waiters;
};

}  // namespace tresk::detail
