/*
 * Decides when components wake, turn on or off, tick and die. `Adopt` queues new ones, and the
 * outermost `EndBuild` runs installers, injects the rest and passes each to `Reconcile`, which
 * compares the state a component should have with `running_` and makes the callbacks due.
 * Activation and destruction lead there too, once `SpreadActive` has settled the flags of the
 * whole subtree. Turning on queues a component for `Start` and, if it updates, for `Tick`.
 * Callbacks may change the hierarchy, so loops walk copies or indexes and check the state again.
 */
#include "platform/engine/scene/lifecycle.h"

#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/scene/container.h"

namespace tresk {
namespace {

using Components = std::vector<Ref<Component>>;

// An exception ends this one callback. Flags set before it stay, so an `Awake` that throws is not
// repeated and `OnEnable` still follows.
template <class F>
void Call(Component& component, F callback) {
  try {
    std::invoke(callback, component);
  } catch (...) {
    LogUncaught(Owner(component).CaughtError());
  }
}

void Collect(SceneObject& object, Components& found) {
  found.insert(found.end(), object.components.begin(), object.components.end());
  for (const Node& child : object.children) Collect(SceneObject::Of(child), found);
}

Components ComponentsUnder(SceneObject& object) {
  Components found;
  Collect(object, found);
  return found;
}

void SpreadActive(SceneObject& object, Components& affected) {
  const bool active =
      object.activeSelf && !object.dying && (!object.parent || object.parent->activeInHierarchy);
  // What lies below depends on this flag, so an unchanged one ends the walk. It is set before the
  // children are visited because they read it.
  if (active == object.activeInHierarchy) return;
  object.activeInHierarchy = active;
  affected.insert(affected.end(), object.components.begin(), object.components.end());
  for (const Node& child : object.children) SpreadActive(SceneObject::Of(child), affected);
}

}  // namespace

Lifecycle& Lifecycle::Get() { return Singleton<Lifecycle>(); }

Lifecycle::~Lifecycle() {
  if (world_) SceneObject::Of(world_).Release();
}

const Node& Lifecycle::World() {
  if (!world_) {
    world_ = SceneObject::Create("World", nullptr);
    world_.SetSizeDelta({});
  }
  return world_;
}

void Lifecycle::Adopt(SceneObject& object, Ref<Component> component) {
  // With no other scope open, leaving this one injects and wakes the component before `Adopt`
  // returns.
  const BuildScope scope;
  component->node_ = object.AsNode();
  component->pending_ = true;
  object.components.push_back(component);
  pending_.push_back(std::move(component));
  ++structureVersion;
}

void Lifecycle::EndBuild() {
  if (buildDepth_ > 1) {
    --buildDepth_;
    return;
  }
  // Installers bind before anyone else asks. What either step creates joins the same batch.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // The depth stays at 1 during both loops, so inner scopes only add to `pending_`. It may grow
    // and move its storage, hence the index and the copied `Ref`.
    if (!detail::IsA<Installer>(*pending_[i])) continue;
    const Ref<Installer> installer = pending_[i].As<Installer>();
    Inject(*installer);
    if (installer->IsDestroyed()) continue;
    Call(*installer,
         [&](Component&) { installer->InstallBindings(ContainerOf(installer->node_)); });
  }
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Ref<Component> component = pending_[i];
    if (!detail::IsA<Installer>(*component)) Inject(*component);
  }
  buildDepth_ = 0;
  const Components built = std::exchange(pending_, {});
  // Cleared for the whole batch first, since `Reconcile` ignores pending components and one
  // `Awake` may activate another of them.
  for (const auto& component : built) component->pending_ = false;
  for (const auto& component : built) Reconcile(*component);
}

void Lifecycle::Inject(Component& component) {
  if (component.IsDestroyed()) return;
  Call(component, [](Component& self) { self.Inject(ContainerOf(self.node_)); });
}

void Lifecycle::RefreshActive(SceneObject& object) {
  Components affected;
  SpreadActive(object, affected);
  for (const auto& component : affected) Reconcile(*component);
}

void Lifecycle::Reconcile(Component& component) {
  const Ref<Component> keep(&component);
  // Asked anew after each callback. If `Awake` calls `SetEnabled(false)`, the nested call finds
  // nothing to change, and this one then sees `enabled_` false and skips `OnEnable`.
  const auto active = [&] {
    return !component.IsDestroyed() && !component.dying_ && component.node_.ActiveInHierarchy();
  };
  if (component.pending_) return;
  if (active() && !component.awake_) {
    component.awake_ = true;
    Call(component, &Component::Awake);
  }
  // Disabling the component alone leaves its routines running; only an inactive object or its end
  // stops them.
  if (!active()) component.StopAllRoutines();
  const bool running = active() && component.enabled_;
  if (running == component.running_ || component.IsDestroyed()) return;
  component.running_ = running;
  Lifecycle& lifecycle = Get();
  ++lifecycle.structureVersion;
  if (running) lifecycle.Schedule(component);
  Call(component, running ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::Notify(SceneObject& object, detail::ComponentCallback callback) {
  const Ref<SceneObject> keep(&object);
  for (std::size_t i = 0; object.activeInHierarchy && i < object.components.size(); ++i) {
    const Ref<Component> component = object.components[i];
    if (component->awake_) Call(*component, callback);
  }
}

void Lifecycle::Broadcast(const Node& top, const std::function<void(Component&)>& call) {
  for (const auto& component : ComponentsUnder(SceneObject::Of(top))) {
    if (component->IsDestroyed() || !component->awake_) continue;
    if (component->node_.ActiveInHierarchy()) Call(*component, std::cref(call));
  }
}

void Lifecycle::Finish(Component& component) {
  // `dying_` makes `Reconcile` see it as inactive, so `OnDisable` comes before `OnDestroy`, and a
  // second call does nothing.
  if (component.IsDestroyed() || std::exchange(component.dying_, true)) return;
  Reconcile(component);
  if (component.awake_ && !component.IsDestroyed()) Call(component, &Component::OnDestroy);
}

void Lifecycle::Destroy(SceneObject& object) {
  if (std::exchange(object.dying, true)) return;
  const Ref<SceneObject> keep(&object);
  const Node node = object.AsNode();
  // With `dying` set this turns the whole subtree off, so every `OnDisable` due there runs before
  // the first `OnDestroy`.
  RefreshActive(object);
  for (const auto& component : ComponentsUnder(object)) {
    // An earlier one may have rescued it, by moving its object elsewhere.
    if (node && component->node_ && component->node_.IsChildOf(node)) Finish(*component);
  }
  // A callback may have destroyed the object already, for instance along with its parent.
  if (!node) return;
  const Node parent = node.Parent();
  object.Unlink();
  object.Release();
  if (parent) Notify(SceneObject::Of(parent), &Component::OnChildrenChanged);
}

void Lifecycle::Remove(Component& component) {
  Finish(component);
  if (component.IsDestroyed()) return;
  Retire(component);
  std::erase(SceneObject::Of(component.node_).components, &component);
  ++Get().structureVersion;
}

void Lifecycle::Retire(Component& component) {
  component.running_ = false;
  component.MarkDestroyed();
  component.StopAllRoutines();
}

void Lifecycle::DestroyDoomed() {
  // An `OnDestroy` may doom more objects, so this repeats until both lists stay empty.
  while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
    for (const auto& component : std::exchange(doomedComponents_, {})) Remove(*component);
    for (const Node& node : std::exchange(doomedNodes_, {})) node.DestroyNow();
  }
}

void Lifecycle::Schedule(Component& component) {
  // Turned off and on again before its first frame, a component is listed twice; `started_` lets
  // only one entry through.
  if (!component.started_) starting_.emplace_back(&component);
  if (!component.updates_ && !component.lateUpdates_) return;
  if (!std::exchange(component.scheduled_, true)) ticking_.emplace_back(&component);
}

void Lifecycle::RunStarts() {
  while (!starting_.empty()) {
    for (const auto& component : std::exchange(starting_, {})) {
      // One that is off by now is dropped here, and `Schedule` lists it again when it is next
      // turned on.
      if (!component->running_ || std::exchange(component->started_, true)) continue;
      Call(*component, &Component::Start);
    }
  }
}

void Lifecycle::Tick(bool Component::* wanted, detail::ComponentCallback callback,
                     const Node& only) {
  RunStarts();
  // The count is fixed up front. A component enabled during `Update` lies beyond it, gets `Start`
  // at the end of this pass and `LateUpdate` in the same frame, but its first `Update` in the
  // next.
  for (std::size_t i = 0, count = ticking_.size(); i < count; ++i) {
    Component& component = *ticking_[i];
    if (!(component.*wanted && component.running_ && component.started_)) continue;
    if (only && !component.node_.IsChildOf(only)) continue;
    Call(component, callback);
  }
  RunStarts();
}

void Lifecycle::RunUpdates(const Node& only) {
  Tick(&Component::updates_, &Component::Update, only);
}

void Lifecycle::RunLateUpdates(const Node& only) {
  Tick(&Component::lateUpdates_, &Component::LateUpdate, only);
  Components idle;  // released only once the list is whole again
  // Entries leave `ticking_` only here, after the pass, so the indexes in `Tick` hold. Clearing
  // `scheduled_` lets `Schedule` add the component again.
  std::erase_if(ticking_, [&](const Ref<Component>& component) {
    component->scheduled_ = component->running_;
    if (!component->running_) idle.push_back(component);
    return !component->running_;
  });
}

}  // namespace tresk
