#include "ui/layout/clear_place.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <initializer_list>

#include "platform/base/optional.h"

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

/// The moves within `low` to `high` worth trying: none, the ends, and each where the rect leaves an
/// obstacle's edge, since the moves that meet no obstacle lie between those that meet one.
List<float> Candidates(const Rect& atRest, int axis, float low, float high,
                       std::initializer_list<const List<Rect>*> kinds) {
  List<float> candidates{0.f, low, high};
  const int across = 1 - axis;
  for (const List<Rect>* obstacles : kinds) {
    for (const Rect& other : *obstacles) {
      if (High(other, across) <= Low(atRest, across) ||
          Low(other, across) >= High(atRest, across)) {
        continue;
      }
      candidates.Add(Low(other, axis) - High(atRest, axis));
      candidates.Add(High(other, axis) - Low(atRest, axis));
    }
  }
  return candidates.Where([&](float by) { return by >= low && by <= high; });
}

/// How much of the obstacles that `rect` meets there is, each counted whole.
float MetArea(const Rect& rect, const List<Rect>& obstacles) {
  float area = 0;
  for (const Rect& other : obstacles) {
    if (rect.Overlaps(other)) area += other.width * other.height;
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
  float best = 0;
  float least = CoveredArea(atRest, obstacles);
  bool clear = IsClear(atRest, obstacles);
  for (const float by : Candidates(atRest, axis, low, high, {&obstacles})) {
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

float LeastCoveringMove(const Rect& atRest, int axis, float low, float high,
                        const Obstacles& obstacles) {
  low = std::min(low, 0.f);
  high = std::max(high, 0.f);
  struct Cost {
    float read, seen, distance;
    auto operator<=>(const Cost&) const = default;
  };
  float best = 0;
  Optional<Cost> least;
  for (const float by : Candidates(atRest, axis, low, high, {&obstacles.read, &obstacles.seen})) {
    const Rect moved = Moved(atRest, axis, by);
    const Cost cost{MetArea(moved, obstacles.read), CoveredArea(moved, obstacles.seen),
                    std::abs(by)};
    if (!least || cost < *least) {
      least = cost;
      best = by;
    }
  }
  return best;
}

}  // namespace tresk::ui
