/*
 * Places objects by measuring other rectangles and writing the result to their own node.
 * `AnchorToRectTrasform`, `AnchoredRectTransform` and `MaxSize` do so again in each `LateUpdate`,
 * so they follow what they measure, while `ResizeByPosition` does so there only when near the
 * middle of its scroll view.
 */
#include "ui/layout/anchoring.h"

#include <algorithm>

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/layout/layout.h"
#include "ui/layout/rect_transform_extension.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::ui {

void AnchorToRectTrasform::Place(bool mirrored) {
  const Node& me = GetNode();
  // The node keeps its pivot between calls, so it is turned over only when the side changes; doing
  // it each time would undo the last turn.
  if (mirrored != flipped_) {
    me.SetPivot({me.Pivot().x, 1 - me.Pivot().y});
    flipped_ = mirrored;
  }
  const Vector2 pivot = mirrored ? Vector2{attachPivot.x, 1 - attachPivot.y} : attachPivot;
  const Vector2 offset = mirrored ? Vector2{attachPosition.x, -attachPosition.y} : attachPosition;
  RectTransformExtension::AnchorTo(me, target, pivot, offset, me.GetInParent<Canvas>());
}

void AnchorToRectTrasform::SetPosition() {
  if (!target) return;
  // Each pass starts from the unmirrored side, since the overflow is measured on the rect as
  // placed.
  Place(false);
  if (!within) return;
  const Rect room = within.WorldRect();
  const auto overflow = [&] {
    const Rect rect = GetNode().WorldRect();
    return std::max(0.0f, room.y - rect.y) + std::max(0.0f, rect.YMax() - room.YMax());
  };
  const float asked = overflow();
  if (asked <= 0.5f) return;
  Place(true);
  // Mirroring must gain something: 30 over on the first side and 10 on the other stays mirrored,
  // 30 on both goes back.
  if (overflow() >= asked) Place(false);
}

void AnchoredRectTransform::ApplySource() {
  const Node& me = GetNode();
  const auto canvas = me.GetInParent<Canvas>();
  const float scale = canvas ? canvas->GetNode().WorldScale().x : 1;
  Vector2 position = me.Position().XY();
  Vector2 size = me.SizeDelta();
  const auto span = [&](int axis, float from, float to) {
    // Edges are in world units and the size in canvas units: from 100 to 500 with a middle pivot
    // and a scale of 2 gives position 300 and size 200.
    position[axis] = Lerp(from, to, me.Pivot()[axis]);
    size[axis] = (to - from) / scale;
  };
  if (left && right) span(0, left.WorldRect().x, right.WorldRect().XMax());
  if (top && bottom) span(1, bottom.WorldRect().YMax(), top.WorldRect().y);
  me.SetAnchors(anchor::kCenter, anchor::kCenter);
  me.SetSizeDelta(size);
  me.SetPosition({position, (left ? left : me).Position().z});
}

void MaxSize::Apply() {
  const Node& me = GetNode();
  const Vector2 room = me.Parent().Size() * (anchorMax - anchorMin);
  const Vector2 before = me.Size();
  Vector2 low = me.AnchorMin();
  Vector2 high = me.AnchorMax();
  Vector2 size = me.SizeDelta();
  Vector2 position = me.AnchoredPosition();
  for (const int axis : {0, 1}) {
    if (!(axis == 0 ? applyX : applyY)) continue;
    // With a maximum of 800 and full anchors, a parent 600 wide is filled, while in one 1000 wide
    // the object stays 800 and centred.
    const bool stretches = maxSize[axis] > room[axis];
    low[axis] = stretches ? anchorMin[axis] : 0.5f;
    high[axis] = stretches ? anchorMax[axis] : 0.5f;
    size[axis] = stretches ? 0 : maxSize[axis];
    position[axis] = stretches ? 0 : maxAnchoredPosition[axis];
  }
  me.SetAnchors(low, high);
  me.SetSizeDelta(size);
  me.SetAnchoredPosition(position);
  // This runs every frame, so the rebuild is kept for real changes of size.
  if (me.Size() != before) Layout::RebuildNow(me);
}

void ResizeByPosition::Awake() {
  if (!isActive) return;
  if (!scroll) scroll = GetNode().GetInParent<SnappedScrollRect>();
  Resize();
}

void ResizeByPosition::LateUpdate() {
  if (!isActive || !scroll) return;
  if (Distance(scroll->Viewport().Position(), GetNode().Position()) <= distanceMax) Resize();
}

void ResizeByPosition::Resize() {
  constexpr float kEpsilon = 0.05f;
  if (!scroll) return;
  float aside = std::abs(GetNode().Position().Normalized().x);
  // Snaps near the ends, so 0.03 gives exactly `max` and 0.97 exactly `min`.
  if (aside <= kEpsilon || aside >= 1 - kEpsilon) aside = std::round(aside);
  GetNode().SetLocalScale(Lerp(max, min, aside));
}

}  // namespace tresk::ui
