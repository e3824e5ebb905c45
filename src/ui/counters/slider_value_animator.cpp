/*
 * Drives a slider from start to end in a routine, for callers that want a callback or a promise.
 * Both entry points build a Request and pass it to Submit, which keeps it, makes it wait or starts
 * it. running_ holds the animation started last, and that is the one STOP and QUEUE act on.
 */
#include "ui/counters/slider_value_animator.h"

#include "platform/base/clock.h"
#include "platform/base/scope_guard.h"

namespace tresk::ui {

void SliderValueAnimator::AnimateSlider(float start, float end, Action<> onAnimationEnd,
                                        ConcurrencyPolicy concurrencyPolicy) {
  Submit({start, end, std::move(onAnimationEnd), concurrencyPolicy, {}});
}

Promise<> SliderValueAnimator::AnimateSliderAsync(float start, float end,
                                                  ConcurrencyPolicy concurrencyPolicy) {
  const Request request{start, end, {}, concurrencyPolicy, {}};
  Submit(request);
  return request.over.Promise();
}

void SliderValueAnimator::OnEnable() {
  const Optional<Request> kept = std::exchange(kept_, {});
  if (!kept) return;
  // A kept request that ends at 0 or below isn't played, but its promise is still fulfilled.
  if (kept->end > 0) return Submit(*kept);
  kept->over.Fulfill();
}

void SliderValueAnimator::Submit(const Request& request) {
  if (!GetNode().ActiveInHierarchy()) {
    if (const Optional<Request> replaced = std::exchange(kept_, request)) replaced->over.Fulfill();
  } else if (request.policy == ConcurrencyPolicy::QUEUE && running_.IsRunning()) {
    StartRoutine(StartWhenIdle(request));
  } else {
    StartAnimation(request);
  }
}

void SliderValueAnimator::StartAnimation(const Request& request) {
  if (request.policy == ConcurrencyPolicy::STOP) running_.Stop();
  running_ = StartRoutine(UpdateProgressAnimation(request));
}

Routine SliderValueAnimator::StartWhenIdle(Request request) {
  // Fulfils the promise if the wait is cut off; dismissed afterwards because the animation has a
  // guard of its own.
  ScopeGuard dropped([&] { request.over.Fulfill(); });
  co_await WaitWhile([this] { return running_.IsRunning(); });
  dropped.Dismiss();
  StartAnimation(request);
}

Routine SliderValueAnimator::UpdateProgressAnimation(Request request) {
  const ScopeGuard over([&] { request.over.Fulfill(); });
  for (float time = 0; time <= animationDuration; time += Clock::DeltaTime()) {
    // With a linear curve, a duration of 2 and a move from 0 to 10, time 0.5 gives share 0.25 and
    // value 2.5.
    const float share = curve.Evaluate(InverseLerp(0, animationDuration, time));
    slider->SetValue(Lerp(request.start, request.end, share));
    co_await NextFrame();
  }
  // Frames rarely land exactly on the duration, so the end is written here.
  slider->SetValue(request.end);
  request.onAnimationEnd.InvokeIfSet();
  onAnimationComplete.Raise(*slider);
}

}  // namespace tresk::ui
