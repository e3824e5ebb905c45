#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/engine/math/affine.h"

namespace tresk {

class Component;
class Scene;
struct SceneObject;

/// Points of a rectangle, for anchors and pivots.
namespace anchor {
inline constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vector2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vector2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace anchor

/// Whether a search also looks at objects that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// A cheap handle to a scene object: a name, a place in the tree, a rectangle and components.
/// Pass it by value. It tests false when empty or destroyed; any other use then throws the
/// null-reference error.
class Node {
 public:
  Node() = default;
  Node(std::nullptr_t) {}

  /// A new object at the top of the active scene.
  static Node Create(std::string name);
  Node AddChild(std::string name) const;

  /// Destroys the object and all below it at the end of the frame. Does nothing if it is gone.
  void Destroy() const;
  void DestroyNow() const;
  void DestroyChildren() const;

  explicit operator bool() const { return static_cast<bool>(object_); }
  bool operator==(const Node&) const = default;

  /// Unique for the whole run.
  std::uint64_t Id() const;
  const std::string& Name() const;
  void SetName(std::string name) const;
  /// The names from the scene down to this object, joined by slashes.
  std::string Path() const;

  bool ActiveSelf() const;
  bool ActiveInHierarchy() const;
  void SetActive(bool active) const;

  // The tree. Every scene has one root, and those roots are the children of `Scenes::World()`.

  Handle<Scene> GetScene() const;
  Node Parent() const;
  /// Becomes the last child of `parent`, or of its scene's root when that is empty. It keeps its
  /// local values, unless it is asked to stay where it is on screen.
  void SetParent(Node parent, bool worldPositionStays = false) const;
  /// Moves the object out of its scene, so that it lives until the next hard reset.
  void KeepAcrossScenes() const;
  /// True for the object itself too.
  bool IsChildOf(Node ancestor) const;

  int ChildCount() const;
  Node Child(int index) const;
  /// A copy, so the loop over it may move or destroy them.
  List<Node> Children() const;
  /// The descendant at a path of names such as "Header/Title", or empty.
  Node Find(std::string_view path) const;
  /// The first descendant of that name at any depth, or empty.
  Node FindDescendant(std::string_view name) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index) const;
  void SetAsFirstSibling() const;
  void SetAsLastSibling() const;

  /// For loops that change nothing: valid until the next change to this object.
  std::span<const Node> ChildrenView() const;
  std::span<const Ref<Component>> ComponentsView() const;

  // Components. `T` may be a component class or an interface; component.h defines these.

  /// The component wakes at once, or, inside a scene or template function, when that has ended.
  template <class T, class... Args>
  T& Add(Args&&... args) const;
  template <class T>
  T& GetOrAdd() const;
  template <class T>
  Handle<T> Get() const;
  template <class T>
  List<Handle<T>> GetAll() const;
  /// These start with the object itself.
  template <class T>
  Handle<T> GetInParent(Inactive inactive = Inactive::Include) const;
  template <class T>
  Handle<T> GetInChildren(Inactive inactive = Inactive::Skip) const;
  template <class T>
  List<Handle<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const;

  // The rectangle. Anchors are fractions of the parent's rectangle and the pivot is a fraction of
  // this one. A new object is 100 x 100, at the centre of its parent.

  Vector2 AnchorMin() const;
  Vector2 AnchorMax() const;
  Vector2 Pivot() const;
  /// From the anchors to the pivot.
  Vector2 AnchoredPosition() const;
  /// The size beyond the span of the anchors.
  Vector2 SizeDelta() const;
  /// From the lower anchor to the bottom left corner, and from the upper to the top right.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  Vector2 Size() const;
  /// In the object's own space, whose origin is the pivot.
  Rect LocalRect() const;

  void SetAnchors(Vector2 min, Vector2 max) const;
  void SetAnchorMin(Vector2 min) const { SetAnchors(min, AnchorMax()); }
  void SetAnchorMax(Vector2 max) const { SetAnchors(AnchorMin(), max); }
  void SetPivot(Vector2 pivot) const;
  void SetAnchoredPosition(Vector2 position) const;
  void SetSizeDelta(Vector2 sizeDelta) const;
  void SetOffsets(Vector2 min, Vector2 max) const;
  void SetOffsetMin(Vector2 min) const { SetOffsets(min, OffsetMax()); }
  void SetOffsetMax(Vector2 max) const { SetOffsets(OffsetMin(), max); }
  /// These give the rectangle that size with its current anchors.
  void SetSize(Vector2 size) const;
  void SetWidth(float width) const { SetSize({width, Size().y}); }
  void SetHeight(float height) const { SetSize({Size().x, height}); }

  /// Fills the parent, less the margins.
  Node Stretch(Insets margins = {}) const;
  /// Pins the same point of this rectangle and of the parent's, `offset` apart.
  Node Place(Vector2 point, Vector2 offset, Vector2 size) const;
  /// A bar along the whole top or bottom edge of the parent.
  Node DockTop(float height, Insets margins = {}) const;
  Node DockBottom(float height, Insets margins = {}) const;

  // The pivot's place. World units are canvas units; angles are in degrees, counter-clockwise.

  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 position) const;
  Vector2 LocalScale() const;
  void SetLocalScale(Vector2 scale) const;
  void SetLocalScale(float scale) const { SetLocalScale({scale, scale}); }
  /// A turn about x or y foreshortens the object, as when a card flips.
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vector3 angles) const;
  float LocalRotation() const { return LocalEulerAngles().z; }
  void SetLocalRotation(float degrees) const;

  Vector3 Position() const;
  void SetPosition(Vector3 position) const;
  float Rotation() const;
  void SetRotation(float degrees) const;
  Vector2 WorldScale() const;

  Affine LocalMatrix() const;
  const Affine& WorldMatrix() const;
  Vector2 LocalToWorld(Vector2 point) const { return WorldMatrix().Apply(point); }
  Vector2 WorldToLocal(Vector2 point) const { return WorldMatrix().Inverse().Apply(point); }
  /// The upright world rectangle that encloses this one.
  Rect WorldRect() const { return WorldMatrix().Bounds(LocalRect()); }
  /// Differs from its earlier value whenever the world matrix or the depth may have changed.
  std::uint32_t WorldVersion() const;

 private:
  friend struct SceneObject;

  explicit Node(Handle<SceneObject> object) : object_(std::move(object)) {}
  void Attach(Ref<Component> component, bool updates, bool lateUpdates) const;

  Handle<SceneObject> object_;
};

/// Shows or hides the object, where there is one: a part that a screen may be built without is
/// left alone.
inline void Show(const Node& node, bool shown) {
  if (node) node.SetActive(shown);
}

}  // namespace tresk
