/*
 * Works out where each object lies, in two stages. The rectangle is recomputed at once when
 * anchors, pivot or size change, going down through the children and telling components. The world
 * matrix and depth are only marked stale, and `RefreshWorld` recomputes them on demand after
 * bringing the parents up to date. Setters act only on a real change, so setting the same value
 * again costs no refresh and calls nobody.
 */
#include "platform/engine/scene/lifecycle.h"

namespace tresk {
namespace {

// Without a parent the rectangle is empty, so anchors add nothing and the size is just
// `sizeDelta`.
Rect ParentRect(const SceneObject& object) { return object.parent ? object.parent->rect : Rect{}; }

Vector2 AnchorSpan(const SceneObject& object) {
  return ParentRect(object).Size() * (object.anchorMax - object.anchorMin);
}

void MarkSubtreeMoved(SceneObject& object) {
  // What lies below a stale object is stale already, so the walk can stop here. `RefreshWorld`
  // keeps this true by cleaning the parents along with the object.
  if (std::exchange(object.moved, true)) return;
  for (const Node& child : object.children) MarkSubtreeMoved(SceneObject::Of(child));
}

/// Sets a field, and says whether that changed it.
template <class T>
bool Assign(T& field, const T& value) {
  return std::exchange(field, value) != value;
}

void SetRect(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
             Vector2 position, Vector2 sizeDelta) {
  // All five fields are stored before the one refresh, so no callback sees a half-set rectangle.
  bool changed = Assign(object.anchorMin, anchorMin);
  changed |= Assign(object.anchorMax, anchorMax);
  changed |= Assign(object.pivot, pivot);
  changed |= Assign(object.anchoredPosition, position);
  changed |= Assign(object.sizeDelta, sizeDelta);
  if (changed) object.RefreshRect();
}

// Turns edge offsets into a pivot position and a size delta. Offsets (10, 20) and (-30, -40) with
// a central pivot give a delta of (-40, -60) and a position of (-10, -10).
void SetEdges(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
              Vector2 offsetMin, Vector2 offsetMax) {
  const Vector2 sizeDelta = offsetMax - offsetMin;
  SetRect(object, anchorMin, anchorMax, pivot, offsetMin + sizeDelta * pivot, sizeDelta);
}

}  // namespace

void SceneObject::RefreshRect() {
  // Comes before the early return, as new anchors can move the object without changing its
  // rectangle.
  MarkMoved();
  const Vector2 size = AnchorSpan(*this) + sizeDelta;
  // The origin is the pivot: 200 x 100 with pivot (0.5, 0) gives x -100, y 0. Children depend on
  // this rectangle alone, so if it is unchanged they need nothing.
  if (!Assign(rect, {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y})) return;
  const Ref<SceneObject> keep(this);
  // Callbacks below may change the list, so it is walked by index and its size is read each time.
  // Children's components hear of the change before this object's own.
  for (std::size_t i = 0; i < children.size(); ++i) Of(children[i]).RefreshRect();
  Lifecycle::Notify(*this, &Component::OnRectChanged);
}

void SceneObject::MarkMoved() {
  if (activeInHierarchy) ++Lifecycle::Get().placementVersion;
  MarkSubtreeMoved(*this);
}

// However many moves came before, one refresh raises `worldVersion` once. Depths simply add up,
// untouched by scale.
void SceneObject::RefreshWorld() {
  if (!std::exchange(moved, false)) return;
  ++worldVersion;
  world = LocalMatrix();
  worldDepth = depth;
  if (!parent) return;
  parent->RefreshWorld();
  world = parent->world * world;
  worldDepth += parent->worldDepth;
}

// The point in the parent's space from which `anchoredPosition` is measured. Anchors 0 to 1 with
// pivot 0.5 give the parent's centre.
Vector2 SceneObject::ParentAnchorPoint() const {
  return ParentRect(*this).At(anchorMin + (anchorMax - anchorMin) * pivot);
}

Affine SceneObject::LocalMatrix() const {
  Affine matrix = Affine::Scale(scale);
  if (eulerAngles != Vector3{}) {
    const Vector2 foreshortening{std::cos(eulerAngles.y * kDegreesToRadians),
                                 std::cos(eulerAngles.x * kDegreesToRadians)};
    // Scale applies first, then the turn about z, then the foreshortening. A turn of 60 degrees
    // about y halves the width, and 180 mirrors it.
    matrix = Affine::Scale(foreshortening) * Affine::Rotation(eulerAngles.z) * matrix;
  }
  matrix.origin = ParentAnchorPoint() + anchoredPosition;
  return matrix;
}

Vector2 Node::AnchorMin() const { return object_->anchorMin; }
Vector2 Node::AnchorMax() const { return object_->anchorMax; }
Vector2 Node::Pivot() const { return object_->pivot; }
Vector2 Node::AnchoredPosition() const { return object_->anchoredPosition; }
Vector2 Node::SizeDelta() const { return object_->sizeDelta; }
Vector2 Node::OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
Vector2 Node::OffsetMax() const { return OffsetMin() + SizeDelta(); }
Vector2 Node::Size() const { return object_->rect.Size(); }
Rect Node::LocalRect() const { return object_->rect; }

// Position and size delta keep their numbers, so the rectangle itself may move and change size.
void Node::SetAnchors(Vector2 min, Vector2 max) const {
  SetRect(*object_, min, max, Pivot(), AnchoredPosition(), SizeDelta());
}

void Node::SetPivot(Vector2 pivot) const {
  if (Assign(object_->pivot, pivot)) object_->RefreshRect();
}

void Node::SetAnchoredPosition(Vector2 position) const {
  // Position has no effect on the rectangle, so nothing is recomputed below and no component is
  // called.
  if (Assign(object_->anchoredPosition, position)) object_->MarkMoved();
}

void Node::SetSizeDelta(Vector2 sizeDelta) const {
  if (Assign(object_->sizeDelta, sizeDelta)) object_->RefreshRect();
}

void Node::SetOffsets(Vector2 min, Vector2 max) const {
  SetEdges(*object_, AnchorMin(), AnchorMax(), Pivot(), min, max);
}

// Under a parent 800 wide with anchors 0 to 1, a width of 500 is stored as a delta of -300.
void Node::SetSize(Vector2 size) const { SetSizeDelta(size - AnchorSpan(*object_)); }

Node Node::Stretch(Insets margins) const {
  // The upper offsets run from the top right anchor, so a margin inwards is negative there.
  SetEdges(*object_, {0, 0}, {1, 1}, Pivot(), {margins.left, margins.bottom},
           {-margins.right, -margins.top});
  return *this;
}

Node Node::Place(Vector2 point, Vector2 offset, Vector2 size) const {
  // With both anchors on one point the span is zero, so `size` serves directly as the size delta.
  SetRect(*object_, point, point, point, offset, size);
  return *this;
}

Node Node::DockTop(float height, Insets margins) const {
  // Height 50 with a top margin of 10 gives offsets of -60 and -10 from the top edge. The bottom
  // margin plays no part.
  SetEdges(*object_, anchor::kTopLeft, anchor::kTopRight, anchor::kTop,
           {margins.left, -margins.top - height}, {-margins.right, -margins.top});
  return *this;
}

Node Node::DockBottom(float height, Insets margins) const {
  SetEdges(*object_, anchor::kBottomLeft, anchor::kBottomRight, anchor::kBottom,
           {margins.left, margins.bottom}, {-margins.right, margins.bottom + height});
  return *this;
}

Vector3 Node::LocalPosition() const {
  return {object_->ParentAnchorPoint() + AnchoredPosition(), object_->depth};
}

void Node::SetLocalPosition(Vector3 position) const {
  // Depth is marked by itself, since the anchored position below may turn out unchanged.
  if (Assign(object_->depth, position.z)) object_->MarkMoved();
  SetAnchoredPosition(position.XY() - object_->ParentAnchorPoint());
}

Vector2 Node::LocalScale() const { return object_->scale; }

void Node::SetLocalScale(Vector2 scale) const {
  if (Assign(object_->scale, scale)) object_->MarkMoved();
}

Vector3 Node::LocalEulerAngles() const { return object_->eulerAngles; }

void Node::SetLocalEulerAngles(Vector3 angles) const {
  if (Assign(object_->eulerAngles, angles)) object_->MarkMoved();
}

void Node::SetLocalRotation(float degrees) const {
  SetLocalEulerAngles({LocalEulerAngles().XY(), degrees});
}

Vector3 Node::Position() const {
  object_->RefreshWorld();
  return {object_->world.origin, object_->worldDepth};
}

// Needs a parent: for the object at the very top, the empty handle throws.
void Node::SetPosition(Vector3 position) const {
  const Node parent = Parent();
  SetLocalPosition({parent.WorldToLocal(position.XY()), position.z - parent.Position().z});
}

// Adds the z angles up the tree without wrapping, so 270 under 180 gives 450. Turns about x and y
// are left out.
float Node::Rotation() const {
  return LocalRotation() + (object_->parent ? Parent().Rotation() : 0);
}

void Node::SetRotation(float degrees) const { SetLocalRotation(degrees - Parent().Rotation()); }

Vector2 Node::WorldScale() const {
  return object_->parent ? LocalScale() * Parent().WorldScale() : LocalScale();
}

Affine Node::LocalMatrix() const { return object_->LocalMatrix(); }

const Affine& Node::WorldMatrix() const {
  object_->RefreshWorld();
  return object_->world;
}

std::uint32_t Node::WorldVersion() const {
  // Moves only set the stale flag, so without this refresh the number would miss them.
  object_->RefreshWorld();
  return object_->worldVersion;
}

}  // namespace tresk
