/*
 * Creates a target object when the component wakes, then hands it the engine's callbacks. Each one
 * asks the target anew for the matching interface, so a target that is replaced later gets the
 * callbacks from then on.
 */
#include "foundation/components/inject_behaviour.h"

#include "platform/base/clock.h"
#include "platform/base/static.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {
namespace {

const Static<Handle<CompositionRoot>> cachedRoot;

/// Returns whether the target has the callback.
template <class Interface, class... Args>
bool Forward(const Ref<RefCounted>& target, void (Interface::*callback)(Args...), Args... args) {
  // Empty when the target lacks the interface.
  const Ref<Interface> receiver = target.As<Interface>();
  if (receiver) (*receiver.*callback)(args...);
  return static_cast<bool>(receiver);
}

}  // namespace

Handle<CompositionRoot> CachedCompositionRoot::Instance() {
  // An empty result is not final: the search is repeated on each call until a root turns up.
  if (!*cachedRoot) *cachedRoot = Scenes::FindComponent<CompositionRoot>();
  return *cachedRoot;
}

void LifecycleForwarder::Awake() {
  target_ = CreateTarget();
  Forward(target_, &IAwake::Awake);
}

void LifecycleForwarder::Start() {
  // An object with both start interfaces gets only the plain one.
  if (Forward(target_, &IStart::Start)) return;
  if (const auto starter = target_.As<IStartAsCoroutine>())
    StartRoutine(starter->StartAsCoroutine());
}

void LifecycleForwarder::OnEnable() { Forward(target_, &IOnEnable::OnEnable); }
void LifecycleForwarder::OnDisable() { Forward(target_, &IOnDisable::OnDisable); }
void LifecycleForwarder::OnDestroy() { Forward(target_, &IOnDestroy::OnDestroy); }

void LifecycleForwarder::OnApplicationPause(bool paused) {
  Forward(target_, &IOnApplicationPause::OnApplicationPause, paused);
}

void LifecycleForwarder::OnApplicationQuit() {
  Forward(target_, &IOnApplicationQuit::OnApplicationQuit);
}

void LifecycleForwarder::Update() {
  unsteppedSeconds_ += Clock::DeltaTime();
  // Frame time is saved up and spent in fixed steps: from zero, a frame of 0.05 seconds gives two
  // steps and leaves about 0.01 for the next. A short frame may give none.
  while (unsteppedSeconds_ >= kFixedStepSeconds) {
    unsteppedSeconds_ -= kFixedStepSeconds;
    Forward(target_, &IFixedUpdate::FixedUpdate);
  }
  Forward(target_, &IUpdate::Update);
}

void LifecycleForwarder::LateUpdate() { Forward(target_, &ILateUpdate::LateUpdate); }

Handle<CompositionRoot> LifecycleForwarder::NearestRoot() const {
  const Handle<CompositionRoot> above = GetNode().GetInParent<CompositionRoot>();
  return above ? above : CachedCompositionRoot::Instance();
}

}  // namespace tresk
