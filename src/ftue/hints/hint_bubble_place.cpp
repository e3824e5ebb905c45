#include "ftue/hints/hint_bubble_place.h"

#include <algorithm>
#include <cmath>

#include "ftue/hints/hint_balloon.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/text/text.h"
#include "ui/layout/clear_place.h"
#include "ui/scroll/scroll_rect_extensions.h"

namespace tresk::ftue {
namespace {

/// The tail keeps off the bubble's rounded corners.
constexpr float kCorner = 16;

/// A node's rectangle in the space of another.
Rect In(const Node& space, const Node& node) {
  return ui::ScrollRectExtensions::TransformBoundsTo(node, space);
}

float Low(const Rect& rect, int axis) { return axis == 0 ? rect.x : rect.y; }
float High(const Rect& rect, int axis) { return axis == 0 ? rect.XMax() : rect.YMax(); }
float Of(Vector2 point, int axis) { return axis == 0 ? point.x : point.y; }

Vector2 With(Vector2 point, int axis, float value) {
  (axis == 0 ? point.x : point.y) = value;
  return point;
}

Rect Moved(Rect rect, int axis, float by) {
  (axis == 0 ? rect.x : rect.y) += by;
  return rect;
}

/// What a button shows that a bubble must leave in sight: its texts, and its hints' bubbles and
/// markers while they show.
void AddWhatShows(const Node& node, const Node& space, const Node& own, List<Rect>& into) {
  if (!node.ActiveInHierarchy() || node == own) return;
  if (const auto hint = node.Get<HintBalloon>()) {
    for (const Node& part : {hint->balloon, hint->notification}) {
      if (part && part != own && part.ActiveInHierarchy()) into.Add(In(space, part));
    }
    return;
  }
  if (const auto text = node.Get<Text>(); text && !text->PlainText().empty()) {
    into.Add(In(space, node));
  }
  for (const Node& child : node.ChildrenView()) AddWhatShows(child, space, own, into);
}

}  // namespace

void HintBubblePlace::Awake() {
  rest_ = GetNode().AnchoredPosition();
  if (tail) tailRest_ = tail.AnchoredPosition();
}

List<Rect> HintBubblePlace::Obstacles() {
  List<Rect> obstacles;
  if (clearOf.IsEmpty()) return obstacles;
  if (found_.Count() != clearOf.Count() ||
      std::ranges::any_of(found_, [](const Node& node) { return !node; })) {
    found_.Clear();
    const auto canvas = GetNode().GetInParent<Canvas>();
    const Node screen = canvas ? canvas->GetNode() : Node();
    for (const std::string& name : clearOf) {
      found_.Add(screen ? screen.FindDescendant(name) : Node());
    }
  }
  const Node space = GetNode().Parent();
  for (const Node& other : found_) {
    if (!other) continue;
    for (const Node& child : other.ChildrenView()) AddWhatShows(child, space, GetNode(), obstacles);
  }
  return obstacles;
}

float HintBubblePlace::Slide(const Rect& atRest, const List<Rect>& obstacles) const {
  const int axis = sideways ? 1 : 0;
  const Node space = GetNode().Parent();
  const Rect aim = In(space, button);
  const float tailHalf = tail ? Of(In(space, tail).Size(), axis) / 2 : 0;
  // Its tail, off the rounded corners, still over the button.
  const float margin = kCorner + tailHalf;
  float low = Low(aim, axis) + tailHalf - (High(atRest, axis) - margin);
  float high = High(aim, axis) - tailHalf - (Low(atRest, axis) + margin);
  // Within the screen, where it fits there.
  if (const auto canvas = GetNode().GetInParent<Canvas>()) {
    const Rect screen = In(space, canvas->GetNode());
    low = std::max(low, Low(screen, axis) - Low(atRest, axis));
    high = std::min(high, High(screen, axis) - High(atRest, axis));
  }
  return ui::NearestClearMove(atRest, axis, low, high, obstacles);
}

void HintBubblePlace::LateUpdate() {
  const Node bubble = GetNode();
  if (!button || !bubble.Parent()) return;
  // Where this frame's layout puts the buttons, not where they stood before it: a screen that
  // comes to rest asks for no later frame to mend the place.
  Layout::Flush();
  const int axis = sideways ? 1 : 0;
  const Node space = bubble.Parent();
  const Rect now = In(space, bubble);
  const float moved = Of(bubble.AnchoredPosition(), axis) - Of(rest_, axis);
  const Rect atRest = Moved(now, axis, -moved);
  const float by = Slide(atRest, Obstacles());
  if (std::abs(by - moved) > 0.5f) {
    bubble.SetAnchoredPosition(With(rest_, axis, Of(rest_, axis) + by));
  }
  if (!tail) return;
  // The tail over the button's middle, as near as the bubble's edge allows.
  const Rect aim = In(space, button);
  const Rect placed = Moved(atRest, axis, by);
  const float tailHalf = Of(In(space, tail).Size(), axis) / 2;
  const float middle = (Low(aim, axis) + High(aim, axis)) / 2;
  const float centre = (Low(placed, axis) + High(placed, axis)) / 2;
  const float room =
      std::max(0.f, (High(placed, axis) - Low(placed, axis)) / 2 - kCorner - tailHalf);
  const float offset = std::clamp(middle - centre, -room, room);
  const float restOffset = Of(tailRest_, axis);
  if (std::abs(Of(tail.AnchoredPosition(), axis) - (restOffset + offset)) > 0.5f) {
    tail.SetAnchoredPosition(With(tailRest_, axis, restOffset + offset));
  }
}

}  // namespace tresk::ftue
