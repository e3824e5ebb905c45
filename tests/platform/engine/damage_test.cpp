#include "platform/engine/render/damage.h"

#include <gtest/gtest.h>

namespace tresk {
namespace {

constexpr Vector2 kScreen{100, 200};

/// Squares of side 10, each at its corner, in one batch of one texture.
Geometry Squares(std::initializer_list<Vector2> corners, TextureId texture = 1) {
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
    Rect area;
  };
  const Case cases[] = {
      {"one moves", Squares({{0, 0}, {50, 60}, {80, 180}}), {39, 39, 22, 32}},
      {"one comes between", Squares({{0, 0}, {20, 20}, {40, 40}, {80, 180}}), {19, 19, 12, 12}},
      {"the last goes", Squares({{0, 0}, {40, 40}}), {79, 179, 12, 12}},
      {"it reaches off screen", Squares({{0, 0}, {40, 40}, {95, 195}}), {79, 179, 21, 21}},
      {"another texture", Squares({{0, 0}, {40, 40}, {80, 180}}, 2), {0, 0, 100, 200}},
  };
  for (const auto& [what, after, area] : cases) {
    const Damage damage = CompareFrames(three, after, kScreen);
    EXPECT_TRUE(damage.any) << what;
    EXPECT_EQ(damage.area, area) << what;
  }
  EXPECT_FALSE(CompareFrames(three, Squares({{0, 0}, {40, 40}, {80, 180}}), kScreen).any);
  EXPECT_TRUE(CompareFrames({}, three, kScreen).any);
}

TEST(Damage, ATriangleThatMovesToAnotherBatchReadsAnotherTexture) {
  Geometry before = Squares({{0, 0}, {40, 40}, {80, 180}});
  Geometry after = before;
  before.batches.push_back({.textures = {2}, .firstIndex = 6});
  after.batches.push_back({.textures = {2}, .firstIndex = 12});
  EXPECT_EQ(CompareFrames(before, after, kScreen).area, (Rect{39, 39, 12, 12}));
}

}  // namespace
}  // namespace tresk
