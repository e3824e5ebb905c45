/*
 * Flattens the points into straight pieces whose ends store their distance from the start, so a
 * share of the length can be looked up by distance and equal shares cover equal lengths. There is
 * always at least one stop, the origin when no points are given, which keeps the length and lookup
 * valid.
 */
#include "platform/engine/tween/path.h"

#include <algorithm>

namespace tresk {
namespace {

constexpr int kStopsPerCurve = 16;

// The spline from `b` to `c` that leaves each of them parallel to the line joining its neighbours.
Vector3 Spline(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

}  // namespace

Path::Path(const std::vector<Vector3>& points, PathType type)
    : stops_{{points.empty() ? Vector3{} : points.front()}} {
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (type == PathType::Smooth) {
      const Vector3 before = points[i > 1 ? i - 2 : 0];
      const Vector3 after = points[std::min(i + 1, points.size() - 1)];
      for (int step = 1; step < kStopsPerCurve; ++step) {
        const float t = static_cast<float>(step) / kStopsPerCurve;
        Extend(Spline(before, points[i - 1], points[i], after, t));
      }
    }
    Extend(points[i]);
  }
}

Vector3 Path::At(float share) const {
  const float distance = Clamp01(share) * Length();
  // Finds the first stop strictly beyond the distance, so coinciding stops are skipped and the
  // interpolation below never spans zero length.
  const auto next = std::ranges::upper_bound(stops_, distance, {}, &Stop::distance);
  if (next == stops_.end()) return stops_.back().point;
  const Stop& last = *(next - 1);
  return Lerp(last.point, next->point, InverseLerp(last.distance, next->distance, distance));
}

void Path::Extend(Vector3 point) {
  stops_.push_back({point, Length() + Distance(stops_.back().point, point)});
}

}  // namespace tresk
