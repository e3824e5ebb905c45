#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/clip.h"

namespace tresk {

class Animator;

enum class Compare { Equal, NotEqual, Greater, Less };

/// The states of an animator, declared in one chain. Each state says what it plays and when it is
/// entered; the first state of a layer is where the layer starts.
///
///     AnimatorController()
///         .State("Closed", {})
///         .State("Ready", {anim::Rotate(0).To(4, 0.2).To(0, 0.2)}).Loop().When("Ready")
///         .State("Open", {anim::Move().To({0, 60}, 0.4).Of(lid), anim::Call(0.4, &Chest::Burst)})
///             .On("Open")
///
/// A parameter is declared by the first condition that names it. When a state is left, whatever
/// its clip moved and the next one does not goes back to the value that the scene gave it.
class AnimatorController {
 public:
  using Self = AnimatorController&&;
  using StateCallback = std::function<void(Animator&)>;

  // Whole layers for the two commonest needs.

  /// Plays `on` and `off` as a bool changes, and starts in the pose in which `off` ends. The states
  /// are named after the parameter: "VisibleOn", "VisibleOff".
  Self Switch(const std::string& parameter, Clip on, Clip off) &&;
  /// The same, but a change jumps to the end of its clip while the bool `skip` equals `skipValue`.
  Self Switch(const std::string& parameter, Clip on, Clip off, const std::string& skip,
              bool skipValue) &&;
  /// Plays a clip, in a state named after the trigger, each time the trigger is set.
  Self OneShot(const std::string& trigger, Clip clip) &&;

  /// Begins another state machine that runs beside those so far, and wins where both move a thing.
  Self Layer() &&;
  Self State(std::string name, Clip clip = {}) &&;

  // These describe the last state.

  Self Loop() &&;
  Self Speed(float factor) &&;
  /// Multiplies the state's speed by a float parameter, which starts at 1.
  Self SpeedBy(const std::string& parameter) &&;
  /// Goes on to another state when the clip has ended.
  Self Then(std::string state, float blendSeconds = 0) &&;
  Self OnEnter(StateCallback callback) &&;
  Self OnExit(StateCallback callback) &&;

  // These describe a way into the last state; all its conditions must hold, and `Or` begins another
  // way. Without `From` or a trigger it is taken once each time its conditions *become* true, so a
  // bool that stays set does not keep pulling the layer back.

  Self When(const std::string& parameter, bool value = true) &&;
  Self When(const std::string& parameter, Compare compare, float value) &&;
  /// Consumes the trigger, and restarts the state if it is already playing.
  Self On(const std::string& trigger) &&;
  Self From(std::string state) &&;
  /// Lets the clip that is playing end first.
  Self AtEnd() &&;
  /// Eases from the present pose into the clip; the layer is in transition meanwhile.
  Self Blend(float seconds) &&;
  Self Or() &&;

  // For parameters that no condition names, or that do not start at zero.

  Self Bool(const std::string& name, bool initial = false) &&;
  Self Int(const std::string& name, int initial = 0) &&;
  Self Float(const std::string& name, float initial = 0) &&;
  Self Trigger(const std::string& name) &&;

 private:
  friend class StateMachine;

  struct Parameter {
    std::string name;
    int id;
    bool trigger = false;
    double initial = 0;
  };
  struct Condition {
    std::size_t parameter;
    Compare compare;
    double value;
  };
  struct Transition {
    std::string from;  // empty for any state
    std::string to;
    std::vector<Condition> conditions;
    bool triggered = false;
    bool atEnd = false;
    float blend = 0;
    std::optional<Condition> skip;
  };
  struct StateInfo {
    std::string name;
    Clip clip;
    bool loop = false;
    float speed = 1;
    std::optional<std::size_t> speedParameter;
    std::vector<StateCallback> onEnter;
    std::vector<StateCallback> onExit;
  };
  struct LayerInfo {
    std::vector<StateInfo> states;
    std::vector<Transition> transitions;
  };

  std::size_t Declare(const std::string& name);
  std::size_t DeclareTrigger(const std::string& name);
  StateInfo& LastState();
  Transition& WayIn();

  std::vector<Parameter> parameters_;
  std::vector<LayerInfo> layers_{1};
  std::optional<std::size_t> wayIn_;
};

}  // namespace tresk
