/*
 * Keeps which pixels of a cover are rubbed away, as one flat run of flags. `ClearAlong` lays discs
 * through `ClearAround`, which counts and lists a pixel only when it is first cleared. Progress
 * and repainting therefore need no scan of the cover.
 */
#include "ui/scratch/scratch_mask.h"

#include <algorithm>
#include <cmath>

namespace tresk::ui {

ScratchMask::ScratchMask(int width, int height, float fingerSize, float resolutionRatio)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      radius_(std::max(1, static_cast<int>(std::lround(resolutionRatio * fingerSize)))) {
  const int squared = radius_ * radius_;
  for (int i = 0; i <= squared; ++i)
    halfHeights_.push_back(static_cast<int>(std::sqrt(static_cast<double>(squared - i))));
  Cover();
}

void ScratchMask::Cover() {
  cleared_.assign(static_cast<size_t>(width_) * height_, false);
  clearedCount_ = 0;
  // Pixels still pending would otherwise be painted clear on the fresh cover.
  newlyCleared_.clear();
}

void ScratchMask::ClearAround(int x, int y) {
  for (int i = -radius_; i < radius_; ++i) {
    const int column = x + i;
    if (column < 0 || column >= width_) continue;
    // With radius 5, offset 3 looks up index 9, the root of 25 - 9: rows y - 4 to y + 3.
    const int h = halfHeights_[static_cast<size_t>(i * i)];
    for (int j = -h; j < h; ++j) {
      const int row = y + j;
      if (row < 0 || row >= height_ || cleared_[Index(column, row)]) continue;
      cleared_[Index(column, row)] = true;
      ++clearedCount_;
      newlyCleared_.push_back(static_cast<int>(Index(column, row)));
    }
  }
}

void ScratchMask::ClearAlong(Vector2 from, Vector2 to, float step) {
  // A step of 0 would never reach `to`. From 0 to 12 by 5, discs land at 0, 5, 10 and 12.
  step = std::max(step, 1.0F);
  Vector2 at = from;
  for (;;) {
    ClearAround(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    const Vector2 left = to - at;
    const float distance = std::sqrt(left.x * left.x + left.y * left.y);
    if (distance * distance < 1e-10F) break;
    at = distance <= step ? to : at + left * (step / distance);
  }
}

float ScratchMask::Progress() const {
  return static_cast<float>(clearedCount_) / static_cast<float>(cleared_.size());
}

}  // namespace tresk::ui
