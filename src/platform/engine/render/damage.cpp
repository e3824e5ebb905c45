#include "platform/engine/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tresk {
namespace {

// Vertices are compared as bytes, so they must have no padding.
static_assert(sizeof(GpuVertex) == 52);

bool SameBatches(const Geometry& before, const Geometry& after) {
  return std::ranges::equal(before.batches, after.batches, [](const auto& a, const auto& b) {
    return a.textures == b.textures && a.drawsMasks == b.drawsMasks;
  });
}

size_t BatchOf(const Geometry& geometry, size_t triangle) {
  const auto next = std::ranges::upper_bound(geometry.batches, triangle * 3, std::less{},
                                             &Geometry::Batch::firstIndex);
  return static_cast<size_t>(next - geometry.batches.begin());
}

const GpuVertex& Corner(const Geometry& geometry, size_t triangle, size_t corner) {
  return geometry.vertices[geometry.indices[triangle * 3 + corner]];
}

bool SameTriangle(const Geometry& before, size_t a, const Geometry& after, size_t b) {
  for (size_t corner = 0; corner < 3; ++corner) {
    if (std::memcmp(&Corner(before, a, corner), &Corner(after, b, corner), sizeof(GpuVertex))) {
      return false;
    }
  }
  return BatchOf(before, a) == BatchOf(after, b);
}

void Cover(const Geometry& geometry, size_t first, size_t end, Vector2& min, Vector2& max) {
  for (size_t triangle = first; triangle < end; ++triangle) {
    for (size_t corner = 0; corner < 3; ++corner) {
      const Vector2 at = Corner(geometry, triangle, corner).position;
      min = Min(min, at);
      max = Max(max, at);
    }
  }
}

}  // namespace

Damage CompareFrames(const Geometry& before, const Geometry& after, Vector2 screenSize) {
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  if (!SameBatches(before, after)) return {.any = true, .area = screen};
  const size_t countBefore = before.indices.size() / 3;
  const size_t countAfter = after.indices.size() / 3;
  const size_t shorter = std::min(countBefore, countAfter);
  size_t same = 0;
  while (same < shorter && SameTriangle(before, same, after, same)) ++same;
  if (same == countBefore && same == countAfter) return {};
  size_t sameAtEnd = 0;
  while (sameAtEnd < shorter - same &&
         SameTriangle(before, countBefore - 1 - sameAtEnd, after, countAfter - 1 - sameAtEnd)) {
    ++sameAtEnd;
  }

  Vector2 min = screen.Max();
  Vector2 max = screen.Min();
  Cover(before, same, countBefore - sameAtEnd, min, max);
  Cover(after, same, countAfter - sameAtEnd, min, max);
  // Whole pixels, and one more on every side for the edges that multisampling softens.
  const Rect pixels = Rect::FromMinMax({std::floor(min.x) - 1, std::floor(min.y) - 1},
                                       {std::ceil(max.x) + 1, std::ceil(max.y) + 1});
  return {.any = true, .area = pixels.Intersection(screen)};
}

}  // namespace tresk
