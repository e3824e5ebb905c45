#include "home/layout/home_columns.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/layout/layout.h"
#include "ui/kit/kit.h"

namespace tresk::home {

void HomeTopLeftBound::OnEnable() {
  scale_ = 1;
  if (place) place.SetLocalScale(scale_);
}

void HomeTopLeftBound::LateUpdate() {
  if (!place || !below) return;
  const Rect own = place.WorldRect();
  const float unit = std::max(place.Parent().WorldScale().y, 0.001f);
  const float floor = (own.YMax() - below.WorldRect().YMax()) / unit - kit::kGap;
  const float height = std::max(floor, 0.f) / scale_;
  if (std::abs(height - place.Size().y) >= 0.5f) return kit::place::Fix(place, 1, height);
  // Its width is judged once its columns have settled in that height.
  if (!beside || Layout::HasWaitingWork()) return;
  const float room = (beside.WorldRect().x - own.x) / unit - kit::kGap;
  const float width = own.width / unit;
  if (room <= 0 || width <= room + 0.5f) return;
  // A little more than it needs, which gives it more height in its own units, and so perhaps
  // fewer columns.
  scale_ *= room / width * 0.98f;
  place.SetLocalScale(scale_);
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
  for (const Node& child : place.Children()) {
    if (!child.ActiveSelf()) continue;
    const Rect rect = child.WorldRect();
    if (rect.y < lowest) lowest = rect.y, left = own.XMax() - (own.XMax() - rect.x) / scale_;
  }
  const Rect button = floor.WorldRect();
  const float ground = button.XMax() <= left ? screen.WorldRect().y / unit + kit::kMargin
                                             : button.YMax() / unit + kit::kGap;
  // Taller than the room between, it grows smaller.
  const float room = ceiling - ground;
  const float scale = room > 0 && height > room ? room / height : 1.f;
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
