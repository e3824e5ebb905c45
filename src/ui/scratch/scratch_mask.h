#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math/vector.h"

// The cover of a scratch card as pixels: a finger clears a disc around each point of its path,
// and the cleared share says when the card is done.
namespace tresk::ui {

class ScratchMask {
 public:
  /// `fingerSize` is the disc's radius before `resolutionRatio` scales it, in the cover's pixels.
  ScratchMask(int width, int height, float fingerSize = 10, float resolutionRatio = 1);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Radius() const { return radius_; }
  /// Covers every pixel again.
  void Cover();
  /// Clears the disc around a pixel; pixels beyond the edges are left out.
  void ClearAround(int x, int y);
  /// Clears discs along a path in the cover's pixels, every `step` pixels, ending on `to`.
  void ClearAlong(Vector2 from, Vector2 to, float step);
  bool IsCleared(int x, int y) const { return cleared_[Index(x, y)]; }
  /// Cleared pixels over all pixels, from 0 to 1.
  float Progress() const;
  /// Whether lifting the finger now completes the card.
  bool Completes(float threshold = 0.8F) const { return Progress() >= threshold; }
  /// The pixels cleared since the last call, as indices of rows from the bottom: y * width + x.
  std::vector<int> TakeNewlyCleared() { return std::exchange(newlyCleared_, {}); }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  int radius_;
  /// The half height of the disc for each squared offset from its centre.
  std::vector<int> halfHeights_;
  std::vector<bool> cleared_;
  int64_t clearedCount_ = 0;
  std::vector<int> newlyCleared_;
};

}  // namespace tresk::ui
