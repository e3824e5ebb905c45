#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/animation/animator.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

/// A number that counts to its new value. Counts run one after the other; one that is asked for
/// while the object is inactive waits for the next enabling. Every promise is fulfilled: at once,
/// if its count is replaced or the counter is disabled.
class CounterAnimator : public Component {
 public:
  /// Optional, as is each of its parameters: the triggers "StartCounter" and "ValueChanged", the
  /// bools "Animating" and "Increasing", and the ints "CurrentValue", "FromStart" and "FromEnd".
  Handle<Animator> animator;
  Handle<Text> value;
  float animationTime = 0;
  /// A translation key, or a composite format.
  std::string valueFormat = "{0}";

  std::string ValueFormat() const;
  int Value() const { return currentValue_; }
  /// Without counting.
  void SetValue(int newValue);

  Promise<> AnimateUpdateValue(int to) { return AnimateUpdateValue(Value(), to); }
  Promise<> AnimateUpdateValue(int from, int to);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Count {
    int from;
    int to;
    PromiseResolutionSource<> done;
  };

  void Enqueue(Count count);
  Routine RunCounts();
  Routine Run(int from, int to);
  void ShowStep(int step, int from, int to);
  void Tell(const AnimatorKey& parameter, double number);

  int currentValue_ = 0;
  List<Count> counts_;  // the first is running
  RoutineHandle counting_;
  Optional<Count> animateOnEnable_;
};

}  // namespace tresk::ui
