/*
 * Places a balloon's paper beside a target, within the viewport, and opens and closes it. The
 * controller keeps the target and the preferred sides and hands them to the menu. The menu tries
 * up to four corners in `Best`, asking a callback where the pivot must stand for the pointer's tip
 * to meet its point, and only then moves the paper and hangs the pointer on the chosen rail.
 * `VerticalBalloon` separately shares out its height between two nodes.
 */
#include "navigation/balloons/balloon_menu.h"

#include "navigation/back_button/back_button_listeners.h"
#include "navigation/balloons/balloon_geometry.h"
#include "platform/engine/layout/layout_element.h"

namespace tresk::navigation {
namespace {

void Span(const Node& node, Vector2 anchorMin, Vector2 anchorMax, float extraHeight) {
  node.SetAnchors(anchorMin, anchorMax);
  node.SetAnchoredPosition({});
  node.SetSizeDelta({0, extraHeight});
}

}  // namespace

void BalloonMenu::SetPosition(Vector2 target, int preferredHorizontalPosition,
                              int preferredVerticalPosition) {
  const auto [pivot, horizontal, vertical, slide] =
      Search(target, preferredHorizontalPosition, preferredVerticalPosition);
  const Vector2 away{horizontal == RIGHT ? 1.f : -1.f, vertical == UP ? 1.f : -1.f};
  // Right and up count as positive, so a paper on the left or below takes that part of the offset
  // negated, away from the target.
  const Vector2 gap = GetNode().WorldMatrix().ApplyToVector(positionOffset) * away;
  detail::MovePivotTo(GetNode(), pivot + gap + Vector2{0, slide});

  const Vector2 anchor{static_cast<float>(horizontal), static_cast<float>(vertical)};
  pointer.SetParent(Rail(horizontal), true);
  // `SetPositionClearOf` leaves the pointer turned a quarter, so rotation and scale are both set
  // anew here.
  pointer.SetLocalRotation(0);
  pointer.SetLocalScale({-away.x, 1});
  pointer.SetAnchors(anchor, anchor);
  // The paper has moved by `slide`, so the pointer goes the other way along its rail, back towards
  // the target.
  pointer.SetAnchoredPosition({0, -slide});
}

void BalloonMenu::SetPositionClearOf(Vector2 target, const Rect& clear,
                                     int preferredHorizontalPosition,
                                     int preferredVerticalPosition) {
  const auto [pivot, horizontal, vertical, slide] =
      SearchClearOf(target, clear, preferredHorizontalPosition, preferredVerticalPosition);
  detail::MovePivotTo(GetNode(), pivot);

  // The tip stands at the rail's end on the target's side, and points across the edge.
  const Vector2 anchor{horizontal == LEFT ? 1.f : 0.f, 0};
  pointer.SetParent(vertical == DOWN ? topPointerRail : bottomPointerRail, true);
  pointer.SetLocalScale({1, 1});
  pointer.SetLocalRotation(vertical == DOWN ? 90 : -90);
  pointer.SetAnchors(anchor, anchor);
  pointer.SetAnchoredPosition({});
}

BalloonMenu::Placement BalloonMenu::Search(Vector2 target, int horizontal, int vertical) const {
  return Best(horizontal, vertical, 0, true, [&](int h, int v) {
    const Node& menu = GetNode();
    const Vector2 tip =
        detail::BoundsIn(menu, Rail(h)).At({h == RIGHT ? 0.f : 1.f, v == DOWN ? 1.f : 0.f});
    // The tip is measured from the menu's pivot, so taking it from the target gives the pivot that
    // puts the tip there.
    return target - menu.WorldMatrix().ApplyToVector(tip);
  });
}

// The same search under and over `clear`, with no slide: a paper that slid would cover it.
BalloonMenu::Placement BalloonMenu::SearchClearOf(Vector2 target, const Rect& clear, int horizontal,
                                                  int vertical) const {
  const Node& menu = GetNode();
  const float gap = std::abs(menu.WorldMatrix().ApplyToVector({positionOffset.x, 0}).x);
  return Best(horizontal, vertical, -1, false, [&](int h, int v) {
    const Node& rail = v == DOWN ? topPointerRail : bottomPointerRail;
    // With `clear` from y 100 to 160 and a gap of 10, the tip stands at 90 for a paper below and
    // at 170 for one above.
    const Vector2 point{target.x, v == DOWN ? clear.y - gap : clear.YMax() + gap};
    const Vector2 tip = detail::BoundsIn(menu, rail).At({h == LEFT ? 1.f : 0.f, 0.5f});
    return point - menu.WorldMatrix().ApplyToVector(tip);
  });
}

// Of the corners at which its whole width shows, the one that shows most of its height (more than
// `leastHeight`), from the preferred one; a paper that `slides` moves along its rail by what the
// view cuts off at the far end from its pointer.
BalloonMenu::Placement BalloonMenu::Best(int horizontal, int vertical, float leastHeight,
                                         bool slides,
                                         const std::function<Vector2(int, int)>& pivotAt) const {
  const Node& menu = GetNode();
  const Vector2 size = menu.WorldRect().Size();
  const Rect view = viewport.WorldRect();
  // This stands if no corner shows the full width: the paper's present place, with the preferred
  // sides.
  Placement best{menu.Position().XY(), horizontal, vertical};
  float bestHeight = leastHeight;
  // Both horizontal sides are tried before the vertical one flips, so the vertical preference
  // weighs more. The first corner that shows whole ends the search.
  for (const int v : {vertical, 1 - vertical}) {
    for (const int h : {horizontal, 1 - horizontal}) {
      const Vector2 pivot = pivotAt(h, v);
      const Vector2 corner = pivot - size * menu.Pivot();
      const Rect candidate = Rect::FromMinMax(corner, corner + size);
      const Rect seen = candidate.Intersection(view);
      // A paper 200 wide of which the view shows 180 is refused here, however much of its height
      // shows.
      if (!candidate.Overlaps(view) || !detail::Coincide(seen.width, size.x)) continue;

      if (seen.height > bestHeight) {
        bestHeight = seen.height;
        const bool cutAtPointer = v == DOWN ? detail::Coincide(seen.Min(), candidate.Min())
                                            : detail::Coincide(seen.Max(), candidate.Max());
        // A paper 400 high that hangs down with its lowest 100 cut off slides up by 100; one cut
        // at its pointer's end stays.
        const float slide = !slides || cutAtPointer ? 0 : size.y - seen.height;
        best = {pivot, h, v, v == UP ? -slide : slide};
      }
      if (detail::Coincide(seen.height, size.y)) return best;
    }
  }
  return best;
}

void BalloonMenuController::SetOpen(bool open) {
  // Setting the present state again does nothing, so the events are raised only on a change.
  if (std::exchange(open_, open) == open) return;
  menu->GetNode().SetActive(open);
  if (open) TakeTheBackKey();
  // The search reads the paper's size, so the layout must be settled before `SetPosition`.
  if (hasLayout) Layout::RebuildNow(menu->GetNode());
  SetPosition();
  (open ? onOpen : onClose).Raise();
}

// The paper is active only while the menu is open, so its listener, the last to register, closes
// the menu before the key reaches the screen beneath.
void BalloonMenuController::TakeTheBackKey() {
  const Node& paper = menu->GetNode();
  // One listener lasts for the paper's life: it registers again each time the paper is activated.
  if (paper.Get<BackButtonMotraEventListener>()) return;
  paper.Add<BackButtonMotraEventListener>().action.Subscribe(this, [this] { SetOpen(false); });
}

void BalloonMenuController::Toggle(Node position) {
  targetBalloonPosition = std::move(position);
  Toggle();
}

void BalloonMenuController::SetPosition() {
  // Closing also comes through here, and leaves the paper where it was.
  if (!open_ || !targetBalloonPosition) return;
  const Vector2 target = targetBalloonPosition.Position().XY();
  const int horizontal = left ? BalloonMenu::LEFT : BalloonMenu::RIGHT;
  const int vertical = up ? BalloonMenu::UP : BalloonMenu::DOWN;
  if (clearOf) return menu->SetPositionClearOf(target, clearOf.WorldRect(), horizontal, vertical);
  menu->SetPosition(target, horizontal, vertical);
}

void BalloonMenuController::SetPosition(Node position) {
  targetBalloonPosition = std::move(position);
  SetPosition();
}

void BalloonMenuController::LateUpdate() {
  if (std::exchange(reposition_, false)) SetPosition();
}

void VerticalBalloon::Awake() { GetNode().GetOrAdd<LayoutElement>().SetIgnoreLayout(true); }

void VerticalBalloon::Arrange() const {
  Span(GetNode(), {0, 0}, {1, 1}, 0);
  if (!top || !bottom) return;
  // The seam falls at `anchor_` of the height between the paddings. With height 400, `anchor_`
  // 0.25 and paddings of 20 above and 40 below, `shift` is 5 - 30 = -25: the top gets 275 and the
  // bottom 125, which is 40 + 0.25 * 340.
  const float shift = anchor_ * static_cast<float>(paddingTop_) -
                      (1 - anchor_) * static_cast<float>(paddingBottom_);
  top.SetPivot(anchor::kTop);
  Span(top, {0, anchor_}, {1, 1}, shift);
  bottom.SetPivot(anchor::kBottom);
  Span(bottom, {0, 0}, {1, anchor_}, -shift);
}

}  // namespace tresk::navigation
