#pragma once

#include "platform/engine/layout/fitters.h"

namespace tresk::ui {

/// The sizes that are an offset plus a whole number of steps.
struct StepHelper {
  enum class StepPolicy { SMALLER, GREATER };

  /// Never below the offset. Without a step, every size above that is valid.
  float GetValidSize(int axis, float target, StepPolicy stepPolicy) const {
    const float over = std::max(target - offset[axis], 0.f);
    if (stepSize[axis] <= 0) return offset[axis] + over;
    const float below = offset[axis] + over - std::fmod(over, stepSize[axis]);
    return stepPolicy == StepPolicy::GREATER && target > below ? below + stepSize[axis] : below;
  }
  bool operator==(const StepHelper&) const = default;

  Vector2 offset;
  Vector2 stepSize;
};

/// A size fitter that grows in steps, as a tiled background needs.
class StepContentSizeFitter : public ContentSizeFitter {
 public:
  using ContentSizeFitter::ContentSizeFitter;

  const StepHelper& Step() const { return step_; }
  void SetStep(const StepHelper& step) { Change(step_, step); }

  void SetLayout(int axis) override {
    const FitMode mode = axis == 0 ? HorizontalFit() : VerticalFit();
    if (mode == FitMode::Unconstrained) return;
    const LayoutSizes wanted = Layout::Sizes(GetNode(), axis);
    Vector2 size = GetNode().Size();
    size[axis] = step_.GetValidSize(axis, mode == FitMode::MinSize ? wanted.min : wanted.preferred,
                                    StepHelper::StepPolicy::GREATER);
    GetNode().SetSize(size);
  }

 private:
  StepHelper step_;
};

}  // namespace tresk::ui
