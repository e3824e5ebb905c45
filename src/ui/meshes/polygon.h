#pragma once

#include "platform/base/list.h"
#include "platform/engine/math/vector.h"

namespace tresk::ui {

struct Maths2D {
  /// 1 when `c` is left of the line from `a` to `b`, or on it; else -1.
  static int SideOfLine(Vector2 a, Vector2 b, Vector2 c);
  /// The distance of `c` from that line, times the line's length.
  static float PseudoDistanceFromPointToLine(Vector2 a, Vector2 b, Vector2 c);
  /// The edges count.
  static bool PointInTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p);
  /// Touching does not count.
  static bool LineSegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
};

/// A hull and its holes, in one list of points: the hull counterclockwise, then each hole
/// clockwise.
struct Polygon {
  explicit Polygon(const List<Vector2>& hull, const List<List<Vector2>>& holes = {});

  static bool PointsAreCounterClockwise(const List<Vector2>& testPoints);
  int IndexOfFirstPointInHole(int holeIndex) const { return holeStartIndices[holeIndex]; }
  int IndexOfPointInHole(int index, int holeIndex) const {
    return holeStartIndices[holeIndex] + index;
  }
  Vector2 GetHolePoint(int index, int holeIndex) const {
    return points[IndexOfPointInHole(index, holeIndex)];
  }

  List<Vector2> points;
  int numHullPoints = 0;
  List<int> numPointsPerHole;
  List<int> holeStartIndices;
};

/// Clips ears off a polygon whose holes it has first joined to the hull.
struct TriangulatorV2 {
  /// Clockwise triples of indices into its points. A polygon that crosses itself, has no area or
  /// has a hole outside is a logged error, and gives nothing.
  static Optional<List<int>> Triangulate(const Polygon& polygon);
};

}  // namespace tresk::ui
