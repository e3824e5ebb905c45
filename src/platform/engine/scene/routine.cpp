/*
 * Runs started routines and the ones they await as a single unit. `Begin` and each later wake-up
 * go through `Continue`, which resumes the innermost waiting frame. `End` then destroys the root
 * frame, and with it all those nested in it.
 */
#include "platform/engine/scene/routine.h"

#include "platform/base/log.h"

namespace tresk {
namespace detail {

/// One started routine, with those that it awaits in turn: they live in its frame.
class RoutineRun : public RefCounted {
 public:
  explicit RoutineRun(Routine routine) : root_(std::move(routine)) {
    if (!root_->coroutine_) ThrowNullReference();
    root_->coroutine_.promise().run = this;
  }

  bool IsRunning() const { return root_ && !stopped_; }
  Task<> Finished() const { return finished_; }

  void Begin() { Continue(root_->coroutine_); }

  void Continue(std::coroutine_handle<> coroutine) {
    // The resumed code may drop the last handle to this run.
    const Ref<RoutineRun> keep(this);
    ++executing_;
    coroutine.resume();
    // Resumes can nest, and a frame must not be destroyed while it executes, so only the outermost
    // call ends the run.
    if (--executing_ == 0 && (stopped_ || root_->coroutine_.done())) End();
  }

  void Stop() {
    if (std::exchange(stopped_, true) || executing_ > 0) return;
    const Ref<RoutineRun> keep(this);
    End();
  }

 private:
  void End() {
    stopped_ = true;
    const auto source = std::exchange(source_, std::nullopt);
    // Read before the reset destroys the frame. A routine that stops itself but reaches its end
    // without another wait still counts as ended.
    const bool ended = root_->coroutine_.done();
    if (const auto& failure = root_->coroutine_.promise().failure) LogUncaught(*failure);
    root_.reset();
    if (ended) source->TrySetResult();
  }

  std::optional<Routine> root_;
  std::optional<TaskCompletionSource<>> source_{std::in_place};
  Task<> finished_ = source_->GetTask();
  int executing_ = 0;
  bool stopped_ = false;
};

Routine RoutineFrame::get_return_object() { return Routine(Coroutine::from_promise(*this)); }

void RoutineFrame::Resume() {
  if (run->IsRunning()) run->Continue(Coroutine::from_promise(*this));
}

void RoutineFrame::Drop() { run->Stop(); }

}  // namespace detail

std::coroutine_handle<> Routine::await_suspend(detail::RoutineFrame::Coroutine caller) const {
  if (!coroutine_) detail::ThrowNullReference();
  // The caller stopped itself earlier, so its wait starts nothing and control returns to
  // `Continue`, which ends the run.
  if (!caller.promise().run->IsRunning()) return std::noop_coroutine();
  coroutine_.promise().run = caller.promise().run;
  coroutine_.promise().caller = caller;
  return coroutine_;
}

void Routine::await_resume() const {
  // Passes an inner error on to the awaiting routine; only one that leaves the root is logged.
  if (const auto& failure = coroutine_.promise().failure) failure->Throw();
}

RoutineHandle::RoutineHandle(Routine routine)
    : run_(MakeRef<detail::RoutineRun>(std::move(routine))) {}

void RoutineHandle::Begin() const { run_->Begin(); }

bool RoutineHandle::IsRunning() const { return run_ && run_->IsRunning(); }

void RoutineHandle::Stop() const {
  if (run_) run_->Stop();
}

Task<> RoutineHandle::Finished() const {
  return run_ ? run_->Finished() : TaskCompletionSource<>().GetTask();
}

Routine WaitUntil(std::function<bool()> condition) {
  // Waits before asking, so a frame passes even if the condition already holds.
  do co_await NextFrame();
  while (!condition());
}

Routine WaitWhile(std::function<bool()> condition) {
  return WaitUntil(std::not_fn(std::move(condition)));
}

}  // namespace tresk
