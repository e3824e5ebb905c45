#include "home/layout/home_columns.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/view.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/wrap_column_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

/// The least share of their size that the events' buttons keep beside the logo before they would
/// rather stand above it.
constexpr float kLogoCost = 0.6f;

/// The height of `rows` buttons under `above`.
float Rows(Vector2 above, int rows, Vector2 cell, float gap) {
  return above.y + rows * cell.y + (rows - 1) * gap;
}

}  // namespace

float HomeTopLeftBound::Fit(Vector2 room, Vector2 above, int count, Vector2 cell, float gap) {
  if (room.x <= 0 || room.y <= 0) return 1;
  const float wide = above.x > room.x ? room.x / above.x : 1.f;
  if (count < 1 || cell.x <= 0 || cell.y <= 0) return wide;
  float best = 0;
  for (int rows = 1; rows <= count; ++rows) {
    const int columns = (count + rows - 1) / rows;
    const float width = std::max(above.x, columns * cell.x + (columns - 1) * gap);
    best = std::max(best, std::min({1.f, room.x / width, room.y / Rows(above, rows, cell, gap)}));
  }
  return best;
}

HomeTopLeftBound::Plan HomeTopLeftBound::Arrange(Vector2 room, Vector2 above, int count,
                                                 Vector2 cell, float gap, float unit,
                                                 float smallest) const {
  const float best = Fit(room, above, count, cell, gap);
  if (room.x <= 0 || room.y <= 0 || smallest <= 0) return {best, 0, 1};
  const Rect own = place.WorldRect();
  // The logo at its own size, in the middle of its parent, which is scaled about its foot; it bobs
  // within the gap above it.
  const Node emblem = logo.Parent();
  const float shrunk = std::max(emblem.LocalScale().y, 0.001f);
  const Rect area = emblem.WorldRect();
  const Vector2 foot = area.At(emblem.Pivot());
  const Rect art =
      Rect::FromCenter(foot + (area.Center() - foot) / shrunk, logo.WorldRect().Size() / shrunk);
  const float top = art.YMax();
  if (top <= below.WorldRect().YMax() || art.y >= own.YMax() || top <= foot.y) {
    return {best, 0, 1};
  }
  // Of the ways that keep the smallest button a finger wide, shrunk a hair under the fit, the one
  // that keeps most of both sizes, the buttons' counted twice: their time chips must stay legible.
  const float finger = kit::kFingerPixels / (0.99f * smallest * unit * View::PixelsPerUnit());
  Plan plan{best, 0, 1};
  float most = -1;
  const auto weigh = [&](const Plan& way) {
    const float worth = way.scale / best * way.scale / best * way.logo;
    if (way.scale >= finger && way.logo > 0 && worth > most) most = worth, plan = way;
  };
  // Beside it, at its full size: where they keep most of their size there, that is the way.
  const float wall = (art.x - own.x) / unit - kit::kGap;
  if (wall > 0) {
    const float beside = Fit({std::min(wall, room.x), room.y}, above, count, cell, gap);
    if (beside >= finger && beside >= kLogoCost * best) return {beside, 0, 1};
    weigh({beside, 0, 1});
  }
  // Above it, in a number of rows, with the logo shrunk to stand below them: at their largest, at
  // the largest that leaves the logo whole, or where the product of both sizes peaks.
  const float reach = own.YMax() - kit::kGap * unit - foot.y;
  for (int rows = 1; rows <= count; ++rows) {
    const int columns = (count + rows - 1) / rows;
    const float width = std::max(above.x, columns * cell.x + (columns - 1) * gap);
    const float height = Rows(above, rows, cell, gap) * unit;
    const float largest = std::min({1.f, room.x / width, room.y * unit / height});
    for (const float scale :
         {largest, (reach - (top - foot.y)) / height, 2 * reach / (3 * height)}) {
      const float at = std::clamp(scale, std::min(finger, largest), largest);
      weigh({at, rows, std::min(1.f, (reach - at * height) / (top - foot.y))});
    }
  }
  return plan;
}

void HomeTopLeftBound::LateUpdate() {
  if (!place || !below || !beside) return;
  const float unit = std::max(place.Parent().WorldScale().y, 0.001f);
  const float scale = std::max(place.LocalScale().y, 0.001f);
  const Rect own = place.WorldRect();
  const Vector2 room{(beside.WorldRect().x - own.x) / unit - kit::kGap,
                     (own.YMax() - below.WorldRect().YMax()) / unit - kit::kGap};
  // The entries that wrap are measured at their own size, each given the room of the largest;
  // those above them keep theirs.
  Vector2 above;
  Vector2 cell;
  int count = 0;
  float gap = 0;
  float smallest = 0;
  for (const Node& entry : place.Children()) {
    if (!entry.ActiveInHierarchy()) continue;
    const auto wrap = entry.Get<WrapColumnLayoutGroup>();
    if (!wrap) {
      above.x = std::max(above.x, entry.WorldRect().width / unit / scale);
      continue;
    }
    above.y = (own.YMax() - entry.WorldRect().YMax()) / unit / scale;
    gap = wrap->Spacing();
    for (const Node& button : entry.Children()) {
      if (!button.ActiveInHierarchy()) continue;
      ++count;
      const Vector2 size{Layout::PreferredSize(button, 0), Layout::PreferredSize(button, 1)};
      cell = {std::max(cell.x, size.x), std::max(cell.y, size.y)};
      const float side = std::min(size.x, size.y);
      if (side > 0 && (smallest == 0 || side < smallest)) smallest = side;
    }
  }
  const Plan plan = logo && count > 0 ? Arrange(room, above, count, cell, gap, unit, smallest)
                                      : Plan{Fit(room, above, count, cell, gap), 0, 1};
  // Shrunk, a hair under the fit, so that rounding never pushes a button into another column.
  const float fit = plan.scale < 1 ? plan.scale * 0.99f : 1.f;
  if (std::abs(fit - scale) > 0.005f) place.SetLocalScale(fit);
  // Above the logo they keep to the rows planned; beside it, or alone, they take the height.
  const float height = plan.rows > 0 ? Rows(above, plan.rows, cell, gap) + 1
                                     : std::max(room.y, 0.f) / place.LocalScale().y;
  if (std::abs(height - place.Size().y) >= 0.5f) kit::place::Fix(place, 1, height);
  if (logo && std::abs(logo.Parent().LocalScale().y - plan.logo) > 0.005f) {
    logo.Parent().SetLocalScale(plan.logo);
  }
}

float HomeRightBound::Fit(float room, float height, float smallest, float pixelsPerUnit) {
  const float fit = room > 0 && height > room ? room / height : 1.f;
  const float finger =
      smallest > 0 && pixelsPerUnit > 0 ? kit::kFingerPixels / (smallest * pixelsPerUnit) : 0.f;
  return std::min(1.f, std::max(fit, finger));
}

void HomeRightBound::LateUpdate() {
  if (!place || !above || !floor || !screen) return;
  const Rect own = place.WorldRect();
  const float unit = std::max(place.Parent().WorldScale().y, 0.001f);
  // All is judged at its own size, which its scale, about its right middle, only shrinks.
  const float middle = (own.y + own.YMax()) / 2 / unit + shift_;
  const float height = own.height / unit / scale_;
  const float ceiling = above.WorldRect().y / unit - kit::kGap;
  // What stands lowest in it meets the button only if they share some of the width.
  float left = own.XMax();
  float lowest = own.YMax();
  // And the smallest of its entries, at its own size.
  float smallest = 0;
  for (const Node& child : place.Children()) {
    if (!child.ActiveSelf()) continue;
    const Rect rect = child.WorldRect();
    if (rect.y < lowest) lowest = rect.y, left = own.XMax() - (own.XMax() - rect.x) / scale_;
    const float side = std::min(rect.width, rect.height) / unit / scale_;
    if (side > 0 && (smallest == 0 || side < smallest)) smallest = side;
  }
  const Rect button = floor.WorldRect();
  const float ground = button.XMax() <= left ? screen.WorldRect().y / unit + kit::kMargin
                                             : button.YMax() / unit + kit::kGap;
  // Taller than the room between, it grows smaller.
  const float scale = Fit(ceiling - ground, height, smallest, View::PixelsPerUnit() * unit);
  if (std::abs(scale - scale_) > 0.005f) {
    scale_ = scale;
    place.SetLocalScale(scale_);
  }
  const float half = height * scale_ / 2;
  const float shift =
      std::clamp(middle + half - ceiling, 0.f, std::max(middle - half - ground, 0.f));
  if (std::abs(shift - shift_) < 0.5f) return;
  shift_ = shift;
  kit::place::At(place, anchor::kRight, {offset.x, offset.y - shift_});
}

}  // namespace tresk::home
