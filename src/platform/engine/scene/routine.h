#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "platform/base/delay.h"

namespace tresk {

class Routine;

namespace detail {

class RoutineRun;

class RoutineFrame : public CoroutineFrame {
 public:
  using CoroutineFrame::CoroutineFrame;
  using Coroutine = std::coroutine_handle<RoutineFrame>;

  struct BackToCaller : std::suspend_always {
    std::coroutine_handle<> await_suspend(Coroutine ended) const noexcept {
      return ended.promise().caller;
    }
  };

  Routine get_return_object();
  std::suspend_always initial_suspend() const noexcept { return {}; }
  BackToCaller final_suspend() const noexcept { return {}; }
  void return_void() const {}
  void unhandled_exception() { failure = GetOwner().CaughtError(); }

  RoutineRun* run = nullptr;
  std::coroutine_handle<> caller = std::noop_coroutine();
  Optional<ErrorPtr> failure;

 private:
  void Resume() override;
  void Drop() override;
};

}  // namespace detail

/// A coroutine that belongs to a scene object, and that can be stopped: its variables are then
/// destroyed, so a `ScopeGuard` cleans up. It does nothing until it is given to `StartRoutine`, or
/// awaited by another routine, whose part it then is. It can await `NextFrame()`, `Delay(...)`,
/// `DelayRealTime(...)`, `EndOfFrame()`, `WaitUntil(...)`, and any task or promise.
class [[nodiscard]] Routine {
 public:
  Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  ~Routine() {
    if (coroutine_) coroutine_.destroy();
  }

  bool await_ready() const { return false; }
  std::coroutine_handle<> await_suspend(detail::RoutineFrame::Coroutine caller) const;
  void await_resume() const;

 private:
  friend class detail::RoutineFrame;
  friend class detail::RoutineRun;

  explicit Routine(detail::RoutineFrame::Coroutine coroutine) : coroutine_(coroutine) {}

  detail::RoutineFrame::Coroutine coroutine_;
};

/// A routine that was started. An empty one is not running, and stopping it does nothing.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(std::nullptr_t) {}

  /// Whether it names a routine at all, even one that has ended.
  explicit operator bool() const { return static_cast<bool>(run_); }
  bool IsRunning() const;
  /// A routine that stops itself goes on until its next wait.
  void Stop() const;

  /// Completes when the routine ends, also by an error; never, if it is stopped.
  Task<> Finished() const;
  auto operator co_await() const { return Finished().operator co_await(); }

 private:
  friend class Component;

  explicit RoutineHandle(Routine routine);
  void Begin() const;

  Ref<detail::RoutineRun> run_;
};

/// For routines. These ask once in each frame from the next on, and go with the routine that awaits
/// them, so the condition may capture whatever that routine can see.
Routine WaitUntil(std::function<bool()> condition);
Routine WaitWhile(std::function<bool()> condition);

/// Ends when this frame has been laid out and drawn.
Task<> EndOfFrame();

}  // namespace tresk

template <class... Params>
struct std::coroutine_traits<tresk::Routine, Params...>
    : tresk::detail::CheckedCoroutine<tresk::detail::RoutineFrame, Params...> {};
