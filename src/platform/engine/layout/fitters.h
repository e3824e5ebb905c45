/*
 * Declares two components that size their own object: one follows its content on each axis
 * separately, the other ties one side to the other or to the parent. Their setters go through
 * `Change`, and the layout then calls `SetLayout`, which does the sizing.
 */
#pragma once

#include "platform/engine/layout/layout.h"

namespace tresk {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Gives its object the size that its text, image or layout group asks for.
class ContentSizeFitter : public LayoutBehaviour, public ILayoutSelfController {
 public:
  explicit ContentSizeFitter(FitMode horizontal = FitMode::Unconstrained,
                             FitMode vertical = FitMode::Unconstrained)
      : fit_{horizontal, vertical} {}

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode) { Change(fit_[0], mode); }
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode) { Change(fit_[1], mode); }

  void SetLayout(int axis) override;
  void CopyTo(Node copy) const override;

 private:
  // Indexed by axis, 0 for the width and 1 for the height, the same number that `SetLayout` is
  // given.
  FitMode fit_[2];
};

// `FitInParent` gives the largest size that stays within the parent, `EnvelopeParent` the smallest
// that covers it.
enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps its object's width at `ratio` times its height.
class AspectRatioFitter : public LayoutBehaviour, public ILayoutSelfController {
 public:
  explicit AspectRatioFitter(AspectMode mode = AspectMode::FitInParent, float ratio = 1)
      : mode_(mode), ratio_(ratio) {}

  void SetMode(AspectMode mode) { Change(mode_, mode); }
  float Ratio() const { return ratio_; }
  void SetRatio(float ratio) { Change(ratio_, ratio); }

  void SetLayout(int axis) override;
  void CopyTo(Node copy) const override;

 private:
  AspectMode mode_;
  // Width divided by height; at zero or below, the fitter leaves the size alone.
  float ratio_;
};

}  // namespace tresk
