/*
 * Builds the layers, states, transitions and parameters that a state machine runs, through chained
 * calls that edit one object in place. Calls apply to the last state of the newest layer, and
 * `wayIn_` marks the transition into it that condition calls extend until `State`, `Layer` or `Or`
 * closes it. Conditions hold parameters by index, while transitions hold states by name, so a
 * transition can name a state declared later.
 */
#include "platform/engine/animation/animator_controller.h"

#include "platform/engine/animation/animator.h"

namespace tresk {

using Self = AnimatorController::Self;

Self AnimatorController::Switch(const std::string& parameter, Clip on, Clip off) && {
  // The rest state comes first, so the layer starts there. Its pose must be taken from `off`
  // before the last line moves that clip away. Dropping the returned reference is harmless, since
  // each call has already changed this object.
  std::move(*this).Layer().State(parameter + "Rest", off.EndPose());
  std::move(*this).State(parameter + "On", std::move(on)).When(parameter);
  return std::move(*this).State(parameter + "Off", std::move(off)).When(parameter, false);
}

Self AnimatorController::Switch(const std::string& parameter, Clip on, Clip off,
                                const std::string& skip, bool skipValue) && {
  std::move(*this).Switch(parameter, std::move(on), std::move(off));
  const Condition condition{Declare(skip), Compare::Equal, skipValue ? 1. : 0.};
  // The inner `Switch` always works in a layer without earlier states, hence without earlier
  // transitions, so this reaches just its two.
  for (Transition& transition : layers_.back().transitions) transition.skip = condition;
  return std::move(*this);
}

// For a trigger "Hit" the layer starts in an empty "HitRest", enters "Hit" on the trigger and
// returns when the clip ends.
Self AnimatorController::OneShot(const std::string& trigger, Clip clip) && {
  const std::string rest = trigger + "Rest";
  return std::move(*this)
      .Layer()
      .State(rest)
      .State(trigger, std::move(clip))
      .On(trigger)
      .Then(rest);
}

Self AnimatorController::Layer() && {
  // An empty last layer is reused, so calling this first on a new controller leaves no blank layer
  // behind. `layers_` starts with one element and never shrinks, which keeps `back()` valid.
  if (!layers_.back().states.empty()) layers_.emplace_back();
  return std::move(*this).Or();
}

Self AnimatorController::State(std::string name, Clip clip) && {
  layers_.back().states.push_back({.name = std::move(name), .clip = std::move(clip)});
  // The open way in leads to the previous state; without closing it, the next condition would be
  // added there.
  return std::move(*this).Or();
}

Self AnimatorController::Loop() && {
  LastState().loop = true;
  return std::move(*this);
}

Self AnimatorController::Speed(float factor) && {
  LastState().speed = factor;
  return std::move(*this);
}

Self AnimatorController::SpeedBy(const std::string& parameter) && {
  LastState().speedParameter = Declare(parameter);
  // The initial 1 matters, as the usual 0 would multiply the speed to nothing. It overwrites an
  // earlier initial value, so a different one must be set after this call.
  return std::move(*this).Float(parameter, 1);
}

Self AnimatorController::Then(std::string state, float blendSeconds) && {
  // This leads out of the last state and leaves `wayIn_` alone: a `When` after it still describes
  // the way into that state, not this transition.
  layers_.back().transitions.push_back(
      {.from = LastState().name, .to = std::move(state), .atEnd = true, .blend = blendSeconds});
  return std::move(*this);
}

Self AnimatorController::OnEnter(StateCallback callback) && {
  LastState().onEnter.push_back(std::move(callback));
  return std::move(*this);
}

Self AnimatorController::OnExit(StateCallback callback) && {
  LastState().onExit.push_back(std::move(callback));
  return std::move(*this);
}

Self AnimatorController::When(const std::string& parameter, bool value) && {
  const std::size_t index = Declare(parameter);
  // Bools are compared as exactly 1 or 0, the values that `SetBool` stores.
  WayIn().conditions.push_back({index, Compare::Equal, value ? 1. : 0.});
  return std::move(*this);
}

Self AnimatorController::When(const std::string& parameter, Compare compare, float value) && {
  WayIn().conditions.push_back({Declare(parameter), compare, value});
  return std::move(*this);
}

Self AnimatorController::On(const std::string& trigger) && {
  // `SetTrigger` stores 1, so a trigger is an ordinary condition here; the flag on the transition
  // sets it apart from a bool.
  WayIn().conditions.push_back({DeclareTrigger(trigger), Compare::Equal, 1});
  WayIn().triggered = true;
  return std::move(*this);
}

Self AnimatorController::From(std::string state) && {
  // A way has one source state, so a second `From` replaces the first; use `Or` to enter from
  // either.
  WayIn().from = std::move(state);
  return std::move(*this);
}

Self AnimatorController::AtEnd() && {
  WayIn().atEnd = true;
  return std::move(*this);
}

Self AnimatorController::Blend(float seconds) && {
  WayIn().blend = seconds;
  return std::move(*this);
}

Self AnimatorController::Or() && {
  // Only forgets the open way, so repeated calls add no empty transitions.
  // `.When("A").When("B").Or().When("C")` makes two: A and B together, or C alone.
  wayIn_.reset();
  return std::move(*this);
}

Self AnimatorController::Bool(const std::string& name, bool initial) && {
  parameters_[Declare(name)].initial = initial;
  return std::move(*this);
}

Self AnimatorController::Int(const std::string& name, int initial) && {
  parameters_[Declare(name)].initial = initial;
  return std::move(*this);
}

Self AnimatorController::Float(const std::string& name, float initial) && {
  parameters_[Declare(name)].initial = initial;
  return std::move(*this);
}

Self AnimatorController::Trigger(const std::string& name) && {
  DeclareTrigger(name);
  return std::move(*this);
}

// Finds the parameter or appends it with an initial value of 0. Entries are never removed or
// reordered, because conditions keep the returned index. No type is stored, so one name used as a
// bool and as a float is the same parameter.
std::size_t AnimatorController::Declare(const std::string& name) {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return i;
  }
  parameters_.push_back({name, Animator::StringToHash(name)});
  return parameters_.size() - 1;
}

std::size_t AnimatorController::DeclareTrigger(const std::string& name) {
  const std::size_t index = Declare(name);
  // Marks the parameter even if an earlier call declared it as something else.
  parameters_[index].trigger = true;
  return index;
}

AnimatorController::StateInfo& AnimatorController::LastState() {
  // Reached by every call that describes a state or a way into one, so using those before `State`
  // throws.
  if (layers_.back().states.empty()) throw InvalidOperationError("Declare a state first");
  return layers_.back().states.back();
}

AnimatorController::Transition& AnimatorController::WayIn() {
  auto& transitions = layers_.back().transitions;
  if (!wayIn_) {
    transitions.push_back({.to = LastState().name});
    // An index rather than a pointer, since `Then` may append to the same vector and reallocate it
    // while this way is still open.
    wayIn_ = transitions.size() - 1;
  }
  return transitions[*wayIn_];
}

}  // namespace tresk
