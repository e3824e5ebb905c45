#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk::ui {

/// Scrolls so that something in the content comes to a place in the view. Axis 1 is vertical, and
/// `centerToNormalizedPosition` counts from the left or the bottom.
struct ScrollRectExtensions {
  /// The upright box around `source`, in the space of `target`.
  static Rect TransformBoundsTo(const Node& source, const Node& target);
  static float GetDestinationNormalizedPosition(const ScrollRect& scrollRect, const Node& target,
                                                int axis, float centerToNormalizedPosition = 0.5f);
  static void CenterTo(ScrollRect& scrollRect, const Node& target, int axis,
                       float centerToNormalizedPosition = 0.5f);

  /// These move a vertical view, as routines of `runner`, and end just short of the place.
  static Promise<> CenterToAnimatedTime(ScrollRect& scrollRect, const Node& target, int axis,
                                        float time, Handle<Component> runner,
                                        float centerToNormalizedPosition = 0.5f,
                                        AnimationCurve ac = AnimationCurve::Linear());
  static Promise<> CenterToAnimatedSpeed(ScrollRect& scrollRect, const Node& target, int axis,
                                         float speed, Handle<Component> runner,
                                         float centerToNormalizedPosition = 0.5f,
                                         AnimationCurve ac = AnimationCurve::Linear());
  static Routine TimeLerpToNormalizedPosition(Handle<ScrollRect> scrollRect,
                                              float startNormalizedPosition,
                                              float normalizedPosition, float time,
                                              AnimationCurve ac);
  static Routine SpeedLerpToNormalizedPosition(Handle<ScrollRect> scrollRect,
                                               float targetNormalizedPosition, float speed,
                                               AnimationCurve ac);
};

}  // namespace tresk::ui
