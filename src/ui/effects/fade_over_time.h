#pragma once

#include "foundation/values/condition.h"
#include "platform/base/event.h"
#include "platform/engine/canvas/canvas_group.h"

namespace tresk::ui {

/// Fades a canvas group in and out on request, after a delay. Disabled, it is transparent.
class FadeOverTime : public Component {
 public:
  float fadeInTime = 0;
  float fadeOutTime = 0;
  /// When set, nothing fades, in or out, unless it holds.
  Ref<ICondition> condition;
  /// That of its own object when unset.
  Handle<CanvasGroup> canvasGroup;
  /// When a fade has reached its end.
  Event<> onFadeIn;
  Event<> onFadeOut;

  /// Both do nothing while the object is inactive, or when the group is there already.
  void FadeIn(float timeout = 0) { FadeTo(1, timeout); }
  void FadeOut(float timeout = 0) { FadeTo(0, timeout); }
  /// For an inactive object, at its next enabling.
  void ScheduleFadeIn(float timeout);
  void SetAlpha(float value) { Group().alpha = value; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasGroup& Group();
  void FadeTo(float alpha, float timeout);
  Routine Fade(float alpha, float timeout);

  Optional<float> fadeInOnEnableTimeout_;
};

}  // namespace tresk::ui
