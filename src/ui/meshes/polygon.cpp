/*
 * Cuts a polygon with holes into triangles by clipping ears. `Polygon` stores the hull and the
 * holes with opposite windings; `Triangulate` starts a `Ring` from the hull, joins the holes to it
 * from right to left, and then clips until fewer than three corners are left. Ring entries and
 * results are both indices into `Polygon::points`. A hole that finds no bridge, or a ring without
 * an ear, ends the work with no result.
 */
#include "ui/meshes/polygon.h"

#include <limits>

#include "platform/base/log.h"

namespace tresk::ui {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// For a counterclockwise ring. A straight corner is not convex, because `SideOfLine` gives 1 for a
// point on the line.
bool IsConvex(Vector2 v0, Vector2 v1, Vector2 v2) { return Maths2D::SideOfLine(v0, v2, v1) == -1; }

// `bridgeIndex` counts from the hole's own first point, not from the start of the polygon's list.
struct HoleData {
  int holeIndex;
  /// Its rightmost point, from which it is joined to the hull.
  int bridgeIndex;
  Vector2 bridgePoint;
};

/// The outline that is left to clip, as indices into the points. A bridge has its two ends twice.
class Ring {
 public:
  explicit Ring(const Polygon& polygon) : polygon_(polygon) {
    for (int i = 0; i < polygon.numHullPoints; ++i) indices_.Add(i);
  }

  int Count() const { return indices_.Count(); }

  bool Join(const HoleData& hole) {
    const int bridge = FindBridge(hole.bridgePoint);
    if (bridge < 0) return false;
    const int size = polygon_.numPointsPerHole[hole.holeIndex];
    int at = bridge;
    // Runs once more than the hole has points, so the bridge point comes at both ends, and the
    // ring's corner is then repeated. Ring 0 1 2 3 joined at 1 to hole 4 5 6 from its point 6
    // becomes 0 1 6 4 5 6 1 2 3.
    for (int i = 0; i <= size; ++i) {
      indices_.Insert(++at,
                      polygon_.IndexOfPointInHole((hole.bridgeIndex + i) % size, hole.holeIndex));
    }
    indices_.Insert(++at, indices_[bridge]);
    return true;
  }

  bool ClipEar(List<int>& triangles) {
    for (int i = 0; i < Count(); ++i) {
      if (!IsConvexAt(i) || TriangleContainsVertex(i)) continue;
      // Next, current, previous: the ring runs counterclockwise, so this order makes the triangle
      // clockwise.
      triangles.AddRange({Index(i + 1), Index(i), Index(i - 1)});
      indices_.RemoveAt(i);
      return true;
    }
    return false;
  }

 private:
  // Adding the count lets `i` be -1, which gives the last corner.
  int Index(int i) const { return indices_[(i + Count()) % Count()]; }
  Vector2 Point(int i) const { return polygon_.points[Index(i)]; }
  bool IsConvexAt(int i) const { return IsConvex(Point(i - 1), Point(i), Point(i + 1)); }

  bool TriangleContainsVertex(int ear) const {
    for (int i = 0; i < Count(); ++i) {
      // Compares indices rather than places in the ring, since the second copy of a bridge's end
      // would otherwise count as a point inside.
      const bool own =
          Index(i) == Index(ear - 1) || Index(i) == Index(ear) || Index(i) == Index(ear + 1);
      if (own || IsConvexAt(i)) continue;
      if (Maths2D::PointInTriangle(Point(ear - 1), Point(ear), Point(ear + 1), Point(i)))
        return true;
    }
    return false;
  }

  /// The right end of the nearest edge to the right of the hole, unless another corner hides it.
  int FindBridge(Vector2 hole) const {
    int best = -1;
    float crossing = std::numeric_limits<float>::max();
    for (int i = 0; i < Count(); ++i) {
      const Vector2 from = Point(i);
      const Vector2 to = Point(i + 1);
      // Passes over edges that do not cross the hole's height, level ones among them, so the
      // division below never has a zero divisor.
      if ((from.y > hole.y) == (to.y > hole.y)) continue;
      const float x = LerpUnclamped(from.x, to.x, (hole.y - from.y) / (to.y - from.y));
      const int candidate = from.x > to.x ? i : (i + 1) % Count();
      // Where two crossings coincide, the candidate whose previous corner lies below the hole
      // wins; otherwise the nearer crossing does.
      if (x <= hole.x ||
          !(Approximately(x, crossing) ? Point(candidate - 1).y < hole.y : x < crossing))
        continue;
      best = candidate;
      crossing = x;
    }
    return best < 0 ? -1 : VisibleCorner(hole, {crossing, hole.y}, best);
  }

  int VisibleCorner(Vector2 hole, Vector2 crossing, int end) const {
    int bridge = end;
    for (int i = 0; i < Count(); ++i) {
      if (IsConvexAt(i) || Point(i).x <= hole.x || Index(i) == Index(end)) continue;
      if (!Maths2D::PointInTriangle(hole, crossing, Point(end), Point(i))) continue;
      // Of the corners that are not convex and lie in the triangle, the one closest in height to
      // the hole is taken. One that coincides with the current choice replaces it, so the later
      // copy stands.
      const bool nearer = std::abs(Point(i).y - hole.y) < std::abs(Point(bridge).y - hole.y);
      if (nearer || (Point(i) - Point(bridge)).SqrMagnitude() < 1e-10f) bridge = i;
    }
    return bridge;
  }

  // Held by reference, so the polygon must outlive the ring.
  const Polygon& polygon_;
  List<int> indices_;
};

List<HoleData> HolesFromTheRight(const Polygon& polygon) {
  List<HoleData> holes;
  for (int hole = 0; hole < polygon.numPointsPerHole.Count(); ++hole) {
    const auto points =
        polygon.points.GetRange(polygon.holeStartIndices[hole], polygon.numPointsPerHole[hole]);
    if (points.IsEmpty()) continue;
    const Vector2 rightmost = points.MaxBy(&Vector2::x);
    holes.Add({hole, points.IndexOf(rightmost), rightmost});
  }
  // The rightmost hole goes first, so that a later one can bridge to it as part of the ring.
  return holes.OrderByDescending([](const HoleData& hole) { return hole.bridgePoint.x; });
}

}  // namespace

int Maths2D::SideOfLine(Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, c - a) >= 0 ? 1 : -1;
}

float Maths2D::PseudoDistanceFromPointToLine(Vector2 a, Vector2 b, Vector2 c) {
  return std::abs(Cross(b - a, c - a));
}

bool Maths2D::PointInTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
  const float area = Cross(b - a, c - a);
  if (area == 0) return false;
  // Dividing by the signed area makes the test work for either winding. For (0,0), (4,0), (0,4)
  // and the point (1,1), both weights are 0.25, so it is inside.
  const float s = Cross(p - a, c - a) / area;
  const float t = Cross(b - a, p - a) / area;
  return s >= 0 && t >= 0 && s + t <= 1;
}

bool Maths2D::LineSegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const float turn = Cross(b - a, d - c);
  const auto within = [turn](float along) { return along / turn > 0 && along / turn < 1; };
  // The test for parallel lines comes first, as `within` divides by `turn`.
  return turn != 0 && within(Cross(d - c, a - c)) && within(Cross(b - a, a - c));
}

Polygon::Polygon(const List<Vector2>& hull, const List<List<Vector2>>& holes)
    : points(PointsAreCounterClockwise(hull) ? hull : hull.Reversed()),
      numHullPoints(hull.Count()) {
  for (const List<Vector2>& hole : holes) {
    // Taken before the points are added: a hull of 4 and holes of 3 and 5 give starts 4 and 7.
    holeStartIndices.Add(points.Count());
    numPointsPerHole.Add(hole.Count());
    points.AddRange(PointsAreCounterClockwise(hole) ? hole.Reversed() : hole);
  }
}

bool Polygon::PointsAreCounterClockwise(const List<Vector2>& testPoints) {
  float area = 0;
  // Sums twice the signed area; a counterclockwise unit square gives 2.
  for (int i = 0; i < testPoints.Count(); ++i)
    area += Cross(testPoints[i], testPoints[(i + 1) % testPoints.Count()]);
  return area > 0;
}

Optional<List<int>> TriangulatorV2::Triangulate(const Polygon& polygon) {
  Ring ring(polygon);
  List<int> triangles;
  bool sound =
      HolesFromTheRight(polygon).All([&](const HoleData& hole) { return ring.Join(hole); });
  while (sound && ring.Count() >= 3) sound = ring.ClipEar(triangles);
  if (sound) return triangles;
  LogError("Error triangulating mesh. Aborted.");
  return {};
}

}  // namespace tresk::ui
