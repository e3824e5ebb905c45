#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/async/completion.h"
#include "platform/base/owner.h"

namespace tresk::detail {

/// Code that is waiting to go on: a suspended coroutine, or a block chained on a pending result. It
/// keeps its owner's memory alive. The runtime knows every one, and each suspension ends in exactly
/// one of `Resume` and `Drop`, unless the wait is destroyed first.
class Wait {
 public:
  explicit Wait(Owner owner);
  Wait(const Wait&) = delete;
  Wait& operator=(const Wait&) = delete;
  virtual ~Wait();

  const Owner& GetOwner() const { return owner_; }

  /// Waits for a result. If that is already over, the wait goes on or is gone when this returns.
  void SuspendOn(const Completion& awaited);
  /// Waits for something that the runtime cannot see, so that a hard reset and the exit find it.
  void Suspend();

  /// Resumes the waiters of a settled result, or drops those of an abandoned one.
  static void Release(Ref<CompletionState> state);

  /// Drops the waits of each destroyed owner that waits for nothing but itself.
  static void DropThoseThatCannotEnd();
  static void DropThoseOfDestroyedOwners();
  /// The waits still suspended belong to the run that a hard reset has just ended.
  static void MarkThoseThatOutliveTheRun();
  /// Whether a hard reset is taking its run apart: from `MarkThoseThatOutliveTheRun` with
  /// `dismantling`, until it is called again without.
  static void SetDismantling(bool dismantling);
  static bool Dismantling();
  static void DropAll();
  static int Count();
  /// Whether the code being resumed is a wait left over from a run that a hard reset ended.
  static bool ResumingALeftover();

 protected:
  /// Must not throw.
  virtual void Resume() = 0;
  /// Destroys the waiting code without running it.
  virtual void Drop() = 0;
  /// Where the waiting code keeps its variables, to see which completers it holds.
  virtual std::span<const std::byte> Memory() const { return {}; }

 private:
  static void ReleaseNow(CompletionState& state);
  template <class F>
  static void DropWhile(F doomed);

  void EndSuspension();
  bool Holds(const Completer* completer) const;
  bool DependsOnlyOn(const Owner& owner, int depth) const;

  Owner owner_;
  Ref<RefCounted> keptAlive_;
  Ref<CompletionState> awaited_;
  std::uint64_t id_ = 0;  // 0 unless suspended
  bool leftover_ = false;
};

}  // namespace tresk::detail
