#include "home/layout/home_columns.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/kit.h"

namespace tresk::home {

void HomeTopLeftBound::LateUpdate() {
  if (!place || !below) return;
  const float scale = std::max(place.WorldScale().y, 0.001f);
  const float room = (place.WorldRect().YMax() - below.WorldRect().YMax()) / scale - kit::kGap;
  const float height = std::max(room, 0.f);
  if (std::abs(height - place.Size().y) < 0.5f) return;
  kit::place::Fix(place, 1, height);
}

}  // namespace tresk::home
