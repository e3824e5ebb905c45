/*
 * Loops draw random waits and set a trigger after each unless paused, from enabling until
 * disabling; a separate helper hooks triggers to a state's entry and exit.
 */
#include "ui/animation/animation_triggers.h"

#include <limits>

#include "platform/base/random.h"

namespace tresk::ui {
namespace {

AnimatorController::StateCallback Setting(std::string trigger) {
  return [trigger = std::move(trigger)](Animator& animator) {
    if (!trigger.empty()) animator.SetTrigger(trigger);
  };
}

}  // namespace

float RandomAnimationTrigger::RandomTrigger::DrawWait() const {
  // Turns an even draw into an exponential wait: a draw of 0.5 at a rate of 2 gives 0.69 / 2,
  // about 0.35 seconds.
  const float exponential = -std::log(1 - Random::Shared().NextFloat()) / rate;
  const float cap = maxTime > 0 ? maxTime : std::numeric_limits<float>::max();
  // `minTime` is applied last, so it wins over a smaller `maxTime`.
  return std::max(minTime, std::min(cap, exponential));
}

void RandomAnimationTrigger::Trigger(int i) {
  if (!pause) animator->SetTrigger(randomTriggers[i].triggerName);
}

void RandomAnimationTrigger::Awake() {
  if (!animator) animator = GetNode().Get<Animator>();
}

void RandomAnimationTrigger::OnEnable() {
  for (int i = 0; i < randomTriggers.Count(); ++i) {
    if (randomTriggers[i].triggerOnEnable) Trigger(i);
    if (!sequential) StartRoutine(RunTimer(i));
  }
  if (sequential && !randomTriggers.IsEmpty()) StartRoutine(RunTimer(0));
}

Routine RandomAnimationTrigger::RunTimer(int paceIndex) {
  while (true) {
    // A pause that begins during the delay below does not stop it; `Trigger` then drops that
    // firing.
    if (pause) co_await WaitWhile([this] { return pause; });
    co_await Delay(randomTriggers[paceIndex].DrawWait());
    Trigger(sequential ? Random::Shared().Next(randomTriggers.Count()) : paceIndex);
  }
}

AnimatorController&& SetAnimatorTrigger::AttachTo(AnimatorController&& controller) const {
  return std::move(controller).OnEnter(Setting(enterTrigger)).OnExit(Setting(exitTrigger));
}

}  // namespace tresk::ui
