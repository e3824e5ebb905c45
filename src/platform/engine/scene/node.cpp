/*
 * Builds and edits the tree of scene objects, and carries the calls made on a `Node` handle to the
 * object behind it. Parents are raw pointers and children are lists of handles, so `Link` and
 * `Unlink` keep both sides in step. Changes of order, parent or active flag raise
 * `structureVersion`, then tell the components concerned. Those callbacks may destroy or move
 * anything, so the methods finish their own edit first, hold what they still need in locals, and
 * test handles again afterwards.
 */
#include "platform/engine/scene/node.h"

#include "platform/engine/scene/lifecycle.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {
namespace {

void NotifyChildrenChanged(const Node& parent) {
  if (parent) Lifecycle::Notify(SceneObject::Of(parent), &Component::OnChildrenChanged);
}

}  // namespace

// Stores a reference to the object in its own `self`, which keeps it alive until `Release` takes
// that away. No component is told; `AddChild` does that.
Node SceneObject::Create(std::string name, SceneObject* parent) {
  Lifecycle& lifecycle = Lifecycle::Get();
  const auto object = MakeRef<SceneObject>();
  object->self = object;
  object->id = ++lifecycle.lastId;
  object->name = std::move(name);
  object->census = &lifecycle.liveObjects;
  ++lifecycle.liveObjects;
  if (parent) {
    object->Link(*parent);
    object->activeInHierarchy = parent->activeInHierarchy;
  }
  return object->AsNode();
}

// A destroyed handle tests false just as an empty one does, so `IsExpired` tells them apart.
Node SceneObject::OrActiveScene(const Node& parent) {
  return parent || parent.object_.IsExpired() ? parent : Scenes::Active()->Root();
}

// Call `Unlink` first when there is an old parent, or its list would still name this object.
void SceneObject::Link(SceneObject& newParent) {
  parent = &newParent;
  newParent.children.push_back(AsNode());
  ++Lifecycle::Get().structureVersion;
}

void SceneObject::Unlink() {
  if (parent) std::erase(std::exchange(parent, nullptr)->children, AsNode());
  ++Lifecycle::Get().structureVersion;
}

// Does not take the object off its parent's list, so the caller sees to that. Below the top, the
// list has already been emptied by the exchange.
void SceneObject::Release() {
  // `self` may be the last reference, so it is held here until the function ends.
  const Ref<SceneObject> last = std::move(self);
  for (const Node& child : std::exchange(children, {})) Of(child).Release();
  parent = nullptr;
  activeInHierarchy = false;
  --*census;
  // Handles to the object test false from here on, before its components are retired.
  MarkDestroyed();
  for (const auto& component : components) Lifecycle::Retire(*component);
  components.clear();
  made.reset();
}

Node Node::Create(std::string name) { return Scenes::Active()->Root().AddChild(std::move(name)); }

// The callback runs once the child is in place and may destroy it, so the handle returned can
// already test false.
Node Node::AddChild(std::string name) const {
  Node child = SceneObject::Create(std::move(name), &*object_);
  NotifyChildrenChanged(*this);
  return child;
}

void Node::Destroy() const {
  if (*this) Lifecycle::Get().DestroyLater(*this);
}

void Node::DestroyNow() const {
  if (*this) Lifecycle::Destroy(*object_);
}

void Node::DestroyChildren() const {
  // `Destroy` only queues, so the list stays as it is during the loop. `DestroyNow` would need the
  // copy from `Children`.
  for (const Node& child : ChildrenView()) child.Destroy();
}

std::uint64_t Node::Id() const { return object_->id; }

const std::string& Node::Name() const { return object_->name; }

void Node::SetName(std::string name) const { object_->name = std::move(name); }

std::string Node::Path() const {
  return object_->scene || !object_->parent ? Name() : Parent().Path() + "/" + Name();
}

bool Node::ActiveSelf() const { return object_->activeSelf; }

bool Node::ActiveInHierarchy() const { return object_->activeInHierarchy; }

void Node::SetActive(bool active) const {
  if (std::exchange(object_->activeSelf, active) == active) return;
  // Taken now, because the callbacks in `RefreshActive` may move or destroy this object.
  const Node parent = Parent();
  ++Lifecycle::Get().structureVersion;
  Lifecycle::RefreshActive(*object_);
  NotifyChildrenChanged(parent);
}

Handle<Scene> Node::GetScene() const {
  const SceneObject* object = &*object_;
  while (!object->scene && object->parent) object = object->parent;
  return object->scene;
}

Node Node::Parent() const { return object_->parent ? object_->parent->AsNode() : Node(); }

void Node::SetParent(Node parent, bool worldPositionStays) const {
  const Node self = *this;  // `this` may lie in the list of children that is about to change
  if (!parent && !parent.object_.IsExpired()) parent = GetScene()->Root();
  const Node before = Parent();
  // The same parent again changes nothing, not even the order among siblings.
  if (parent == before) return;
  // True for the object itself too. A loop in the tree would leave the walks up the parents
  // without an end.
  if (parent.IsChildOf(self)) {
    throw InvalidOperationError("Cannot move " + Path() + " under itself");
  }
  // Read before the move, since afterwards these would be worked out through the new parent.
  const Vector3 position = Position();
  const float rotation = Rotation();
  const Vector2 scale = WorldScale();
  const Vector2 size = Size();

  const Ref<SceneObject> object = object_;
  object->Unlink();
  object->Link(*parent.object_);
  object->MarkMoved();
  if (worldPositionStays) {
    const Vector2 outer = parent.WorldScale();
    // A zero scale cannot be divided by, so the local scale then stays. Otherwise a world scale of
    // 2 under an outer 4 becomes 0.5.
    if (outer.x != 0 && outer.y != 0) self.SetLocalScale(scale / outer);
    self.SetRotation(rotation);
    self.SetPosition(position);
    // Last of the four, as it alone can run callbacks, which may leave `self` destroyed.
    self.SetSize(size);
  }
  // Each of these steps can run callbacks that destroy the object, hence the repeated test. Both
  // parents are told in any case.
  if (self) object->RefreshRect();
  if (self) Lifecycle::RefreshActive(*object);
  if (self) Lifecycle::Broadcast(self, &Component::OnParentChanged);
  NotifyChildrenChanged(before);
  NotifyChildrenChanged(parent);
}

void Node::KeepAcrossScenes() const { SetParent(Scenes::Persistent()->Root()); }

bool Node::IsChildOf(Node ancestor) const {
  const SceneObject* wanted = ancestor.object_.Get();
  for (const SceneObject* object = &*object_; object; object = object->parent) {
    if (object == wanted) return true;
  }
  return false;
}

int Node::ChildCount() const { return static_cast<int>(object_->children.size()); }

Node Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) detail::ThrowBadIndex(index, object_->children.size());
  return object_->children[index];
}

List<Node> Node::Children() const { return object_->children; }

// "Header/Title" looks for a child "Header", then for "Title" below it. If that fails, later
// siblings also called "Header" are tried.
Node Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const Node& child : ChildrenView()) {
    if (child.Name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return child;
    if (Node found = child.Find(path.substr(slash + 1))) return found;
  }
  return {};
}

// Goes depth first, so a match deep below the first child comes before the second child itself.
Node Node::FindDescendant(std::string_view name) const {
  for (const Node& child : ChildrenView()) {
    if (child.Name() == name) return child;
    if (Node found = child.FindDescendant(name)) return found;
  }
  return {};
}

int Node::SiblingIndex() const {
  if (!object_->parent) return 0;
  const auto& siblings = object_->parent->children;
  return static_cast<int>(std::ranges::find(siblings, *this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) const {
  const Node parent = Parent();
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, parent.ChildCount() - 1);
  if (from == to) return;
  const auto first = parent.object_->children.begin();
  // In A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C. If `this` lies in
  // that list it may now name another object, so only locals are used afterwards.
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
  ++Lifecycle::Get().structureVersion;
  NotifyChildrenChanged(parent);
}

void Node::SetAsFirstSibling() const { SetSiblingIndex(0); }

// The count is one past the end, and the clamp brings it back to the last place.
void Node::SetAsLastSibling() const { SetSiblingIndex(Parent().ChildCount()); }

std::span<const Node> Node::ChildrenView() const { return object_->children; }

std::span<const Ref<Component>> Node::ComponentsView() const { return object_->components; }

void Node::Attach(Ref<Component> component, bool updates, bool lateUpdates) const {
  // The flags come first, because `component` is moved from below.
  component->updates_ = updates;
  component->lateUpdates_ = lateUpdates;
  Lifecycle::Get().Adopt(*object_, std::move(component));
}

}  // namespace tresk
