/*
 * Small helpers around scroll views: they hold a position, shift or stripe decorations, keep
 * pieces in sight, fit sizes and restore the place after a turn. Each works alone on the object it
 * is attached to, driven by frame callbacks, by routines or by the view's own events. Those that
 * write sizes or padding subtract what they added before, so that repeated runs settle instead of
 * growing.
 */
#include "ui/scroll/scroll_decorations.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "ui/layout/anchoring.h"
#include "ui/snap/snapped_scroll.h"

namespace tresk::ui {

// An earlier hold is stopped first, or two routines would write the position in every frame.
void ScrollHold::OnEnable() {
  StopHolding();
  scrollHoldRoutine_ = StartRoutine(Hold());
}

Routine ScrollHold::Hold() {
  while (scroll) {
    scroll->SetNormalizedPosition(targetNormalizedPosition);
    scroll->velocity = targetVelocity;
    co_await NextFrame();
  }
}

void ScrollParallax::ParallaxLayer::Move(Vector2 scrollPosition) const {
  // Measured from the reference anchors, not the present ones, so shifts never add up. A ratio of
  // 0.2 at position 0.5 puts the anchors 0.1 below their reference.
  const Vector2 shift = scrollPosition * speedRatio;
  for (const ParallaxObject& object : objects) {
    object.rectTransform.SetAnchors(object.referenceAnchorMin - shift,
                                    object.referenceAnchorMax - shift);
  }
}

void ScrollParallax::OnScroll(Vector2 scrollPosition) {
  for (const ParallaxLayer& layer : layers) {
    layer.Move({horizontal ? scrollPosition.x : 0, vertical ? scrollPosition.y : 0});
  }
}

Routine AlternateScroll::Stripe() {
  co_await EndOfFrame();
  bool shown = false;
  for (const Node& row : GetNode().Children()) {
    const auto image = row.Get<Image>();
    // Only rows that pass all three tests advance the stripe. The first of them hides its image,
    // the second shows it, and skipped rows do not break the pattern.
    if (image && row.ActiveSelf() && !ignore.Contains(row))
      image->SetEnabled(std::exchange(shown, !shown));
  }
}

void MoveOutsideViewport::Update() {
  // Tries again in each frame until a scroll view is found above, then runs once.
  if (setup_) return;
  const auto scroll = GetNode().GetInParent<ScrollRect>();
  if (!scroll) return;
  setup_ = true;
  // The view had to be found first, as this takes the object out of the page it was placed in.
  GetNode().SetParent(scroll->GetNode());
  if (const auto snap = scroll->GetNode().Get<SnappedScroll>()) {
    // The pager may have settled on its first page before this first frame.
    GetNode().SetActive(reference && snap->LastCenteredObject() == reference);
    snap->OnSnap.Subscribe(this, &MoveOutsideViewport::OnSnap);
    snap->OnUnsnap.Subscribe(this, [this] { GetNode().SetActive(false); });
  }
  Anchor();
}

void MoveOutsideViewport::OnSnap(int, Node element) {
  // Its page is gone, so the decoration goes too.
  if (!reference) return GetNode().Destroy();
  Anchor();
  GetNode().SetActive(element == reference);
}

void MoveOutsideViewport::Anchor() const {
  if (const auto anchoring = GetNode().Get<AnchorToRectTrasform>()) anchoring->ManualAnchor();
}

void CenteredScrollRect::LateUpdate() {
  ScrollRect::LateUpdate();
  if (!content) return;
  // Just short of the view, or it would count as scrollable.
  const Vector2 least = Viewport().Size() - Vector2{2, 2};
  // A view 300 wide gives the content a minimum width of 298. Only the axes that scroll get one.
  auto& element = content.GetOrAdd<LayoutElement>();
  if (horizontal) element.SetMinWidth(least.x);
  if (vertical) element.SetMinHeight(least.y);
}

void KeepInSight::OnEnable() {
  if (!scroll) scroll = GetNode().GetInParent<ScrollRect>();
  if (!scroll) return;
  moved_ = scroll->onValueChanged.Subscribe(this, &KeepInSight::Place);
  Place();
}

void KeepInSight::Place() {
  const Node& node = GetNode();
  const auto row = node.Get<HorizontalLayoutGroup>();
  const Rect line = node.WorldRect();
  const float width = node.Size().x;
  if (!row || !scroll || line.width <= 0 || width <= 0) return;
  // Local units for one world unit, to turn the overhang measured in world space into padding.
  const float units = width / line.width;
  const Rect view = scroll->Viewport().WorldRect();
  Insets padding = row->Padding();
  // The preferred size includes the padding set last time, which must come off or it would feed
  // back into the result.
  const float pieces = Layout::PreferredSize(node, 0) - padding.left - padding.right;
  const float spare = std::max(width - pieces, 0.f);
  // Whole units, so that a glide does not lay the row out again for a fraction.
  const float left = std::min(std::round(std::max(view.x - line.x, 0.f) * units), spare);
  // The left side takes from the spare room first. In a row 400 wide with pieces of 100, a cut of
  // 80 on the left gives paddings of 80 and 0, and a cut of 350 stops at 300.
  const float right =
      std::min(std::round(std::max(line.XMax() - view.XMax(), 0.f) * units), spare - left);
  if (left == padding.left && right == padding.right) return;
  padding.left = left, padding.right = right;
  row->SetPadding(padding);
}

void ScrollableContentSizeFitter::LateUpdate() {
  Layout::Flush();
  Vector2 size = GetNode().SizeDelta();
  for (const int axis : {0, 1}) {
    // Without its offset, or an axis that has no limits would grow by that in every frame.
    const float present = size[axis] - offset[axis];
    // An axis with neither limit gets the present size as both, and so stays as it is.
    const float low = minSize[axis] >= 0 ? minSize[axis] : present;
    const float high = maxSize[axis] >= 0 ? maxSize[axis] : present;
    const float wanted = Layout::PreferredSize(sizeDriver, axis);
    // The lower limit is tested first and wins if the two cross. With limits 100 and 300 and an
    // offset of 20, a wish for 350 gives 320.
    size[axis] = (wanted < low ? low : std::min(wanted, high)) + offset[axis];
  }
  GetNode().SetSizeDelta(size);
}

bool KeepScrollPositionOnRotation::CanMove() const {
  const Vector2 hidden = Scroll().content.Size() - Scroll().Viewport().Size();
  return (Scroll().vertical && hidden.y > 0) || (Scroll().horizontal && hidden.x > 0);
}

void KeepScrollPositionOnRotation::OnEnable() {
  canMove_ = CanMove();
  SaveCurrentPosition();
}

// Content that fits its view has no place worth keeping, so the last one saved stays.
void KeepScrollPositionOnRotation::SaveCurrentPosition() {
  if (canMove_) currentPosition_ = Scroll().NormalizedPosition();
}

// Goes back before asking again whether the view can move, since that answer serves the next save.
void KeepScrollPositionOnRotation::OnOrientationChanged(const OrientationChangedEventArgs&) {
  Scroll().SetNormalizedPosition(currentPosition_);
  canMove_ = CanMove();
}

}  // namespace tresk::ui
