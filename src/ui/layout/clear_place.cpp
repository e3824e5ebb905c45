#include "ui/layout/clear_place.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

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

/// What a plate's move costs: what matters most, then what matters next, then how far it goes.
struct Cost {
  float most, next, distance;
};

/// Whether area `a` is less than `b` by more than `margin` (a share of `b`) and the rounding that
/// the same rect reached by another sum leaves.
bool Less(float a, float b, float margin = 0) { return a < b - 0.5f - margin * b; }

/// Whether `a` costs less than `b`: areas that differ only by rounding are equal, so that the
/// nearer of equals wins however the rect was reached.
bool Cheaper(const Cost& a, const Cost& b) {
  if (Less(a.most, b.most) || Less(b.most, a.most)) return a.most < b.most;
  if (Less(a.next, b.next) || Less(b.next, a.next)) return a.next < b.next;
  return a.distance < b.distance;
}

/// By how much of its cost another move must beat the one kept, so that a plate does not move for
/// a sliver.
constexpr float kKeptMargin = 0.1f;

/// The move of least cost within `low` to `high` (widened to take in none), the nearer of equals
/// and then the first tried: `costOf(moved)` gives what matters most, then what matters next.
/// `kept`, where it is within, stays unless another costs clearly less.
template <class CostOf>
float CheapestMove(const Rect& atRest, int axis, float low, float high,
                   std::initializer_list<const List<Rect>*> kinds, Optional<float> kept,
                   CostOf costOf) {
  low = std::min(low, 0.f);
  high = std::max(high, 0.f);
  const auto cost = [&](float by) {
    const auto [most, next] = costOf(Moved(atRest, axis, by));
    return Cost{most, next, std::abs(by)};
  };
  float best = 0;
  Optional<Cost> least;
  for (const float by : Candidates(atRest, axis, low, high, kinds)) {
    const Cost moved = cost(by);
    if (!least || Cheaper(moved, *least)) {
      least = moved;
      best = by;
    }
  }
  if (!kept || *kept < low || *kept > high) return best;
  const Cost stay = cost(*kept);
  const bool clearlyLess =
      Less(least->most, stay.most, kKeptMargin) ||
      (!Less(stay.most, least->most) && Less(least->next, stay.next, kKeptMargin));
  return clearlyLess ? best : *kept;
}

}  // namespace

bool IsClear(const Rect& rect, const List<Rect>& obstacles) {
  return !obstacles.Any([&](const Rect& other) { return rect.Overlaps(other); });
}

float NearestClearMove(const Rect& atRest, int axis, float low, float high,
                       const List<Rect>& obstacles) {
  return CheapestMove(atRest, axis, low, high, {&obstacles}, {}, [&](const Rect& moved) {
    // Every clear move costs less than any that is not, which costs what it covers.
    const bool clear = IsClear(moved, obstacles);
    return std::pair{clear ? 0.f : 1.f, clear ? 0.f : CoveredArea(moved, obstacles)};
  });
}

float LeastCoveringMove(const Rect& atRest, int axis, float low, float high,
                        const Obstacles& obstacles, Optional<float> kept) {
  return CheapestMove(
      atRest, axis, low, high, {&obstacles.read, &obstacles.seen}, kept, [&](const Rect& moved) {
        return std::pair{MetArea(moved, obstacles.read), CoveredArea(moved, obstacles.seen)};
      });
}

}  // namespace tresk::ui
