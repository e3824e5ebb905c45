#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/controls/slider.h"

namespace tresk::ui {

/// Moves a slider's value from a start to an end along a curve. While its object is inactive it
/// keeps the latest request, and plays it when enabled if its end is above 0.
class SliderValueAnimator : public Component {
 public:
  /// What a request does about an animation that is running: plays beside it, stops it, or waits.
  enum class ConcurrencyPolicy { IGNORE, STOP, QUEUE };

  Handle<Slider> slider;
  AnimationCurve curve = AnimationCurve::Linear();
  Event<Slider&> onAnimationComplete;
  float animationDuration = 2;

  /// `onAnimationEnd` runs only if the animation reaches its end.
  void AnimateSlider(float start, float end, Action<> onAnimationEnd = {},
                     ConcurrencyPolicy concurrencyPolicy = ConcurrencyPolicy::IGNORE);
  /// Also fulfilled when the request is replaced, dropped or stopped.
  Promise<> AnimateSliderAsync(float start, float end,
                               ConcurrencyPolicy concurrencyPolicy = ConcurrencyPolicy::IGNORE);

  void OnEnable() override;

 private:
  struct Request {
    float start;
    float end;
    Action<> onAnimationEnd;
    ConcurrencyPolicy policy;
    PromiseResolutionSource<> over;
  };

  void Submit(const Request& request);
  void StartAnimation(const Request& request);
  Routine StartWhenIdle(Request request);
  Routine UpdateProgressAnimation(Request request);

  Optional<Request> kept_;
  RoutineHandle running_;
};

}  // namespace tresk::ui
