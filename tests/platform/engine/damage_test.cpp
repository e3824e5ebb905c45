#include "platform/engine/render/damage.h"

#include <gtest/gtest.h>

#include "platform/base/optional.h"
#include "platform/engine/graphics/mesh.h"

namespace tresk {
namespace {

constexpr Vector2 kScreen{100, 200};

/// Squares of side 10, each at its corner, in one batch of one texture.
Geometry Squares(const std::vector<Vector2>& corners, TextureId texture = 1) {
  Geometry geometry;
  geometry.batches.push_back({.textures = {texture}});
  for (const Vector2 corner : corners) {
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    for (const Vector2 offset : {Vector2{0, 0}, Vector2{10, 0}, Vector2{10, 10}, Vector2{0, 10}}) {
      geometry.vertices.push_back({.position = corner + offset, .kind = GpuVertex::kPicture});
    }
    for (std::uint32_t index : {0, 1, 2, 0, 2, 3}) geometry.indices.push_back(first + index);
  }
  return geometry;
}

TEST(Damage, CoversTheSquaresThatDifferBeforeAndAfterAndNothingElse) {
  const Geometry three = Squares({{0, 0}, {40, 40}, {80, 180}});
  struct Case {
    const char* what;
    Geometry after;
    std::vector<Rect> areas;
  };
  const Case cases[] = {
      {"one moves", Squares({{0, 0}, {50, 60}, {80, 180}}), {{39, 39, 22, 32}}},
      {"one comes between", Squares({{0, 0}, {20, 20}, {40, 40}, {80, 180}}), {{19, 19, 12, 12}}},
      {"the last goes", Squares({{0, 0}, {40, 40}}), {{79, 179, 12, 12}}},
      {"it reaches off screen", Squares({{0, 0}, {40, 40}, {95, 195}}), {{79, 179, 21, 21}}},
      {"each reads another texture", Squares({{0, 0}, {40, 40}, {80, 180}}, 2), {{0, 0, 91, 191}}},
      {"the first and the last move",
       Squares({{0, 5}, {40, 40}, {80, 175}}),
       {{0, 0, 11, 16}, {79, 174, 12, 17}}},
  };
  for (const auto& [what, after, areas] : cases) {
    const Damage damage = CompareFrames(three, after, kScreen);
    EXPECT_TRUE(damage.any) << what;
    EXPECT_EQ(damage.areas, areas) << what;
  }
  EXPECT_FALSE(CompareFrames(three, Squares({{0, 0}, {40, 40}, {80, 180}}), kScreen).any);
  EXPECT_TRUE(CompareFrames({}, three, kScreen).any);
  EXPECT_FALSE(
      CompareFrames(Squares({{0, 0}, {40, 400}}), Squares({{0, 0}, {40, 420}}), kScreen).any)
      << "moved from off screen to off screen";
}

TEST(Damage, ChangesFarApartAreAreasOfTheirOwnUpToAFew) {
  constexpr Vector2 kLarge{1000, 1000};
  const Geometry still = Squares({{0, 0}, {500, 500}, {900, 900}, {920, 900}});
  const Damage apart =
      CompareFrames(still, Squares({{0, 5}, {500, 500}, {900, 905}, {920, 900}}), kLarge);
  EXPECT_EQ(apart.areas, (std::vector<Rect>{{0, 0, 11, 16}, {899, 899, 12, 17}}));
  const Damage near =
      CompareFrames(still, Squares({{0, 0}, {500, 500}, {900, 905}, {920, 905}}), kLarge);
  EXPECT_EQ(near.areas, (std::vector<Rect>{{899, 899, 32, 17}}));
  // One comes as another goes on moving: the rest still pairs up.
  const Damage comes = CompareFrames(
      still, Squares({{0, 0}, {300, 300}, {500, 500}, {900, 900}, {920, 905}}), kLarge);
  EXPECT_EQ(comes.areas, (std::vector<Rect>{{299, 299, 12, 12}, {919, 899, 12, 17}}));
  const Damage goes = CompareFrames(still, Squares({{0, 5}, {900, 900}, {920, 900}}), kLarge);
  EXPECT_EQ(goes.areas, (std::vector<Rect>{{0, 0, 11, 16}, {499, 499, 12, 12}}));
  // One goes and another comes far from it, as the backdrop's lights turn: what is drawn between
  // them is the same, and is no part of it.
  const Geometry lights = Squares({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}});
  const Damage turn = CompareFrames(
      lights, Squares({{0, 0}, {200, 0}, {300, 0}, {400, 0}, {450, 100}, {500, 0}}), kLarge);
  EXPECT_EQ(turn.areas, (std::vector<Rect>{{99, 0, 12, 11}, {449, 99, 12, 12}}));

  // Each of ten squares in a row lifts: a few areas hold them all.
  std::vector<Vector2> row;
  for (float x = 0; x < 1000; x += 100) row.push_back({x, 0});
  const Geometry before = Squares(row);
  Geometry after = before;
  for (GpuVertex& vertex : after.vertices) vertex.position.y += 300;
  const Damage all = CompareFrames(before, after, kLarge);
  EXPECT_LE(all.areas.size(), Damage::kMostAreas);
  for (float x = 0; x < 1000; x += 100) {
    EXPECT_TRUE(std::ranges::any_of(all.areas, [x](const Rect& area) {
      return area.Contains({x + 5, 5}) && area.Contains({x + 5, 305});
    })) << x;
  }
}

TEST(Damage, WhatBothFramesHideUnderTheSameCoverDrawnAfterItIsNoPartOfIt) {
  // The second square changes; a cover over the middle of the screen is the third square's.
  const Rect cover{30, 30, 40, 40};
  const auto frame = [&](Vector2 changing, Optional<size_t> coverAt = {}) {
    Geometry geometry = Squares({{0, 0}, changing, {30, 30}, {80, 180}});
    if (coverAt) geometry.covers.push_back({cover, *coverAt});
    return geometry;
  };
  struct Case {
    const char* what;
    Geometry before, after;
    std::vector<Rect> areas;
  };
  const Case cases[] = {
      {"wholly behind it", frame({40, 40}, 4), frame({45, 45}, 4), {}},
      {"partly behind it", frame({40, 40}, 4), frame({60, 40}, 4), {{70, 39, 1, 12}}},
      {"it is drawn before the change", frame({40, 40}, 2), frame({45, 45}, 2), {{39, 39, 17, 17}}},
      {"only the frame after has it", frame({40, 40}), frame({45, 45}, 4), {{39, 39, 17, 17}}},
  };
  for (const auto& [what, before, after, areas] : cases) {
    const Damage damage = CompareFrames(before, after, kScreen);
    EXPECT_EQ(damage.any, !areas.empty()) << what;
    EXPECT_EQ(damage.areas, areas) << what;
  }
  // One that comes behind it, and one that goes.
  Geometry with = frame({40, 40}, 4);
  Geometry without = Squares({{0, 0}, {30, 30}, {80, 180}});
  without.covers.push_back({cover, 2});
  EXPECT_FALSE(CompareFrames(without, with, kScreen).any);
  EXPECT_FALSE(CompareFrames(with, without, kScreen).any);
}

TEST(Damage, AreasDoNotOverlapAndJoinOnlyWhereThatDrawsFewPixelsMore) {
  constexpr Vector2 kLarge{1000, 1000};
  // Twenty squares that lift, around a cover that hides them from both frames.
  std::vector<Vector2> ring;
  for (float x = 100; x < 900; x += 40) ring.push_back({x, x < 500 ? 100.f : 800.f});
  std::vector<Vector2> lifted = ring;
  for (Vector2& corner : lifted) corner.y += 20;
  ring.push_back({300, 0});
  lifted.push_back({300, 0});
  Geometry before = Squares(ring);
  Geometry after = Squares(lifted);
  before.covers = after.covers = {{{300, 0, 400, 1000}, (ring.size() - 1) * 2}};
  ring.pop_back();
  const Damage damage = CompareFrames(before, after, kLarge);
  EXPECT_LE(damage.areas.size(), Damage::kMostAreas);
  for (size_t i = 0; i < damage.areas.size(); ++i) {
    EXPECT_FALSE(damage.areas[i].Overlaps({300, 0, 400, 1000})) << i;
    for (size_t j = i + 1; j < damage.areas.size(); ++j) {
      EXPECT_FALSE(damage.areas[i].Overlaps(damage.areas[j])) << i << " and " << j;
    }
  }
  for (const Vector2 corner : ring) {
    if (corner.x >= 300 && corner.x < 700) continue;
    EXPECT_TRUE(std::ranges::any_of(damage.areas, [&](const Rect& area) {
      return area.Contains(corner + Vector2{5, 5}) && area.Contains(corner + Vector2{5, 25});
    })) << corner.x;
  }
}

TEST(Damage, ATriangleThatMovesToAnotherBatchReadsAnotherTexture) {
  Geometry before = Squares({{0, 0}, {40, 40}, {80, 180}});
  Geometry after = before;
  before.batches.push_back({.textures = {2}, .firstIndex = 6});
  after.batches.push_back({.textures = {2}, .firstIndex = 12});
  EXPECT_EQ(CompareFrames(before, after, kScreen).areas, (std::vector<Rect>{{39, 39, 12, 12}}));
}

// A graphic that comes or goes reading another texture, as a twinkle of the backdrop's from another
// page of the shared pictures, changes how the frame's triangles fall into batches, or which slots
// a batch has: what the others draw stays the same, and only its own pixels change.
TEST(Damage, AGraphicThatReadsAnotherTextureChangesOnlyItsOwnPixels) {
  const Geometry three = Squares({{0, 0}, {40, 40}, {80, 180}});
  const auto twinkle = [](Geometry frame, std::uint8_t slot) {
    const auto first = static_cast<std::uint32_t>(frame.vertices.size());
    for (const Vector2 offset : {Vector2{0, 0}, Vector2{10, 0}, Vector2{10, 10}, Vector2{0, 10}}) {
      frame.vertices.push_back(
          {.position = Vector2{60, 100} + offset, .kind = GpuVertex::kPicture, .slot = slot});
    }
    // Between the second square and the third.
    for (std::uint32_t index : {0, 1, 2, 0, 2, 3}) {
      frame.indices.insert(frame.indices.begin() + 12 + index, first + index);
    }
    return frame;
  };
  Geometry joins = twinkle(three, 1);
  joins.batches[0].textures = {1, 2};
  Geometry apart = twinkle(three, 0);
  apart.batches = {
      {.textures = {1}}, {.textures = {2}, .firstIndex = 12}, {.textures = {1}, .firstIndex = 18}};
  for (const Geometry* frame : {&joins, &apart}) {
    EXPECT_EQ(CompareFrames(three, *frame, kScreen).areas, (std::vector<Rect>{{59, 99, 12, 12}}));
    EXPECT_EQ(CompareFrames(*frame, three, kScreen).areas, (std::vector<Rect>{{59, 99, 12, 12}}));
  }
  // The same batches, but the slots swapped: the squares read the same texture from another slot.
  Geometry swapped = joins;
  swapped.batches[0].textures = {2, 1};
  for (GpuVertex& vertex : swapped.vertices) vertex.slot = 1 - vertex.slot;
  EXPECT_FALSE(CompareFrames(joins, swapped, kScreen).any);
}

// A pass over a part of the screen draws what reaches it alone, with a program that does no more
// than that needs: as the hint's card pulses in a hand whose batch also holds letters and a mask.
TEST(Damage, APassDrawsWhatReachesItsAreaAndAsksOnlyWhatThatNeeds) {
  Geometry frame = Squares({{0, 0}, {40, 40}, {60, 60}, {80, 180}});
  frame.batches = {{.textures = {1, 2}, .needs = Geometry::kGlyphs | Geometry::kMasked},
                   {.textures = {3}, .firstIndex = 18}};
  for (size_t vertex = 4; vertex < 8; ++vertex) {
    frame.vertices[vertex].slot = 1;
    frame.vertices[vertex].kind = GpuVertex::kGlyph;
  }
  for (size_t vertex = 8; vertex < 12; ++vertex) {
    frame.vertices[vertex].slot = 1;
    frame.vertices[vertex].maskChannels = 1;
  }
  for (size_t vertex = 12; vertex < 16; ++vertex) frame.vertices[vertex].kind = GpuVertex::kSolid;
  struct Case {
    const char* what;
    Rect area;
    std::vector<Geometry::Batch> batches;
    std::vector<std::uint32_t> indices;
  };
  const Case cases[] = {
      {"a picture of the first texture", {0, 0, 20, 20}, {{.textures = {1}}}, {0, 1, 2, 0, 2, 3}},
      {"letters of the second",
       {35, 35, 10, 10},
       {{.textures = {2}, .needs = Geometry::kGlyphs}},
       {4, 5, 6, 4, 6, 7}},
      {"letters and a masked picture of one texture",
       {45, 45, 20, 20},
       {{.textures = {2}, .needs = Geometry::kGlyphs | Geometry::kMasked}},
       {4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}},
      {"both textures",
       {5, 5, 40, 40},
       {{.textures = {1, 2}, .needs = Geometry::kGlyphs}},
       {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
      {"touched at an edge alone", {10, 0, 20, 20}, {}, {}},
      {"a solid colour in another batch", {70, 170, 30, 30}, {{}}, {12, 13, 14, 12, 14, 15}},
  };
  for (const auto& [what, area, batches, indices] : cases) {
    const Pass pass = PassOver(frame, area);
    EXPECT_EQ(pass.indices, indices) << what;
    ASSERT_EQ(pass.batches.size(), batches.size()) << what;
    for (size_t each = 0; each < batches.size(); ++each) {
      EXPECT_EQ(pass.batches[each].textures, batches[each].textures) << what;
      EXPECT_EQ(pass.batches[each].needs, batches[each].needs) << what;
      EXPECT_EQ(pass.batches[each].firstIndex, 0u) << what;
    }
  }
  const Pass masks = PassOver({.vertices = frame.vertices,
                               .indices = frame.indices,
                               .batches = {{.textures = {1, 2}, .drawsMasks = true}}},
                              {0, 0, 20, 20});
  ASSERT_EQ(masks.batches.size(), 1u);
  EXPECT_TRUE(masks.batches[0].drawsMasks);
}

// Where an opaque card fills much of an area, its part is drawn from the card on: what lies under
// it never shows there. The rest of the area is drawn whole, in parts that leave none out.
TEST(Damage, APartThatACoverFillsIsDrawnFromTheCoverOn) {
  // The felt, a light over it, the card and what lies on it, each a quad of two triangles.
  Geometry frame;
  frame.batches.push_back({.textures = {1}});
  for (const Rect& quad : {Rect{0, 0, 400, 400}, Rect{0, 0, 400, 400}, Rect{100, 100, 200, 250},
                           Rect{150, 150, 20, 20}}) {
    const auto first = static_cast<std::uint32_t>(frame.vertices.size());
    for (const Vector2 corner : Corners(quad)) {
      frame.vertices.push_back({.position = corner, .kind = GpuVertex::kPicture});
    }
    for (std::uint32_t index : {0, 1, 2, 0, 2, 3}) frame.indices.push_back(first + index);
  }
  const Rect card{101, 101, 198, 248};
  frame.covers = {{{0, 0, 400, 400}, 0}, {card, 4}};
  struct Case {
    const char* what;
    Rect area;
    Rect from;  // the part drawn from the card on, if any
  };
  const Case cases[] = {
      {"the card pulses", {90, 90, 220, 270}, card},
      {"wholly on the card", {120, 120, 80, 80}, {120, 120, 80, 80}},
      {"its edge alone", {290, 90, 100, 100}, {}},
      {"beside it", {320, 0, 50, 50}, {}},
  };
  for (const auto& [what, area, from] : cases) {
    const std::vector<Part> parts = PartsOf(frame, area);
    float pixels = 0;
    for (size_t each = 0; each < parts.size(); ++each) {
      const Part& part = parts[each];
      EXPECT_EQ(part.firstTriangle, part.area == from ? 4u : 0u) << what;
      EXPECT_EQ(part.area.Intersection(area), part.area) << what;
      for (size_t other = 0; other < each; ++other) {
        EXPECT_FALSE(part.area.Overlaps(parts[other].area)) << what;
      }
      pixels += part.area.width * part.area.height;
    }
    EXPECT_EQ(pixels, area.width * area.height) << what;
    EXPECT_EQ(std::ranges::count(parts, from, &Part::area), from.IsEmpty() ? 0 : 1) << what;
  }
  // The masks' own shapes come first, and stay.
  frame.batches = {{.textures = {1}, .drawsMasks = true}, {.textures = {1}, .firstIndex = 6}};
  EXPECT_EQ(
      PassOver(frame, card, 4).indices,
      (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 8, 9, 10, 8, 10, 11, 12, 13, 14, 12, 14, 15}));
}

}  // namespace
}  // namespace tresk
