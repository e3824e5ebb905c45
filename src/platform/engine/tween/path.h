#pragma once

#include <vector>

#include "platform/engine/math/vector.h"

namespace tresk {

enum class PathType { Linear, Smooth };

/// A line through some points, straight between them or smoothly curved, walked at an even speed.
class Path {
 public:
  explicit Path(const std::vector<Vector3>& points, PathType type = PathType::Smooth);

  float Length() const { return stops_.back().distance; }
  /// The point at a share of the length, from 0 to 1.
  Vector3 At(float share) const;

 private:
  struct Stop {
    Vector3 point;
    float distance = 0;
  };

  void Extend(Vector3 point);

  std::vector<Stop> stops_;
};

}  // namespace tresk
