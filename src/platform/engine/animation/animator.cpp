/*
 * Runs the enabled animators from one shared list, which the frame loop walks in its animation
 * phase. Enabling an animator lists it and usually restarts its state machine; each frame passes
 * it the elapsed time, and a sweep after the walk drops those that are gone or disabled.
 * Parameters live as doubles in the state machine and are found by the hash of their name.
 */
#include "platform/engine/animation/animator.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/saturate.h"
#include "platform/base/static.h"
#include "platform/engine/animation/state_machine.h"
#include "platform/engine/scene/frame_loop.h"

namespace tresk {

/// Advances the enabled animators, once a frame.
class Animators : public RefCounted {
 public:
  Animators() { FrameLoop::On(Phase::Animation).Subscribe(this, &Animators::Advance); }

  void Add(Animator& animator) {
    // `listed_` mirrors presence in the list, so switching an animator off and on again before the
    // sweep adds no second entry, which would advance it twice a frame.
    if (!std::exchange(animator.listed_, true)) listed_.emplace_back(animator);
  }

  bool AnyMoving(const std::function<bool(const Node&)>& unseen) const {
    return std::ranges::any_of(listed_, [&](const Handle<Animator>& animator) {
      if (!animator || !animator->IsActiveAndEnabled() || animator->speed == 0) return false;
      const StateMachine& machine = *animator->machine_;
      if (!machine.IsMoving()) return false;
      // Without an `unseen` test everything counts as seen. With one, only a machine that merely
      // loops looks can be passed over.
      return !unseen || !machine.OnlyLoopsLooks() || !unseen(animator->GetNode());
    });
  }

 private:
  // Counts, so that an animator which a clip switches on moves in the same frame.
  void Advance() {
    const float scaled = Clock::DeltaTime();
    const float unscaled = Clock::UnscaledDeltaTime();
    for (std::size_t i = 0; i < listed_.size(); ++i) {
      // The strong reference keeps the animator alive through its own update, and stays valid if
      // the list reallocates when another is added.
      const Ref<Animator> animator = listed_[i].Lock();
      if (!animator || !animator->IsActiveAndEnabled()) continue;
      RunCallback([&] { animator->Advance(animator->unscaledTime ? unscaled : scaled); });
    }
    // Sweeping after the walk keeps the indices above steady. Clearing the flag together with the
    // entry lets a later `OnEnable` list the animator again.
    std::erase_if(listed_, [](const Handle<Animator>& animator) {
      if (animator) animator->listed_ = animator->IsActiveAndEnabled();
      return !animator || !animator->listed_;
    });
  }

  std::vector<Handle<Animator>> listed_;
};

// `id` is declared before `name` and so initialized first, which means the hash is taken before
// the string is moved away.
AnimatorKey::AnimatorKey(std::string name)
    : id(Animator::StringToHash(name)), name(std::move(name)) {}

Animator::Animator(AnimatorController controller)
    : machine_(std::make_shared<StateMachine>(std::move(controller))) {}

void Animator::SetController(AnimatorController controller) {
  machine_ = std::make_shared<StateMachine>(std::move(controller));
  // The temporary copy owns the machine during the call, even if `machine_` is replaced meanwhile.
  // An inactive animator waits for `OnEnable` to start it.
  if (IsActiveAndEnabled()) std::shared_ptr(machine_)->Restart(GetNode());
}

// FNV-1a.
bool Animator::AnyMoving(const std::function<bool(const Node&)>& unseen) {
  return Singleton<Animators>().AnyMoving(unseen);
}

int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261;
  // The cast keeps bytes above 127 from being sign-extended, which would change the hash where
  // char is signed. The unsigned product wraps by design, and the final id may be negative.
  for (const char byte : name) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619;
  return static_cast<int>(hash);
}

// Asks the machine directly, so unlike the getters it logs nothing for a missing parameter.
bool Animator::HasParameter(const AnimatorKey& key) const { return machine_->Find(key.id); }

int Animator::GetInteger(const AnimatorKey& key) const { return SaturateToInt(Get(key)); }

void Animator::Play(std::string_view state, float normalizedTime) {
  if (machine_->Play(state, normalizedTime)) return;
  LogError("The animator of {0} has no state {1}", GetNode().Path(), state);
}

AnimatorStateInfo Animator::CurrentState(int layer) const { return machine_->CurrentState(layer); }

void Animator::EachHeldScale(const std::function<void(const Node&, Vector2)>& each) const {
  machine_->GetPoser().EachHeld(
      property::kScale, [&](const Node& node, AnimatedValue scale) { each(node, scale.XY()); });
}

bool Animator::IsInTransition(int layer) const { return machine_->IsInTransition(layer); }

bool Animator::IsFinished(int layer) const {
  return !IsInTransition(layer) && machine_->NormalizedTime(layer) >= 1;
}

void Animator::Advance(float seconds) {
  // Checked here too, because code outside the frame loop may call this. At speed 0 the machine
  // still runs, with zero seconds.
  if (IsActiveAndEnabled()) std::shared_ptr(machine_)->Advance(*this, seconds * speed);
}

void Animator::OnEnable() {
  Singleton<Animators>().Add(*this);
  // `keepStateOnDisable` has no effect on the first enabling, as a machine that has not started
  // has no state to keep.
  if (!keepStateOnDisable || !machine_->HasStarted()) std::shared_ptr(machine_)->Restart(GetNode());
}

void Animator::Set(const AnimatorKey& key, double value) {
  // For an unknown parameter `Find` logs and the write is dropped; `Get` then reads 0, which is
  // false for a bool.
  if (double* parameter = Find(key)) *parameter = value;
}

double Animator::Get(const AnimatorKey& key) const {
  const double* parameter = Find(key);
  return parameter ? *parameter : 0;
}

double* Animator::Find(const AnimatorKey& key) const {
  double* parameter = machine_->Find(key.id);
  if (!parameter) {
    LogError("The animator of {0} has no parameter {1}", GetNode().Path(),
             key.name.empty() ? std::to_string(key.id) : key.name);
  }
  return parameter;
}

}  // namespace tresk
