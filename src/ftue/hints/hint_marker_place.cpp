#include "ftue/hints/hint_marker_place.h"

#include <algorithm>

#include "ftue/hints/hint_balloon.h"
#include "platform/base/list.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/layout/layout.h"
#include "ui/scroll/scroll_rect_extensions.h"

namespace tresk::ftue {
namespace {

/// Inside a corner that has room, as far from the edges as a rounded corner wants.
constexpr float kInside = 6;
/// On the rim, it stands out of the button as far as a count does out of its corner at least.
constexpr float kRim = 10;
/// And leaves a little of the icon's room free.
constexpr float kClear = 2;

Rect In(const Node& space, const Node& node) {
  return ui::ScrollRectExtensions::TransformBoundsTo(node, space);
}

bool Within(const Rect& inner, const Rect& outer) {
  return outer.Expanded(0.5f).Union(inner) == outer.Expanded(0.5f);
}

bool Clear(const Rect& rect, const List<Rect>& others) {
  return std::ranges::none_of(others, [&](const Rect& other) { return rect.Overlaps(other); });
}

/// A node's rectangle as it stands when it shows: one that is hidden has not been laid out, so it
/// takes the size its layout asks for about its pivot, as a count that grows with its figure does.
Rect AsItShows(const Node& space, const Node& node) {
  const Rect rect = In(space, node);
  if (node.ActiveInHierarchy()) return rect;
  const Vector2 size{Layout::PreferredSize(node, 0), Layout::PreferredSize(node, 1)};
  if (size.x <= 0 || size.y <= 0) return rect;
  const Vector2 pivot = rect.At(node.Pivot());
  return Rect::FromMinMax(pivot - size * node.Pivot(),
                          pivot + size * (Vector2{1, 1} - node.Pivot()));
}

/// The marker's rectangle at a corner (an anchor), `inset` in from each of its edges: a negative
/// inset stands out of the button.
Rect AtCorner(const Rect& button, Vector2 corner, Vector2 inset, Vector2 size) {
  const float x = corner.x == 0 ? button.x + inset.x : button.XMax() - inset.x - size.x;
  const float y = corner.y == 0 ? button.y + inset.y : button.YMax() - inset.y - size.y;
  return {x, y, size.x, size.y};
}

}  // namespace

void HintMarkerPlace::LateUpdate() {
  if (!button || !button.Parent() || !GetNode().Parent()) return;
  // Where this frame's layout puts the button, as the bubble's place does.
  Layout::Flush();
  const auto canvas = GetNode().GetInParent<Canvas>();
  if (!canvas) return;
  // Its place among the others, which its own breath or press does not change: the marker moves
  // with the button then, and looks again only once the screen is laid out otherwise.
  const Rect place = In(canvas->GetNode(), button.Parent());
  const Rect within = Rect::FromCenter(button.AnchoredPosition(), button.Size());
  if (place == placedIn_ && within == placedAt_) return;
  placedIn_ = place;
  placedAt_ = within;
  Place();
}

void HintMarkerPlace::Place() {
  const Node marker = GetNode();
  const Node space = marker.Parent();
  const Node screen = GetNode().GetInParent<Canvas>()->GetNode();
  const Rect own = In(space, button);
  const Rect bounds = In(space, screen);
  const Vector2 size = marker.Size();

  // What the button shows, and the counts and marks that stand on its corners, whether they show
  // now or later: the children of the button and those laid over it beside it, smaller than it
  // (a layer that covers it whole, as its wait or its lock's balloon, holds none of them).
  Rect content;
  List<Rect> keepClear;
  for (const Node& child : button.ChildrenView()) {
    if (child.Name() == "Icon" || child.Name() == "Label") {
      content = content.IsEmpty() ? In(space, child) : content.Union(In(space, child));
    }
  }
  for (const Node& parent : {button, button.Parent()}) {
    if (!parent) continue;
    for (const Node& child : parent.ChildrenView()) {
      if (child == button || child == space || child.Get<HintBalloon>()) continue;
      if (child.Name() == "Icon" || child.Name() == "Label") continue;
      const Rect rect = AsItShows(space, child);
      if (rect.width < own.width && rect.height < own.height && rect.Overlaps(own)) {
        keepClear.Add(rect);
      }
    }
  }
  // The buttons around it, which it had better not cover either.
  List<Rect> around;
  for (const Handle<Button>& other : screen.GetAllInChildren<Button>()) {
    const Node node = other->GetNode();
    if (node.IsChildOf(button) || button.IsChildOf(node)) continue;
    const Rect rect = In(space, node);
    if (!Within(own, rect)) around.Add(rect);
  }

  const bool onTheLeft = own.x + own.width / 2 < bounds.x + bounds.width / 2 - 0.5f;
  const float inner = onTheLeft ? 1.f : 0.f;
  const Vector2 corners[] = {{inner, 1}, {inner, 0}, {1 - inner, 1}, {1 - inner, 0}};
  const bool hasContent = !content.IsEmpty();
  // The places at a corner, the least out of the button first: inside it, then out over the rim
  // along one edge as far as it must to clear the icon, the other edge as a count stands.
  const auto places = [&](Vector2 at) {
    List<Vector2> insets = {{kInside, kInside}};
    if (!hasContent) return insets;
    const Vector2 room{at.x == 0 ? content.x - own.x : own.XMax() - content.XMax(),
                       at.y == 0 ? content.y - own.y : own.YMax() - content.YMax()};
    const Vector2 alongX{-std::max(kRim, size.x + kClear - room.x), -kRim};
    const Vector2 alongY{-kRim, -std::max(kRim, size.y + kClear - room.y)};
    insets.Add(alongX.x >= alongY.y ? alongX : alongY);
    insets.Add(alongX.x >= alongY.y ? alongY : alongX);
    return insets;
  };
  // Clear of the icon and the counts always; of the buttons around and within the screen where
  // some corner allows, and within the screen at least where none is clear of the buttons around.
  for (int relaxed = 0; relaxed < 3; ++relaxed) {
    for (const Vector2 at : corners) {
      for (const Vector2 in : places(at)) {
        const Rect rect = AtCorner(own, at, in, size);
        if ((hasContent && rect.Overlaps(content)) || !Clear(rect, keepClear)) continue;
        if (relaxed < 2 && !Within(rect, bounds)) continue;
        if (relaxed < 1 && !Clear(rect, around)) continue;
        marker.Place(at, {at.x == 0 ? in.x : -in.x, at.y == 0 ? in.y : -in.y}, size);
        return;
      }
    }
  }
}

}  // namespace tresk::ftue
