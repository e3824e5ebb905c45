#include "home/layout/home_columns.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/view.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/wrap_column_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

/// The least share of their size that the events' buttons keep when they stand clear of the logo:
/// on a narrow screen they would be too small, and stand over it instead.
constexpr float kLogoCost = 0.6f;

}  // namespace

float HomeTopLeftBound::Fit(Vector2 room, Vector2 above, int count, Vector2 cell, float gap) {
  if (room.x <= 0 || room.y <= 0) return 1;
  const float wide = above.x > room.x ? room.x / above.x : 1.f;
  if (count < 1 || cell.x <= 0 || cell.y <= 0) return wide;
  float best = 0;
  for (int rows = 1; rows <= count; ++rows) {
    const int columns = (count + rows - 1) / rows;
    const float width = std::max(above.x, columns * cell.x + (columns - 1) * gap);
    const float height = above.y + rows * cell.y + (rows - 1) * gap;
    best = std::max(best, std::min({1.f, room.x / width, room.y / height}));
  }
  return best;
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
      cell = {std::max(cell.x, Layout::PreferredSize(button, 0)),
              std::max(cell.y, Layout::PreferredSize(button, 1))};
    }
  }
  float best = Fit(room, above, count, cell, gap);
  if (logo) {
    const Rect art = logo.WorldRect();
    const float wall = (art.x - own.x) / unit - kit::kGap;
    const bool alongside = art.y < own.YMax() && art.YMax() > below.WorldRect().YMax();
    if (alongside && wall < room.x) {
      const float clear = Fit({wall, room.y}, above, count, cell, gap);
      const float pixels = std::min(cell.x, cell.y) * clear * unit * View::PixelsPerUnit();
      if (pixels >= kit::kFingerPixels && clear >= kLogoCost * best) best = clear;
    }
  }
  // Shrunk, a hair under the fit, so that rounding never pushes a button into another column.
  const float fit = best < 1 ? best * 0.99f : 1.f;
  if (std::abs(fit - scale) > 0.005f) place.SetLocalScale(fit);
  const float height = std::max(room.y, 0.f) / place.LocalScale().y;
  if (std::abs(height - place.Size().y) >= 0.5f) kit::place::Fix(place, 1, height);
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
