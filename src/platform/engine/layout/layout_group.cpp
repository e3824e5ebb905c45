/*
 * Gathers the children that a group lays out and converts between layout positions, which grow
 * down from the top left, and node positions, whose y grows upwards. Subclasses measure and place
 * with these helpers.
 */
#include "platform/engine/layout/layout_group.h"

#include "platform/engine/layout/layout_element.h"

namespace tresk {
namespace {

bool IgnoresLayout(const Node& node) {
  const Handle<LayoutElement> element = node.Get<LayoutElement>();
  return element && element->Enabled() && element->IgnoreLayout();
}

}  // namespace

void LayoutGroup::CalculateLayoutInput(int axis) {
  if (axis == 0) {
    // Gathered for widths only: the later passes of a rebuild reuse this list, so indices into it
    // stay valid between them.
    children_.clear();
    for (const Node& child : GetNode().ChildrenView()) {
      if (child.ActiveSelf() && !IgnoresLayout(child)) children_.push_back(child);
    }
  }
  CalculateAlongAxis(axis);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? childAlignment_.x : 1 - childAlignment_.y;
}

float LayoutGroup::TotalPadding(int axis) const {
  return axis == 0 ? padding_.Horizontal() : padding_.Vertical();
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
  // With size 100, padding 10 on both sides, content 40 and centre alignment, 40 is spare and the
  // content starts at 10 + 20 = 30. Content that is too large makes this negative and sticks out.
  const float spare = GetNode().Size()[axis] - contentSize - TotalPadding(axis);
  return StartPadding(axis) + spare * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(const Node& child, int axis, float position) {
  SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(const Node& child, int axis, float position, float size) {
  child.SetAnchors(anchor::kTopLeft, anchor::kTopLeft);
  Vector2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);

  const Vector2 pivot = child.Pivot();
  Vector2 at = child.AnchoredPosition();
  // The pivot's y counts from the bottom: at position 10 with size 40 and a centred pivot, y is
  // -10 - 20 = -30.
  at[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1 - pivot.y);
  child.SetAnchoredPosition(at);
}

}  // namespace tresk
