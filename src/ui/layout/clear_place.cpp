#include "ui/layout/clear_place.h"

#include <algorithm>
#include <cmath>

namespace tresk::ui {
namespace {

float Low(const Rect& rect, int axis) { return axis == 0 ? rect.x : rect.y; }
float High(const Rect& rect, int axis) { return axis == 0 ? rect.XMax() : rect.YMax(); }

Rect Moved(Rect rect, int axis, float by) {
  (axis == 0 ? rect.x : rect.y) += by;
  return rect;
}

/// How much of `rect` the obstacles cover, each counted on its own.
float CoveredArea(const Rect& rect, const List<Rect>& obstacles) {
  float area = 0;
  for (const Rect& other : obstacles) {
    const Rect covered = rect.Intersection(other);
    area += covered.width * covered.height;
  }
  return area;
}

}  // namespace

bool IsClear(const Rect& rect, const List<Rect>& obstacles) {
  return !obstacles.Any([&](const Rect& other) { return rect.Overlaps(other); });
}

float NearestClearMove(const Rect& atRest, int axis, float low, float high,
                       const List<Rect>& obstacles) {
  low = std::min(low, 0.f);
  high = std::max(high, 0.f);
  // The moves that meet no obstacle lie between those that meet one: where it leaves one's edge.
  List<float> candidates{0.f, low, high};
  for (const Rect& other : obstacles) {
    const int across = 1 - axis;
    if (High(other, across) <= Low(atRest, across) || Low(other, across) >= High(atRest, across)) {
      continue;
    }
    candidates.Add(Low(other, axis) - High(atRest, axis));
    candidates.Add(High(other, axis) - Low(atRest, axis));
  }
  float best = 0;
  float least = CoveredArea(atRest, obstacles);
  bool clear = IsClear(atRest, obstacles);
  for (const float by : candidates) {
    if (by < low || by > high) continue;
    const Rect moved = Moved(atRest, axis, by);
    if (IsClear(moved, obstacles)) {
      if (!clear || std::abs(by) < std::abs(best)) best = by;
      clear = true;
    } else if (!clear) {
      const float covered = CoveredArea(moved, obstacles);
      if (covered < least || (covered == least && std::abs(by) < std::abs(best))) {
        least = covered;
        best = by;
      }
    }
  }
  return best;
}

}  // namespace tresk::ui
