/*
 * Queues counts and plays them one at a time in a routine. AnimateUpdateValue either enqueues a
 * count or parks it until OnEnable; RunCounts takes the first, Run moves the text from one end to
 * the other, and then the promise is fulfilled. OnDisable settles whatever is left in counts_.
 */
#include "ui/counters/counter_animator.h"

#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/animation/animator_extensions.h"
#include "ui/format/formatter.h"

namespace tresk::ui {

std::string CounterAnimator::ValueFormat() const {
  return Localization::TextOr(valueFormat, valueFormat);
}

void CounterAnimator::SetValue(int newValue) {
  value->SetText(Format(ValueFormat(), CoreMotraFormatter::FormatNumber(newValue)));
  currentValue_ = newValue;
}

Promise<> CounterAnimator::AnimateUpdateValue(int from, int to) {
  const Count count{from, to, {}};
  if (GetNode().ActiveInHierarchy()) {
    Enqueue(count);
  } else if (const Optional<Count> replaced = std::exchange(animateOnEnable_, count)) {
    replaced->done.Fulfill();
  }
  return count.done.Promise();
}

void CounterAnimator::OnEnable() {
  if (animateOnEnable_) Enqueue(*std::exchange(animateOnEnable_, {}));
}

void CounterAnimator::OnDisable() {
  counting_.Stop();
  // Emptied before the promises are fulfilled, so a continuation finds no stale entries. With 0 to
  // 10 and 10 to 25 pending, the text jumps to 25.
  const List<Count> unfinished = std::exchange(counts_, {});
  if (unfinished.IsEmpty()) return;
  if (value) SetValue(unfinished.Last().to);
  Tell("Animating", false);
  for (const Count& count : unfinished) count.done.Fulfill();
}

void CounterAnimator::Enqueue(Count count) {
  if (count.from == count.to) return count.done.Fulfill();
  counts_.Add(std::move(count));
  if (!counting_.IsRunning()) counting_ = StartRoutine(RunCounts());
}

Routine CounterAnimator::RunCounts() {
  while (!counts_.IsEmpty()) {
    co_await NextFrame();
    // The entry stays first in the list while it runs, so that OnDisable can still find it and
    // fulfil its promise.
    co_await Run(counts_.First().from, counts_.First().to);
    counts_.RemoveFirst().done.Fulfill();
  }
}

Routine CounterAnimator::Run(int from, int to) {
  SetValue(from);
  Tell("ValueChanged", false);
  Tell("Animating", true);
  Tell("Increasing", from < to);
  if (animator) co_await AnimatorExtensions::WaitAnimation(animator);

  Tell("StartCounter", true);
  int last = from;
  for (float time = 0; time < animationTime; time += Clock::DeltaTime()) {
    // Counting from 0 to 10 in 2 seconds, 0.6 seconds gives 3. With an animationTime of 0 the
    // loop, and so the division, is skipped and the end is shown below.
    const int step = RoundToInt(std::lerp(from, to, double{time / animationTime}));
    if (std::exchange(last, step) != step) ShowStep(step, from, to);
    co_await NextFrame();
  }
  if (last != to) ShowStep(to, from, to);

  Tell("Animating", false);
  if (animator) co_await AnimatorExtensions::WaitAnimation(animator);
}

void CounterAnimator::ShowStep(int step, int from, int to) {
  SetValue(step);
  Tell("CurrentValue", step);
  // Taken as doubles, since the distance between two ints can exceed an int; Tell then saturates
  // it.
  Tell("FromStart", std::abs(static_cast<double>(step) - from));
  Tell("FromEnd", std::abs(static_cast<double>(to) - step));
  Tell("ValueChanged", true);
}

// To an animator every kind of parameter is a number, a set trigger being 1.
void CounterAnimator::Tell(const AnimatorKey& parameter, double number) {
  if (!AnimatorExtensions::ContainsParam(animator, parameter)) return;
  animator->SetInteger(parameter, SaturateToInt(number));
}

}  // namespace tresk::ui
