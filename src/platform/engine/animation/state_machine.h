#pragma once

#include <optional>
#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/poser.h"

namespace tresk {

/// A controller at work: its parameters' values and where each of its layers stands.
/// `Animator` is its public face.
class StateMachine {
 public:
  explicit StateMachine(AnimatorController controller);

  /// The parameter's value, or null.
  double* Find(int id);
  /// False when no layer has the state.
  bool Play(std::string_view state, float normalizedTime);

  bool HasStarted() const { return started_; }
  /// Puts every layer in its first state, and shows that at once.
  void Restart(const Node& root);
  void Advance(Animator& animator, float seconds);

  AnimatorStateInfo CurrentState(int layer) const;
  bool IsInTransition(int layer) const;
  /// Whether a layer plays its clip, blends or has a state to enter.
  bool IsMoving() const;
  /// Whether every layer either rests or loops a clip that only changes looks (see
  /// `Track::OnlyChangesLooks`), with no event, blend or change of state to come: one that nobody
  /// sees may then go without frames.
  bool OnlyLoopsLooks() const;
  float NormalizedTime(int layer) const;
  const Poser& GetPoser() const { return poser_; }

 private:
  using Condition = AnimatorController::Condition;
  using Transition = AnimatorController::Transition;
  using StateInfo = AnimatorController::StateInfo;

  struct Request {
    const StateInfo* state;
    float normalizedTime = 0;
  };
  struct Layer {
    const AnimatorController::LayerInfo* info;
    const StateInfo* state;
    bool entered = false;  // the state's enter callbacks have run
    std::optional<Request> request;
    std::vector<bool> armed;  // per transition: its conditions have been false since it was taken
    double time = 0;
    double cycleStart = 0;
    std::size_t nextEvent = 0;
    float blendTime = 0;
    float blendLength = 0;
  };

  static const StateInfo* FindState(const Layer& layer, std::string_view name);
  static bool Holds(const Condition& condition, double value);
  bool Holds(const Transition& transition) const;
  const Transition* DueTransition(const Layer& layer) const;
  const Layer& LayerAt(int index) const;
  std::size_t IndexOf(const Layer& layer) const;

  void TakeRequest(Animator& animator, Layer& layer);
  const Transition* TakeTransition(Animator& animator, Layer& layer);
  void Enter(Animator& animator, Layer& layer, const StateInfo& state, float blend);
  void Run(Layer& layer, float seconds);
  void RaiseEvents(Animator& animator, Layer& layer);

  AnimatorController controller_;
  std::vector<double> values_;
  std::vector<Layer> layers_;
  Poser poser_;
  bool started_ = false;
};

}  // namespace tresk
