/*
 * Runs the layers of an animator: picks the state of each, moves its time on and hands the pose to
 * the `Poser`. `Restart` comes first and shows the first states; `Advance` then does one step, in
 * which a layer takes a pending request, then a due transition, then time. The pose is written
 * after all layers have run, and clip events follow it, so they see the new pose. Callbacks may
 * call back into the machine, which is why state is updated before they run.
 */
#include "platform/engine/animation/state_machine.h"

#include <algorithm>

#include "platform/base/log.h"

namespace tresk {

// `poser_` is sized from `controller_`, so `controller_` must be declared before it.
StateMachine::StateMachine(AnimatorController controller)
    : controller_(std::move(controller)), poser_(controller_.layers_.size()) {
  for (const auto& parameter : controller_.parameters_) values_.push_back(parameter.initial);
  for (auto& info : controller_.layers_) {
    if (info.states.empty()) info.states.emplace_back();
    // Layers point into `controller_`, whose layers and states must therefore stay put from here
    // on.
    const Layer& layer = layers_.emplace_back(Layer{&info, &info.states.front()});
    for (const Transition& transition : info.transitions) {
      // Checking the names here lets `TakeTransition` use the result of `FindState` without a
      // test.
      if (!FindState(layer, transition.to)) throw ArgumentError("No state " + transition.to);
      if (transition.from.empty() || FindState(layer, transition.from)) continue;
      throw ArgumentError("No state " + transition.from);
    }
  }
}

// `values_` runs parallel to the controller's parameters, so one index serves both. Null for an
// unknown id.
double* StateMachine::Find(int id) {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (controller_.parameters_[i].id == id) return &values_[i];
  }
  return nullptr;
}

bool StateMachine::Play(std::string_view name, float normalizedTime) {
  for (Layer& layer : layers_) {
    if (const StateInfo* state = FindState(layer, name)) {
      // The request waits for the next `Advance`; a later one for the same layer replaces it. If
      // several layers have a state of that name, the first gets it.
      layer.request = Request{state, normalizedTime};
      return true;
    }
  }
  return false;
}

void StateMachine::Restart(const Node& root) {
  started_ = true;
  for (Layer& layer : layers_) {
    const StateInfo* first = &layer.info->states.front();
    // A request made before the restart survives it; otherwise the first state is requested, so
    // that the next `Advance` enters it and runs its callbacks.
    layer = {layer.info, first, false, layer.request.value_or(Request{first})};
    // The first state stands for "nothing is set", so what holds in that case is no news.
    for (const Transition& transition : layer.info->transitions) {
      // "Greater than 0" fails at 0, so it starts armed and fires if the parameter is already 1.
      // "Less than 1" holds at 0 and must first fail before it can fire.
      layer.armed.push_back(std::ranges::any_of(
          transition.conditions, [](const Condition& condition) { return !Holds(condition, 0); }));
    }
    poser_.Begin(IndexOf(layer), first->clip, root);
  }
  poser_.Write();
}

void StateMachine::Advance(Animator& animator, float seconds) {
  // Triggers are consumed last, so that every layer sees them.
  std::vector<std::size_t> usedTriggers;
  for (Layer& layer : layers_) {
    TakeRequest(animator, layer);
    if (const Transition* taken = TakeTransition(animator, layer)) {
      for (const Condition& condition : taken->conditions) {
        if (!controller_.parameters_[condition.parameter].trigger) continue;
        usedTriggers.push_back(condition.parameter);
      }
    }
    Run(layer, seconds);
  }
  for (const std::size_t trigger : usedTriggers) values_[trigger] = 0;
  poser_.Write();
  for (Layer& layer : layers_) RaiseEvents(animator, layer);
}

AnimatorStateInfo StateMachine::CurrentState(int layer) const {
  const StateInfo& state = *LayerAt(layer).state;
  return {state.name, NormalizedTime(layer), state.clip.Length()};
}

bool StateMachine::IsInTransition(int index) const {
  const Layer& layer = LayerAt(index);
  if (!started_ || layer.request || layer.blendTime < layer.blendLength) return true;
  // A due transition without conditions does not count, as it merely follows the clip's end.
  const Transition* due = DueTransition(layer);
  return due && !due->conditions.empty();
}

bool StateMachine::IsMoving() const {
  return !started_ || std::ranges::any_of(layers_, [](const Layer& layer) {
    const double length = layer.state->clip.Length();
    const bool plays =
        length > 0 && layer.state->speed != 0 && (layer.state->loop || layer.time < length);
    return plays || layer.request || layer.blendTime < layer.blendLength;
  });
}

bool StateMachine::OnlyLoopsLooks() const {
  return started_ && std::ranges::all_of(layers_, [this](const Layer& layer) {
           const StateInfo& state = *layer.state;
           if (layer.request || layer.blendTime < layer.blendLength || DueTransition(layer))
             return false;
           // A layer that does not loop must have run out, so that its pose no longer changes.
           if (!state.loop) return layer.time >= state.clip.Length();
           return state.clip.Events().empty() &&
                  std::ranges::all_of(state.clip.Tracks(), &Track::OnlyChangesLooks);
         });
}

float StateMachine::NormalizedTime(int index) const {
  const Layer& layer = LayerAt(index);
  const float length = layer.state->clip.Length();
  // Time is not wrapped, so 3 seconds into a looping clip of 2 give 1.5. A clip without length
  // counts as finished from the start: after half a second it also gives 1.5.
  return static_cast<float>(length > 0 ? layer.time / length : 1 + layer.time);
}

const StateMachine::StateInfo* StateMachine::FindState(const Layer& layer, std::string_view name) {
  const auto found = std::ranges::find(layer.info->states, name, &StateInfo::name);
  return found == layer.info->states.end() ? nullptr : &*found;
}

bool StateMachine::Holds(const Condition& condition, double value) {
  switch (condition.compare) {
    case Compare::Equal:
      return value == condition.value;
    case Compare::NotEqual:
      return value != condition.value;
    case Compare::Greater:
      return value > condition.value;
    case Compare::Less:
      return value < condition.value;
  }
  return false;
}

bool StateMachine::Holds(const Transition& transition) const {
  return std::ranges::all_of(transition.conditions, [this](const Condition& condition) {
    return Holds(condition, values_[condition.parameter]);
  });
}

// A transition that a parameter calls for goes before one that merely follows the clip's end.
const StateMachine::Transition* StateMachine::DueTransition(const Layer& layer) const {
  const Transition* unconditional = nullptr;
  for (std::size_t i = 0; i < layer.armed.size(); ++i) {
    const Transition& transition = layer.info->transitions[i];
    // Without a `from` the transition applies in any state, but needs `triggered` or an armed
    // flag, lest it fire again on every step while its conditions hold. With a `from`, being in
    // that state is enough.
    const bool open = transition.from.empty() ? transition.triggered || layer.armed[i]
                                              : transition.from == layer.state->name;
    if (!open || !Holds(transition)) continue;
    if (transition.atEnd && layer.time < layer.state->clip.Length()) continue;
    // The first match in list order wins; an unconditional one is kept back until the whole list
    // has been searched.
    if (!transition.conditions.empty()) return &transition;
    if (!unconditional) unconditional = &transition;
  }
  return unconditional;
}

const StateMachine::Layer& StateMachine::LayerAt(int index) const {
  if (index < 0 || index >= std::ssize(layers_)) detail::ThrowBadIndex(index, layers_.size());
  return layers_[static_cast<std::size_t>(index)];
}

// `layer` must be an element of `layers_`, not a copy, since the index comes from its address.
std::size_t StateMachine::IndexOf(const Layer& layer) const {
  return static_cast<std::size_t>(&layer - layers_.data());
}

void StateMachine::TakeRequest(Animator& animator, Layer& layer) {
  if (!layer.request) return;
  // Cleared before `Enter`, so that a `Play` from one of its callbacks is kept for the next step.
  const Request request = *std::exchange(layer.request, std::nullopt);
  Enter(animator, layer, *request.state, 0);
  const Clip& clip = layer.state->clip;
  layer.time = request.normalizedTime * clip.Length();
  // Events before the starting point are passed over, while one exactly on it still runs.
  while (layer.nextEvent < clip.Events().size() &&
         clip.Events()[layer.nextEvent].time < layer.time) {
    ++layer.nextEvent;
  }
}

const StateMachine::Transition* StateMachine::TakeTransition(Animator& animator, Layer& layer) {
  const auto& transitions = layer.info->transitions;
  for (std::size_t i = 0; i < layer.armed.size(); ++i) {
    // A transition is armed again once its conditions have failed, so it answers to their turning
    // true rather than to their staying true.
    if (!layer.armed[i] && !Holds(transitions[i])) layer.armed[i] = true;
  }
  const Transition* due = DueTransition(layer);
  if (!due) return nullptr;

  layer.armed[static_cast<std::size_t>(due - transitions.data())] = false;
  const StateInfo& next = *FindState(layer, due->to);
  // A transition from any state does not restart the state it leads to unless it is `triggered`.
  // It has been disarmed all the same.
  if (&next == layer.state && due->from.empty() && !due->triggered) return nullptr;
  Enter(animator, layer, next, due->blend);
  if (due->skip && Holds(*due->skip, values_[due->skip->parameter])) {
    // `nextEvent` is still 0, so the events of the skipped clip run in this step.
    layer.time = next.clip.Length();
  }
  return due;
}

void StateMachine::Enter(Animator& animator, Layer& layer, const StateInfo& state, float blend) {
  // On the first entry after a restart no state has been left, so no exit callbacks run.
  const StateInfo* left = std::exchange(layer.entered, true) ? layer.state : nullptr;
  layer.state = &state;
  layer.time = layer.cycleStart = layer.blendTime = 0;
  layer.nextEvent = 0;
  layer.blendLength = blend;
  poser_.Begin(IndexOf(layer), state.clip, animator.GetNode());
  if (left) {
    for (const auto& callback : left->onExit) RunCallback([&] { callback(animator); });
  }
  for (const auto& callback : state.onEnter) RunCallback([&] { callback(animator); });
}

void StateMachine::Run(Layer& layer, float seconds) {
  const StateInfo& state = *layer.state;
  const double speed = state.speed * (state.speedParameter ? values_[*state.speedParameter] : 1);
  // A negative speed holds the clip still instead of running it backwards. The blend goes by real
  // seconds, whatever the speed.
  layer.time += std::max(0., seconds * speed);
  layer.blendTime += seconds;

  const double length = state.clip.Length();
  const bool wraps = state.loop && length > 0;
  // Just the time given to the poser is wrapped: 5 seconds into a loop of 2 show second 1, while
  // `layer.time` stays 5 for the events and the normalized time.
  const double clipTime = wraps ? std::fmod(layer.time, length) : std::min(layer.time, length);
  const float weight =
      layer.blendTime < layer.blendLength ? layer.blendTime / layer.blendLength : 1;
  poser_.SetTime(IndexOf(layer), static_cast<float>(clipTime), weight);
}

// Every value is read again after each call, which may have restarted the layer.
void StateMachine::RaiseEvents(Animator& animator, Layer& layer) {
  while (layer.entered && animator.IsActiveAndEnabled() && !layer.state->clip.Events().empty()) {
    const Clip& clip = layer.state->clip;
    const double cycleTime = layer.time - layer.cycleStart;
    if (layer.nextEvent < clip.Events().size()) {
      const ClipEvent& event = clip.Events()[layer.nextEvent];
      if (event.time > cycleTime) return;
      // Counted before the call, because the call may restart the layer and set the count back to
      // 0; adding afterwards would lose its first event.
      ++layer.nextEvent;
      RunCallback([&] { event.call(animator.GetNode()); });
    } else {
      // Without the length check, a looping clip of length 0 would go round here for ever.
      if (!layer.state->loop || clip.Length() <= 0 || cycleTime < clip.Length()) return;
      // One cycle at a time, so a long step misses nothing: with an event at 0.5 in a loop of 1
      // second, going from 0.4 to 2.6 calls it three times.
      layer.cycleStart += clip.Length();
      layer.nextEvent = 0;
    }
  }
}

}  // namespace tresk
