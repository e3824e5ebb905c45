/*
 * Answers which graphics a screen point touches and which are visible, from a `DrawList` that is
 * either passed in or collected for the call.
 */
#include "platform/engine/canvas/hit_test.h"

#include "platform/engine/canvas/draw_list.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/graphics/graphic.h"

namespace tresk {
namespace {

// The point is taken into the object's own space, so turned and scaled graphics are tested
// exactly, and a margin of 10 at scale 2 reaches 20 world units. A matrix with determinant 0 has
// no inverse, so such an object covers nothing.
bool Covers(const Graphic& graphic, Vector2 point, float margin) {
  const Affine& matrix = graphic.GetNode().WorldMatrix();
  return matrix.Determinant() != 0 &&
         graphic.Area().Expanded(margin).Contains(matrix.Inverse().Apply(point));
}

bool Takes(const DrawList& list, const DrawItem& item, Vector2 point) {
  if (!item.touchable || !item.clip.Contains(point)) return false;
  // Climbs from the innermost mask outwards, and the point must lie in each. Masks get no margin.
  for (int mask = item.mask; mask != DrawItem::kNoMask; mask = list.Masks()[mask].mask) {
    if (!Covers(*list.Masks()[mask].graphic, point, 0)) return false;
  }
  return Covers(*item.graphic, point, item.graphic->touchMargin);
}

}  // namespace

Node HitTest(Vector2 pixel) {
  DrawList list;
  list.Collect();
  return HitTest(list, pixel);
}

Node HitTest(const DrawList& list, Vector2 pixel) {
  const Vector2 point = View::ScreenToWorld(pixel);
  // The list runs back to front, so going backwards meets the frontmost first.
  for (auto item = list.Items().rbegin(); item != list.Items().rend(); ++item) {
    if (Takes(list, *item, point)) return item->graphic->GetNode();
  }
  return {};
}

List<Node> HitTestAll(Vector2 pixel) {
  DrawList list;
  list.Collect();
  const Vector2 point = View::ScreenToWorld(pixel);
  List<Node> hits;
  for (auto item = list.Items().rbegin(); item != list.Items().rend(); ++item) {
    if (Takes(list, *item, point)) hits.Add(item->graphic->GetNode());
  }
  return hits;
}

List<VisibleGraphic> VisibleGraphics() {
  DrawList list;
  list.Collect();
  List<VisibleGraphic> visible;
  for (const DrawItem& item : list.Items()) {
    const Graphic& graphic = *item.graphic;
    const float alpha = item.alpha * graphic.color.a * graphic.tint.a;
    if (alpha <= 0) continue;
    const Rect area = graphic.GetNode().WorldMatrix().Bounds(graphic.Area());
    // Tests rectangles only, so a graphic that a mask's exact shape hides may still be listed.
    if (item.clip.Overlaps(area) && area.Size() != Vector2::Zero()) {
      visible.Add({item.graphic, View::WorldToScreen(item.clip.Intersection(area)), alpha});
    }
  }
  return visible;
}

}  // namespace tresk
