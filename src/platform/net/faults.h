#pragma once

#include <string>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"

namespace tresk::net {

enum class FaultKind {
  /// The call never reaches the server, and fails.
  Fail,
  /// The call stays on its way until the fault is cleared, or until its time is up.
  Stall,
  /// The server does the call, but its answer never comes.
  LoseAnswer,
  /// The server does the call at once, and its answer waits until the fault is cleared: an answer
  /// that lands after those of later calls. Calls over HTTP only; a socket's go their way.
  Late,
};
TRESK_ENUM_NAMES(FaultKind, Fail, Stall, LoseAnswer, Late);

/// A misfortune that a test arranges for calls of one name.
struct Fault {
  static constexpr int kAlways = -1;

  /// A call's id ("EndMatch"), an operation ("AuthenticateDevice", "JoinMatch"), the beginning of a
  /// path on the server ("/consents"), or "*" for everything.
  std::string target;
  FaultKind kind = FaultKind::Fail;
  /// How many calls it strikes.
  int times = kAlways;
  /// What a failing call is answered with. Zero is a network error.
  int status = 0;
};

/// The arranged faults. There are none outside tests.
class Faults {
 public:
  /// Replaces a fault with the same target.
  void Add(Fault fault);
  /// Forgets the faults and lets the stalled calls go on.
  void Clear(std::string_view target);
  void Clear() { faults_.Clear(); }

  /// The fault that strikes a call, if any does; it counts as one of its times.
  Optional<Fault> Strike(std::string_view name, std::string_view path);
  /// Whether a call, or the answer of one, that this fault holds back must go on waiting.
  bool StillHolds(const Fault& fault) const;

 private:
  List<Fault> faults_;
};

}  // namespace tresk::net
