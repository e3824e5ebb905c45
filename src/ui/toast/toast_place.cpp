#include "ui/toast/toast_place.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/draw_list.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/controls/selectable.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/text/text.h"
#include "ui/layout/clear_place.h"

namespace tresk::ui {
namespace {

/// Between the plate and what it keeps clear of, and between the plate and the screen's edges.
constexpr float kGap = 10;

Node RootOf(const Node& node) {
  const auto canvas = node.GetInParent<Canvas>();
  return canvas ? canvas->RootCanvas()->GetNode() : Node();
}

/// Whether `node` shows in front at `point`: what takes a touch there is on its own screen, or
/// nothing is. A popup's cover takes the touches of what lies below it.
bool InFront(const DrawList& list, const Node& node, Vector2 point) {
  const Node hit = HitTest(list, View::WorldToScreen(point));
  return !hit || RootOf(hit) == RootOf(node);
}

/// The buttons and the words that show in front, in world units, the plate's own aside.
List<Rect> Obstacles(const Node& own) {
  DrawList list;
  list.Collect();
  List<Rect> found;
  for (const DrawItem& item : list.Items()) {
    const Graphic& graphic = *item.graphic;
    const Node node = graphic.GetNode();
    if (item.alpha * graphic.color.a * graphic.tint.a <= 0 || node == own || node.IsChildOf(own)) {
      continue;
    }
    const auto text = node.Get<Text>();
    const bool words = text && !text->PlainText().empty();
    const auto button = item.touchable ? node.GetInParent<Selectable>() : Handle<Selectable>();
    if (!words && !button) continue;
    const Node shown = words ? node : button->GetNode();
    const Rect area = item.clip.Intersection(shown.WorldRect());
    if (area.width <= 0 || area.height <= 0 || !InFront(list, node, area.Center())) continue;
    found.Add(area.Expanded(kGap));
  }
  return found;
}

Rect Raised(Rect rect, float by) {
  rect.y += by;
  return rect;
}

/// The offset from `atRest`, up or down within `screen`, nearest to none where nothing is covered,
/// else where least is; `now` first, while it stays clear.
float Place(const Rect& atRest, float now, const Rect& screen, const List<Rect>& obstacles) {
  const float low = screen.y + kGap - atRest.y;
  const float high = screen.YMax() - kGap - atRest.YMax();
  const bool within = now >= std::min(low, 0.f) && now <= std::max(high, 0.f);
  if (within && IsClear(Raised(atRest, now), obstacles)) return now;
  return NearestClearMove(atRest, 1, low, high, obstacles);
}

}  // namespace

void ToastPlace::Awake() { rest_ = GetNode().AnchoredPosition(); }

void ToastPlace::LateUpdate() {
  const Node plate = GetNode();
  const Node space = plate.Parent();
  const auto canvas = plate.GetInParent<Canvas>();
  if (!space || !canvas) return;
  const Rect atRest = Raised(plate.WorldRect(), -worldOffset_);
  const Rect screen = canvas->RootCanvas()->GetNode().WorldRect();
  const float by = Place(atRest, worldOffset_, screen, Obstacles(plate));
  if (std::abs(by - worldOffset_) < 0.5f) return;
  worldOffset_ = by;
  const Affine toSpace = space.WorldMatrix().Inverse();
  const Vector2 local = toSpace.ApplyToVector({0, by});
  plate.SetAnchoredPosition(rest_ + local);
}

}  // namespace tresk::ui
