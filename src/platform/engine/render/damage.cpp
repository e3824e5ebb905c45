#include "platform/engine/render/damage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/base/optional.h"

namespace tresk {
namespace {

// Vertices are compared as bytes, so they must have no padding.
static_assert(sizeof(GpuVertex) == 52);

// A pass of its own goes through every triangle again: two areas are drawn as one where that
// costs fewer pixels than this more than the two.
constexpr float kPassPixels = 128 * 128;
// Past this many areas on the way, the changes are scattered all over: their bounds are drawn.
constexpr size_t kScattered = 64;

const Geometry::Batch& BatchOf(const Geometry& geometry, size_t triangle) {
  const auto next = std::ranges::upper_bound(geometry.batches, triangle * 3, std::less{},
                                             &Geometry::Batch::firstIndex);
  return *std::prev(next);
}

const GpuVertex& Corner(const Geometry& geometry, size_t triangle, size_t corner) {
  return geometry.vertices[geometry.indices[triangle * 3 + corner]];
}

/// The corner as it draws: its slots give way to the textures that they name in its batch, so
/// that a graphic which reads another texture, coming or going, changes no other batch's triangles.
struct Drawn {
  GpuVertex vertex;
  std::array<TextureId, 2> textures{};  // the picture's, the pattern's
  bool drawsMasks = false;

  Drawn(const GpuVertex& corner, const Geometry::Batch& batch)
      : vertex(corner), drawsMasks(batch.drawsMasks) {
    if (corner.kind != GpuVertex::kSolid) textures[0] = batch.textures[corner.slot];
    if (corner.patternSlot != GpuVertex::kNoPattern) {
      textures[1] = batch.textures[corner.patternSlot];
      vertex.patternSlot = 0;
    }
    vertex.slot = 0;
  }

  bool operator==(const Drawn& other) const {
    return textures == other.textures && drawsMasks == other.drawsMasks &&
           std::memcmp(&vertex, &other.vertex, sizeof(GpuVertex)) == 0;
  }
};

bool SameTriangle(const Geometry& before, size_t a, const Geometry& after, size_t b) {
  const Geometry::Batch& batchBefore = BatchOf(before, a);
  const Geometry::Batch& batchAfter = BatchOf(after, b);
  for (size_t corner = 0; corner < 3; ++corner) {
    if (!(Drawn(Corner(before, a, corner), batchBefore) ==
          Drawn(Corner(after, b, corner), batchAfter))) {
      return false;
    }
  }
  return true;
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

/// What is left of the rectangle once the other is taken out: up to four rectangles.
void Subtract(const Rect& from, const Rect& hole, std::vector<Rect>& left) {
  if (!from.Overlaps(hole)) return left.push_back(from);
  const Rect middle = from.Intersection(hole);
  const auto add = [&](Vector2 min, Vector2 max) {
    if (const Rect part = Rect::FromMinMax(min, max); !part.IsEmpty()) left.push_back(part);
  };
  add(from.Min(), {from.XMax(), middle.y});
  add({from.x, middle.YMax()}, from.Max());
  add({from.x, middle.y}, {middle.x, middle.YMax()});
  add({middle.XMax(), middle.y}, {from.XMax(), middle.YMax()});
}

/// The first of the covers that a frame draws at or after that triangle.
auto CoversFrom(const Geometry& geometry, size_t triangle) {
  return std::ranges::lower_bound(geometry.covers, triangle, std::less{},
                                  &Geometry::Cover::firstTriangle);
}

/// Roughly how many pixels of the area the triangles of the screen's own batches from `first` to
/// `end` cover, counting on at most `enough`.
float PixelsOf(const Geometry& frame, const Rect& area, size_t first, size_t end, float enough) {
  float pixels = 0;
  for (size_t each = 0; each < frame.batches.size() && pixels <= enough; ++each) {
    const Geometry::Batch& batch = frame.batches[each];
    const size_t batchEnd = each + 1 == frame.batches.size() ? frame.indices.size()
                                                             : frame.batches[each + 1].firstIndex;
    if (batch.drawsMasks) continue;
    for (size_t index = std::max(batch.firstIndex, first * 3);
         index + 3 <= std::min(batchEnd, end * 3) && pixels <= enough; index += 3) {
      constexpr float kFar = std::numeric_limits<float>::max();
      Vector2 min{kFar, kFar};
      Vector2 max{-kFar, -kFar};
      Cover(frame, index / 3, index / 3 + 1, min, max);
      // Half its bounds: a quad's two triangles count the quad.
      const Rect reach = Rect::FromMinMax(min, max).Intersection(area);
      if (!reach.IsEmpty()) pixels += Area(reach) / 2;
    }
  }
  return pixels;
}

/// The changed pixels, as rectangles that do not overlap, drawn together where that is worth it.
class Areas {
 public:
  Areas(const Geometry& before, const Geometry& after, Vector2 screenSize)
      : before_(before), after_(after), screen_{0, 0, screenSize.x, screenSize.y} {}

  /// The triangles from `first` to `end` of one frame, and those of the other if it is given; but
  /// not what both frames hide under the same cover, drawn from the triangle `beforeEnd` on in the
  /// frame before and from `afterEnd` on in the frame after.
  void Add(const Geometry& one, size_t first, size_t end, size_t beforeEnd, size_t afterEnd,
           const Geometry* other = nullptr, size_t otherFirst = 0, size_t otherEnd = 0) {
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
    std::vector<Rect> shown{seen};
    const auto hidesBefore = CoversFrom(before_, beforeEnd);
    for (auto cover = CoversFrom(after_, afterEnd); cover != after_.covers.end(); ++cover) {
      const auto same = [&](const Geometry::Cover& each) { return each.area == cover->area; };
      if (!seen.Overlaps(cover->area) ||
          std::find_if(hidesBefore, before_.covers.end(), same) == before_.covers.end()) {
        continue;
      }
      std::vector<Rect> left;
      for (const Rect& part : shown) Subtract(part, cover->area, left);
      shown = std::move(left);
    }
    for (const Rect& part : shown) Take(part);
  }

  std::vector<Rect> Finish() {
    while (areas_.size() > 1) {
      const Merge cheapest = Cheapest();
      if (cheapest.waste > kPassPixels && areas_.size() <= Damage::kMostAreas) break;
      Apply(cheapest);
    }
    return std::move(areas_);
  }

 private:
  /// Two areas drawn as one, with those that their bounds then reach, and the pixels that this
  /// draws which none of them holds.
  struct Merge {
    Rect bounds;
    std::vector<size_t> taken;
    float waste = 0;
  };

  /// What is not drawn yet of it becomes areas of its own, and each joins another where that
  /// costs little.
  void Take(const Rect& seen) {
    std::vector<Rect> parts{seen};
    for (const Rect& area : areas_) {
      std::vector<Rect> left;
      for (const Rect& part : parts) Subtract(part, area, left);
      parts = std::move(left);
    }
    for (const Rect& part : parts) {
      areas_.push_back(part);
      Optional<Merge> best;
      for (size_t other = 0; other + 1 < areas_.size(); ++other) {
        Merge merge = Join(other, areas_.size() - 1);
        if (merge.waste <= kPassPixels && (!best || merge.waste < best->waste)) {
          best = std::move(merge);
        }
      }
      if (best) Apply(*best);
    }
    if (areas_.size() > kScattered) Collapse();
  }

  Merge Join(size_t one, size_t other) const {
    Merge merge{.bounds = areas_[one].Union(areas_[other])};
    for (bool grew = true; grew;) {
      grew = false;
      for (const Rect& area : areas_) {
        if (!merge.bounds.Overlaps(area)) continue;
        const Rect bigger = merge.bounds.Union(area);
        grew = grew || bigger != merge.bounds;
        merge.bounds = bigger;
      }
    }
    merge.waste = Area(merge.bounds);
    for (size_t i = 0; i < areas_.size(); ++i) {
      if (!merge.bounds.Overlaps(areas_[i])) continue;
      merge.taken.push_back(i);
      merge.waste -= Area(areas_[i]);
    }
    return merge;
  }

  Merge Cheapest() const {
    Merge best{.waste = std::numeric_limits<float>::max()};
    for (size_t i = 0; i < areas_.size(); ++i) {
      for (size_t j = i + 1; j < areas_.size(); ++j) {
        if (Merge merge = Join(i, j); merge.waste < best.waste) best = std::move(merge);
      }
    }
    return best;
  }

  void Apply(const Merge& merge) {
    for (size_t i = merge.taken.size(); i-- > 0;) {
      areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(merge.taken[i]));
    }
    areas_.push_back(merge.bounds);
  }

  void Collapse() {
    Rect all = areas_.front();
    for (const Rect& area : areas_) all = all.Union(area);
    areas_ = {all};
  }

  const Geometry& before_;
  const Geometry& after_;
  Rect screen_;
  std::vector<Rect> areas_;
};

/// The fewest triangles that went from one frame and came to the other between their ends, as
/// blocks: a run of the frame before that gave way to a run of the frame after, where either may be
/// empty, with the same triangles between the blocks. None when it takes more than this many.
constexpr std::ptrdiff_t kMostEdits = 64;

struct Block {
  size_t before = 0;  // the first triangle of the run that went, and its end
  size_t beforeEnd = 0;
  size_t after = 0;
  size_t afterEnd = 0;
};

/// The greedy shortest-edit search over the diagonals of the two runs, `from` to their ends: each
/// step of it takes one triangle more, that went or came, and follows what the two then share as
/// far as it reaches.
Optional<std::vector<Block>> FewestEdits(const Geometry& before, const Geometry& after, size_t from,
                                         size_t beforeEnd, size_t afterEnd) {
  const auto n = static_cast<std::ptrdiff_t>(beforeEnd - from);
  const auto m = static_cast<std::ptrdiff_t>(afterEnd - from);
  const auto same = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
    return SameTriangle(before, from + static_cast<size_t>(x), after,
                        from + static_cast<size_t>(y));
  };
  // For each diagonal k = x - y, how far along the frame before the furthest path of d steps
  // reaches; and the same as it stood before each step, for the way back.
  constexpr size_t kDiagonals = 2 * kMostEdits + 3;
  std::vector<std::ptrdiff_t> reach(kDiagonals, 0);
  const auto at = [&](std::ptrdiff_t k) -> std::ptrdiff_t& { return reach[k + kMostEdits + 1]; };
  std::vector<std::ptrdiff_t> steps;
  Optional<std::ptrdiff_t> edits;
  for (std::ptrdiff_t d = 0; d <= kMostEdits && !edits; ++d) {
    steps.insert(steps.end(), reach.begin(), reach.end());
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = k == -d || (k != d && at(k - 1) < at(k + 1)) ? at(k + 1) : at(k - 1) + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      at(k) = x;
      if (x >= n && y >= m) {
        edits = d;
        break;
      }
    }
  }
  if (!edits) return {};
  // Back from the end, a step at a time: the triangle that it took, and the run that both share
  // after it, which parts one block from the next.
  std::vector<Block> blocks;
  const auto place = [&](std::ptrdiff_t value) { return from + static_cast<size_t>(value); };
  std::ptrdiff_t x = n;
  std::ptrdiff_t y = m;
  for (std::ptrdiff_t d = *edits; d > 0; --d) {
    const auto wasAt = [&](std::ptrdiff_t k) {
      return steps[static_cast<size_t>(d) * kDiagonals + static_cast<size_t>(k + kMostEdits + 1)];
    };
    const std::ptrdiff_t k = x - y;
    const bool came = k == -d || (k != d && wasAt(k - 1) < wasAt(k + 1));
    const std::ptrdiff_t fromX = came ? wasAt(k + 1) : wasAt(k - 1);
    const std::ptrdiff_t fromY = fromX - (came ? k + 1 : k - 1);
    const std::ptrdiff_t toX = came ? fromX : fromX + 1;
    if (blocks.empty() || toX < x) {
      blocks.push_back({.beforeEnd = place(toX), .afterEnd = place(toX - k)});
    }
    blocks.back().before = place(fromX);
    blocks.back().after = place(fromY);
    x = fromX;
    y = fromY;
  }
  std::ranges::reverse(blocks);
  return blocks;
}

}  // namespace

Damage CompareFrames(const Geometry& before, const Geometry& after, Vector2 screenSize) {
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

  Areas areas(before, after, screenSize);
  const size_t endBefore = countBefore - sameAtEnd;
  const size_t endAfter = countAfter - sameAtEnd;
  // Several graphics that come and go, as the backdrop's diamonds, each take their own pixels:
  // the rest pairs up between them. A triangle of each side pairs with one of the other where a
  // block has both, as one that moved.
  if (const auto blocks = FewestEdits(before, after, same, endBefore, endAfter)) {
    for (const Block& block : *blocks) {
      const size_t pairs = std::min(block.beforeEnd - block.before, block.afterEnd - block.after);
      for (size_t pair = 0; pair < pairs; ++pair) {
        areas.Add(before, block.before + pair, block.before + pair + 1, block.before + pair + 1,
                  block.after + pair + 1, &after, block.after + pair, block.after + pair + 1);
      }
      areas.Add(before, block.before + pairs, block.beforeEnd, block.beforeEnd, block.afterEnd,
                &after, block.after + pairs, block.afterEnd);
    }
    std::vector<Rect> changed = areas.Finish();
    return {.any = !changed.empty(), .areas = std::move(changed)};
  }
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
    // The shorter side's triangles from the run's place on are drawn after it.
    const size_t past = same + runAt + run;
    areas.Add(longerSide, same + runAt, past, grew ? same + runAt : past,
              grew ? past : same + runAt);
  }
  for (size_t pair = 0; pair < paired; ++pair) {
    const bool afterRun = run > 0 && pair >= runAt;
    if (!differs(pair, afterRun)) continue;
    const size_t other = same + pair + (afterRun ? run : 0);
    const size_t shorterEnd = same + pair + 1;
    areas.Add(shorterSide, same + pair, shorterEnd, grew ? shorterEnd : other + 1,
              grew ? other + 1 : shorterEnd, &longerSide, other, other + 1);
  }
  std::vector<Rect> changed = areas.Finish();
  // Changes wholly off screen show nothing.
  return {.any = !changed.empty(), .areas = std::move(changed)};
}

std::vector<Part> PartsOf(const Geometry& frame, const Rect& area) {
  // Each part is a pass, and a pass of its own costs as many pixels as two areas are joined for.
  constexpr size_t kMostParts = 9;
  std::vector<Part> parts{{area}};
  // The last cover first: what it leaves out, the earlier ones would draw again.
  for (auto cover = frame.covers.rbegin(); cover != frame.covers.rend(); ++cover) {
    if (!area.Overlaps(cover->area)) continue;
    std::vector<Part> split;
    for (size_t each = 0; each < parts.size(); ++each) {
      const Part& part = parts[each];
      const Rect inside = part.area.Intersection(cover->area);
      std::vector<Rect> left;
      if (!inside.IsEmpty()) Subtract(part.area, inside, left);
      const float cost = kPassPixels * static_cast<float>(left.size());
      // A small one is not worth looking behind.
      if (Area(inside) < kPassPixels / 4 || cover->firstTriangle <= part.firstTriangle ||
          split.size() + parts.size() - each + left.size() > kMostParts ||
          PixelsOf(frame, inside, part.firstTriangle, cover->firstTriangle, cost) <= cost) {
        split.push_back(part);
        continue;
      }
      split.push_back({inside, cover->firstTriangle});
      for (const Rect& rest : left) split.push_back({rest, part.firstTriangle});
    }
    parts = std::move(split);
  }
  return parts;
}

Pass PassOver(const Geometry& frame, const Rect& area, size_t firstTriangle) {
  Pass pass;
  for (size_t each = 0; each < frame.batches.size(); ++each) {
    const Geometry::Batch& batch = frame.batches[each];
    const size_t end = each + 1 == frame.batches.size() ? frame.indices.size()
                                                        : frame.batches[each + 1].firstIndex;
    Geometry::Batch narrow{.firstIndex = pass.indices.size(), .drawsMasks = batch.drawsMasks};
    std::array<bool, Geometry::kSlots> reads{};
    const size_t from =
        batch.drawsMasks ? batch.firstIndex : std::max(batch.firstIndex, firstTriangle * 3);
    for (size_t index = from; index + 3 <= end; index += 3) {
      constexpr float kFar = std::numeric_limits<float>::max();
      Vector2 min{kFar, kFar};
      Vector2 max{-kFar, -kFar};
      for (size_t corner = 0; corner < 3; ++corner) {
        const Vector2 at = frame.vertices[frame.indices[index + corner]].position;
        min = Min(min, at);
        max = Max(max, at);
      }
      // A triangle that only touches the area covers none of its pixels' centres.
      if (max.x <= area.x || min.x >= area.XMax() || max.y <= area.y || min.y >= area.YMax()) {
        continue;
      }
      for (size_t corner = 0; corner < 3; ++corner) {
        const GpuVertex& vertex = frame.vertices[frame.indices[index + corner]];
        if (vertex.kind != GpuVertex::kSolid) reads[vertex.slot] = true;
        if (vertex.kind == GpuVertex::kGlyph) narrow.needs |= Geometry::kGlyphs;
        if (vertex.patternSlot != GpuVertex::kNoPattern) {
          reads[vertex.patternSlot] = true;
          narrow.needs |= Geometry::kPattern;
        }
        if (vertex.maskChannels != 0) narrow.needs |= Geometry::kMasked;
        if (vertex.greyscale != 0 || vertex.flash[3] != 0) narrow.needs |= Geometry::kLook;
        pass.indices.push_back(frame.indices[index + corner]);
      }
    }
    if (pass.indices.size() == narrow.firstIndex) continue;
    if (std::ranges::count(reads, true) == 1) {
      narrow.textures[0] = batch.textures[std::ranges::find(reads, true) - reads.begin()];
    } else if (std::ranges::count(reads, true) > 1) {
      narrow.textures = batch.textures;
    }
    pass.batches.push_back(narrow);
  }
  return pass;
}

}  // namespace tresk
