#include "ui/toast/toast_place.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/draw_list.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/controls/selectable.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/text/text.h"
#include "ui/kit/theme.h"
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

bool IsSliced(const Node& node) {
  const auto image = node.Get<Image>();
  return image && image->GetSprite() && image->GetSprite()->Border() != Insets{};
}

/// Whether it is a picture on one of the screen's cards, as an offer's chest: a drawing at its own
/// proportions on a card's paper, a plate or a panel, which says something of what they hold. The
/// screen's own scenery, as the splash's cards and lights, is plain background.
bool IsPicture(const Graphic& graphic) {
  const Node node = graphic.GetNode();
  const auto image = node.Get<Image>();
  if (!image || image.Get() != &graphic || !image->GetSprite() || IsSliced(node)) return false;
  for (Node above = node.Parent(); above; above = above.Parent()) {
    if (IsSliced(above)) return true;
  }
  return false;
}

/// The buttons and the words, and the pictures, that show in front, in world units, the plate's
/// own aside: as they stand, without the gap that the plate keeps from them where it can.
Obstacles InFrontOfThePlate(const Node& own) {
  DrawList list;
  list.Collect();
  Obstacles found;
  for (const DrawItem& item : list.Items()) {
    const Graphic& graphic = *item.graphic;
    const Node node = graphic.GetNode();
    if (item.alpha * graphic.color.a * graphic.tint.a <= 0 || node == own || node.IsChildOf(own)) {
      continue;
    }
    const auto text = node.Get<Text>();
    const bool words = text && !text->PlainText().empty();
    const auto button = item.touchable ? node.GetInParent<Selectable>() : Handle<Selectable>();
    const bool picture = !words && !button && IsPicture(graphic);
    if (!words && !button && !picture) continue;
    const Node shown = words || picture ? node : button->GetNode();
    const Rect area = item.clip.Intersection(shown.WorldRect());
    if (area.width <= 0 || area.height <= 0 || !InFront(list, node, area.Center())) continue;
    (picture ? found.seen : found.read).Add(area);
  }
  return found;
}

List<Rect> Spaced(const List<Rect>& obstacles) {
  return obstacles.Select([](const Rect& rect) { return rect.Expanded(kGap); });
}

Rect Raised(Rect rect, float by) {
  rect.y += by;
  return rect;
}

/// The offset from `atRest`, up or down within `screen`, nearest to none where it covers no
/// button, word nor picture, a gap away from the first two; `now` first, while it stays so. Where
/// no such place is, the place below `bar`, the top strip that holds the player's name and
/// balances, a gap away from the buttons and words that covers least of the pictures; then one
/// that merely leaves them whole; then the one that covers the fewest of them. So the words that
/// the player must read stay readable, and plain background is covered first. The place it stands
/// at stays unless another covers clearly less.
float Place(const Rect& atRest, float now, const Rect& screen, float bar,
            const Obstacles& obstacles) {
  const float low = screen.y + kGap - atRest.y;
  const float high = screen.YMax() - kGap - atRest.YMax();
  const Obstacles spaced{.read = Spaced(obstacles.read), .seen = obstacles.seen};
  const auto within = [&](float top) { return now >= std::min(low, 0.f) && now <= top; };
  const Rect there = Raised(atRest, now);
  if (within(std::max(high, 0.f)) && IsClear(there, spaced.read) && IsClear(there, spaced.seen)) {
    return now;
  }
  const float underBar = std::max(low, std::min(high, screen.YMax() - bar - atRest.YMax()));
  const Optional<float> kept =
      within(std::max(underBar, 0.f)) ? Optional<float>(now) : Optional<float>();
  const float apart = LeastCoveringMove(atRest, 1, low, underBar, spaced, kept);
  if (IsClear(Raised(atRest, apart), spaced.read)) return apart;
  return LeastCoveringMove(atRest, 1, low, underBar, obstacles, kept);
}

}  // namespace

void ToastPlace::Awake() { rest_ = GetNode().AnchoredPosition(); }

void ToastPlace::LateUpdate() {
  const Node plate = GetNode();
  const Node space = plate.Parent();
  const auto canvas = plate.GetInParent<Canvas>();
  if (!space || !canvas) return;
  const Rect atRest = Raised(plate.WorldRect(), -worldOffset_);
  const Node root = canvas->RootCanvas()->GetNode();
  const Rect screen = root.WorldRect();
  const float bar = kit::kTopBarHeight * root.WorldScale().y;
  const float by = Place(atRest, worldOffset_, screen, bar, InFrontOfThePlate(plate));
  if (std::abs(by - worldOffset_) < 0.5f) return;
  worldOffset_ = by;
  const Affine toSpace = space.WorldMatrix().Inverse();
  const Vector2 local = toSpace.ApplyToVector({0, by});
  plate.SetAnchoredPosition(rest_ + local);
}

}  // namespace tresk::ui
