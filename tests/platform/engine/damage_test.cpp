#include "platform/engine/render/damage.h"

#include <gtest/gtest.h>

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
      {"another texture", Squares({{0, 0}, {40, 40}, {80, 180}}, 2), {{0, 0, 100, 200}}},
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
  EXPECT_EQ(goes.areas, (std::vector<Rect>{{499, 499, 12, 12}, {0, 0, 11, 16}}));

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

TEST(Damage, ATriangleThatMovesToAnotherBatchReadsAnotherTexture) {
  Geometry before = Squares({{0, 0}, {40, 40}, {80, 180}});
  Geometry after = before;
  before.batches.push_back({.textures = {2}, .firstIndex = 6});
  after.batches.push_back({.textures = {2}, .firstIndex = 12});
  EXPECT_EQ(CompareFrames(before, after, kScreen).areas, (std::vector<Rect>{{39, 39, 12, 12}}));
}

}  // namespace
}  // namespace tresk
