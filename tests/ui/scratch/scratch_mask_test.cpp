#include <gtest/gtest.h>

#include "ui/scratch/scratch_mask.h"

namespace tresk::ui {
namespace {

TEST(ScratchMask, ADiscClearsEachPixelOnceAndStopsAtTheEdges) {
  ScratchMask mask(100, 100, 10, 2);
  EXPECT_EQ(mask.Radius(), 20);
  mask.ClearAround(50, 50);
  const float once = mask.Progress();
  mask.ClearAround(50, 50);
  EXPECT_FLOAT_EQ(mask.Progress(), once) << "a pixel counts once";
  EXPECT_TRUE(mask.IsCleared(50, 50));
  EXPECT_FALSE(mask.IsCleared(50, 75));
  mask.Cover();
  mask.ClearAround(0, 0);  // three quarters of the disc lie beyond the corner
  EXPECT_NEAR(mask.Progress(), once / 4, once / 20);
}

TEST(ScratchMask, AStrokeThatReachesEightyPercentCompletesAndOneShortDoesNot) {
  ScratchMask mask(100, 100, 1, 1);
  // Each stroke along a row clears two rows of pixels: 2 %.
  for (int row = 1; row < 79; row += 2) {
    mask.ClearAlong({0, static_cast<float>(row)}, {99, static_cast<float>(row)}, 1);
  }
  EXPECT_FLOAT_EQ(mask.Progress(), 0.78F);
  EXPECT_FALSE(mask.Completes());
  mask.ClearAlong({0, 79}, {99, 79}, 1);
  EXPECT_TRUE(mask.Completes());
  mask.Cover();
  EXPECT_FLOAT_EQ(mask.Progress(), 0);
}

}  // namespace
}  // namespace tresk::ui
