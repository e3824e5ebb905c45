#include "platform/engine/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tresk {
namespace {

// Vertices are compared as bytes, so they must have no padding.
static_assert(sizeof(GpuVertex) == 52);

// A pass of its own goes through every triangle again: two areas are drawn as one where that
// costs fewer pixels than this more than the two.
constexpr float kPassPixels = 128 * 128;
// Past this many areas on the way, the changes are scattered all over: their bounds are drawn.
constexpr size_t kScattered = 64;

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

float Area(const Rect& rect) { return rect.width * rect.height; }

/// What drawing the two as one costs in pixels beyond drawing each alone.
float Waste(const Rect& a, const Rect& b) {
  return Area(a.Union(b)) - Area(a) - Area(b) + Area(a.Intersection(b));
}

bool Worth(const Rect& a, const Rect& b) { return a.Overlaps(b) || Waste(a, b) <= kPassPixels; }

/// The areas, with each new one taken into the first that it is worth drawing with.
class Areas {
 public:
  explicit Areas(Vector2 screenSize) : screen_{0, 0, screenSize.x, screenSize.y} {}

  /// The triangles from `first` to `end` of one frame, and those of the other if it is given.
  void Add(const Geometry& one, size_t first, size_t end, const Geometry* other = nullptr,
           size_t otherFirst = 0, size_t otherEnd = 0) {
    constexpr float kFar = std::numeric_limits<float>::max();
    Vector2 min{kFar, kFar};
    Vector2 max{-kFar, -kFar};
    Cover(one, first, end, min, max);
    if (other) Cover(*other, otherFirst, otherEnd, min, max);
    if (min.x > max.x || min.y > max.y) return;
    // Whole pixels, and one more on every side for the edges that multisampling softens.
    const Rect pixels = Rect::FromMinMax({std::floor(min.x) - 1, std::floor(min.y) - 1},
                                         {std::ceil(max.x) + 1, std::ceil(max.y) + 1});
    const Rect seen = pixels.Intersection(screen_);
    if (seen.IsEmpty()) return;
    for (Rect& area : areas_) {
      if (Worth(area, seen)) return void(area = area.Union(seen));
    }
    areas_.push_back(seen);
    if (areas_.size() > kScattered) Collapse();
  }

  std::vector<Rect> Finish() {
    // Growing, an area may have come to overlap another.
    while (MergeAny()) {
    }
    while (areas_.size() > Damage::kMostAreas) {
      MergeCheapest();
      while (MergeAny()) {
      }
    }
    return std::move(areas_);
  }

 private:
  bool MergeAny() {
    for (size_t i = 0; i < areas_.size(); ++i) {
      for (size_t j = i + 1; j < areas_.size(); ++j) {
        if (!Worth(areas_[i], areas_[j])) continue;
        areas_[i] = areas_[i].Union(areas_[j]);
        areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(j));
        return true;
      }
    }
    return false;
  }

  void MergeCheapest() {
    size_t best[2] = {0, 1};
    float least = Waste(areas_[0], areas_[1]);
    for (size_t i = 0; i < areas_.size(); ++i) {
      for (size_t j = i + 1; j < areas_.size(); ++j) {
        if (const float waste = Waste(areas_[i], areas_[j]); waste < least) {
          least = waste;
          best[0] = i;
          best[1] = j;
        }
      }
    }
    areas_[best[0]] = areas_[best[0]].Union(areas_[best[1]]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best[1]));
  }

  void Collapse() {
    Rect all = areas_.front();
    for (const Rect& area : areas_) all = all.Union(area);
    areas_ = {all};
  }

  Rect screen_;
  std::vector<Rect> areas_;
};

}  // namespace

Damage CompareFrames(const Geometry& before, const Geometry& after, Vector2 screenSize) {
  const Rect screen{0, 0, screenSize.x, screenSize.y};
  if (!SameBatches(before, after)) return {.any = true, .areas = {screen}};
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

  Areas areas(screenSize);
  const size_t endBefore = countBefore - sameAtEnd;
  const size_t endAfter = countAfter - sameAtEnd;
  // Between the ends, the shorter side's triangles pair with the longer side's in order, but for a
  // run of the longer side's that came or went. The run is put where the fewest pairs then differ.
  const bool grew = endAfter > endBefore;
  const Geometry& shorterSide = grew ? before : after;
  const Geometry& longerSide = grew ? after : before;
  const size_t paired = std::min(endBefore, endAfter) - same;
  const size_t run = std::max(endBefore, endAfter) - std::min(endBefore, endAfter);
  const auto differs = [&](size_t pair, bool afterRun) {
    return !SameTriangle(shorterSide, same + pair, longerSide, same + pair + (afterRun ? run : 0));
  };
  size_t runAt = 0;
  if (run > 0) {
    std::vector<bool> differsAfterRun(paired);
    std::ptrdiff_t cost = 0;
    for (size_t pair = 0; pair < paired; ++pair) {
      differsAfterRun[pair] = differs(pair, true);
      cost += differsAfterRun[pair];
    }
    std::ptrdiff_t least = cost;
    for (size_t pair = 0; pair < paired; ++pair) {
      cost += std::ptrdiff_t{differs(pair, false)} - std::ptrdiff_t{differsAfterRun[pair]};
      // Of equal counts the last, which pairs a triangle that moved with its own old place rather
      // than with one after it that went.
      if (cost <= least) {
        least = cost;
        runAt = pair + 1;
      }
    }
    areas.Add(longerSide, same + runAt, same + runAt + run);
  }
  for (size_t pair = 0; pair < paired; ++pair) {
    const bool afterRun = run > 0 && pair >= runAt;
    if (!differs(pair, afterRun)) continue;
    const size_t other = same + pair + (afterRun ? run : 0);
    areas.Add(shorterSide, same + pair, same + pair + 1, &longerSide, other, other + 1);
  }
  std::vector<Rect> changed = areas.Finish();
  // Changes wholly off screen show nothing.
  return {.any = !changed.empty(), .areas = std::move(changed)};
}

}  // namespace tresk
