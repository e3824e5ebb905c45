#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/scene/component.h"

namespace tresk {

class StateMachine;

/// A parameter's name, or the id that `Animator::StringToHash` gives for it.
struct AnimatorKey {
  AnimatorKey(int id) : id(id) {}
  AnimatorKey(std::string name);
  AnimatorKey(const char* name) : AnimatorKey(std::string(name)) {}
  AnimatorKey(std::string_view name) : AnimatorKey(std::string(name)) {}

  int id;
  std::string name;
};

struct AnimatorStateInfo {
  std::string name;
  /// Counts whole plays in its integer part, also after a clip that does not loop has ended.
  float normalizedTime = 0;
  /// Of the clip, in seconds.
  float length = 0;

  bool IsName(std::string_view other) const { return name == other; }
};

/// Plays the state machines of an `AnimatorController` on its object. Parameters keep their values
/// while it is inactive; naming one that the controller lacks is a logged error.
class Animator : public Component {
 public:
  /// 0 pauses it.
  float speed = 1;
  bool unscaledTime = false;
  /// Otherwise every enabling starts again from the first states.
  bool keepStateOnDisable = false;

  explicit Animator(AnimatorController controller = {});

  /// Starts afresh, with the new controller's initial parameters.
  void SetController(AnimatorController controller);

  static int StringToHash(std::string_view name);
  bool HasParameter(const AnimatorKey& key) const;

  void SetBool(const AnimatorKey& key, bool value) { Set(key, value); }
  void SetInteger(const AnimatorKey& key, int value) { Set(key, value); }
  void SetFloat(const AnimatorKey& key, float value) { Set(key, value); }
  /// It stays set until a transition consumes it.
  void SetTrigger(const AnimatorKey& key) { Set(key, 1); }
  void ResetTrigger(const AnimatorKey& key) { Set(key, 0); }
  bool GetBool(const AnimatorKey& key) const { return Get(key) != 0; }
  int GetInteger(const AnimatorKey& key) const;
  float GetFloat(const AnimatorKey& key) const { return static_cast<float>(Get(key)); }

  /// Enters the state of that name, in whichever layer has it, at the next update.
  void Play(std::string_view state, float normalizedTime = 0);

  AnimatorStateInfo CurrentState(int layer = 0) const;
  /// True while blending, and from the moment a parameter or `Play` calls for another state until
  /// that is entered: whoever waits never takes the old state's end for the new one's.
  bool IsInTransition(int layer = 0) const;
  /// Out of transition, with the clip played through at least once.
  bool IsFinished(int layer = 0) const;

  /// Whether an enabled animator plays a clip, blends or is about to change state, and so needs
  /// the next frame. One that only loops how its object looks needs none while `unseen` says
  /// that nothing of that object shows.
  static bool AnyMoving(const std::function<bool(const Node&)>& unseen = {});

  /// Each object whose scale its clips hold away from the one that its scene gave it, as a popup's
  /// card before it pops in, with that scale: the one at which the entrances end.
  void EachHeldScale(const std::function<void(const Node&, Vector2)>& each) const;

  /// The frame loop calls this; so may code that needs a change to show at once.
  void Advance(float seconds);

  void OnEnable() override;

 private:
  friend class Animators;

  void Set(const AnimatorKey& key, double value);
  double Get(const AnimatorKey& key) const;
  double* Find(const AnimatorKey& key) const;

  // Shared, so that an update outlasts a callback that replaces the controller.
  std::shared_ptr<StateMachine> machine_;
  bool listed_ = false;
};

}  // namespace tresk
