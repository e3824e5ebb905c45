#pragma once

#include <concepts>
#include <typeinfo>
#include <utility>

#include "platform/engine/scene/node.h"
#include "platform/engine/scene/routine.h"

namespace tresk {

class Container;

/// Behaviour attached to a scene object; made with `node.Add<T>()`. A constructor only sets
/// fields: the object, the wiring and the injected services are there from `Awake` on.
/// Only a class that overrides `Update` or `LateUpdate` costs anything per frame.
class Component : public RefCounted {
 public:
  const Node& GetNode() const { return node_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// True between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return running_; }

  /// Takes the component off its object at the end of the frame.
  void Remove();

  /// Runs the first step at once. The routine stops for good when the object is deactivated,
  /// and an error in it is logged. Starting one on an inactive object is an error too.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  /// Takes what it needs from its scene's container; before `Awake`, even on an inactive object.
  virtual void Inject(Container&) {}
  /// Once, when the object is first active.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Once, before the first `Update`.
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  /// Only after `Awake`. The object and its other components can still be read.
  virtual void OnDestroy() {}

  /// These reach every woken component of an active object, enabled or not.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  /// The object's `LocalRect` changed: its size or its pivot.
  virtual void OnRectChanged() {}
  /// The object, or one of its ancestors, got another parent.
  virtual void OnParentChanged() {}
  /// A child came, went, changed places, or was activated or deactivated.
  virtual void OnChildrenChanged() {}

  /// Gives `copy` this component's present state when the object is cloned, usually through
  /// `copy.GetOrAdd<T>()`.
  virtual void CopyTo(Node /*copy*/) const {}

 private:
  friend class Lifecycle;
  friend class Node;

  Node node_;
  bool enabled_ = true;
  bool updates_ = false;
  bool lateUpdates_ = false;
  bool pending_ = false;  // its scene or template is still being built
  bool awake_ = false;
  bool running_ = false;
  bool started_ = false;
  bool scheduled_ = false;  // on the per-frame lists
  bool dying_ = false;
  std::vector<RoutineHandle> routines_;
};

/// Holds back the waking of the components added while it lives, so that they can be wired first.
/// Scene and template functions run inside one.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

namespace detail {

using ComponentCallback = void (Component::*)();

template <class T>
concept InheritsUpdate = std::same_as<decltype(&T::Update), ComponentCallback>;
template <class T>
concept InheritsLateUpdate = std::same_as<decltype(&T::LateUpdate), ComponentCallback>;

using ComponentTest = bool (*)(Component&);

template <class T>
bool CastsTo(Component& component) {
  return dynamic_cast<T*>(&component) != nullptr;
}

/// `cast` for the class of `component`, worked out once for each class: a cast that fails walks
/// the whole class graph, and scenes ask it of every component they build, lay out and draw.
bool CachedCast(Component& component, const std::type_info& kind, ComponentTest cast);

template <class T>
bool IsA(Component& component) {
  return CachedCast(component, typeid(T), &CastsTo<T>);
}

/// The component as a `T`, or null.
template <class T>
T* AsA(Component& component) {
  return IsA<T>(component) ? dynamic_cast<T*>(&component) : nullptr;
}

template <class T>
Handle<T> HandleAs(Component* component) {
  return Handle<T>(component ? AsA<T>(*component) : nullptr);
}

template <class T>
List<Handle<T>> HandlesAs(const std::vector<Component*>& components) {
  List<Handle<T>> handles;
  for (Component* component : components) handles.Add(HandleAs<T>(component));
  return handles;
}

enum class Reach { Self, Ancestors, Descendants };

Component* FindComponent(const Node& node, ComponentTest test, Reach reach, Inactive inactive);
std::vector<Component*> FindComponents(const Node& node, ComponentTest test, Reach reach,
                                       Inactive inactive);

}  // namespace detail

template <class T, class... Args>
T& Node::Add(Args&&... args) const {
  const Ref<T> component = MakeRef<T>(std::forward<Args>(args)...);
  Attach(component, !detail::InheritsUpdate<T>, !detail::InheritsLateUpdate<T>);
  return *component;
}

template <class T>
T& Node::GetOrAdd() const {
  const Handle<T> found = Get<T>();
  return found ? *found : Add<T>();
}

template <class T>
Handle<T> Node::Get() const {
  return detail::HandleAs<T>(
      detail::FindComponent(*this, &detail::IsA<T>, detail::Reach::Self, Inactive::Include));
}

template <class T>
List<Handle<T>> Node::GetAll() const {
  return detail::HandlesAs<T>(
      detail::FindComponents(*this, &detail::IsA<T>, detail::Reach::Self, Inactive::Include));
}

template <class T>
Handle<T> Node::GetInParent(Inactive inactive) const {
  return detail::HandleAs<T>(
      detail::FindComponent(*this, &detail::IsA<T>, detail::Reach::Ancestors, inactive));
}

template <class T>
Handle<T> Node::GetInChildren(Inactive inactive) const {
  return detail::HandleAs<T>(
      detail::FindComponent(*this, &detail::IsA<T>, detail::Reach::Descendants, inactive));
}

template <class T>
List<Handle<T>> Node::GetAllInChildren(Inactive inactive) const {
  return detail::HandlesAs<T>(
      detail::FindComponents(*this, &detail::IsA<T>, detail::Reach::Descendants, inactive));
}

}  // namespace tresk
