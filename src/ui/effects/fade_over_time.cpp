/*
 * Fades a canvas group with a routine that waits, steps the alpha once a frame and then raises an
 * event. A new fade stops the one before it, so two never write the alpha at once.
 */
#include "ui/effects/fade_over_time.h"

#include "platform/base/clock.h"

namespace tresk::ui {

void FadeOverTime::ScheduleFadeIn(float timeout) {
  if (GetNode().ActiveInHierarchy()) return FadeIn(timeout);
  fadeInOnEnableTimeout_ = timeout;
}

void FadeOverTime::OnEnable() {
  // Cleared as it is read, so one request gives one fade.
  if (fadeInOnEnableTimeout_) FadeIn(*std::exchange(fadeInOnEnableTimeout_, {}));
}

void FadeOverTime::OnDisable() {
  StopAllRoutines();
  SetAlpha(0);
}

CanvasGroup& FadeOverTime::Group() {
  if (!canvasGroup) canvasGroup = GetNode().GetOrAdd<CanvasGroup>();
  return *canvasGroup;
}

void FadeOverTime::FadeTo(float alpha, float timeout) {
  if (!GetNode().ActiveInHierarchy() || Clamp01(Group().alpha) == alpha) return;
  if (condition && !condition->Evaluate()) return;
  StopAllRoutines();
  StartRoutine(Fade(alpha, timeout));
}

Routine FadeOverTime::Fade(float alpha, float timeout) {
  const float from = Group().alpha;
  const float seconds = alpha > 0 ? fadeInTime : fadeOutTime;
  if (timeout > 0) co_await Delay(timeout);
  // A time of zero skips the loop, and with it the division. From 0.4 to 1 in 0.5 s, the alpha is
  // 0.7 after 0.25 s.
  for (float time = 0; time < seconds; time += Clock::DeltaTime()) {
    SetAlpha(Lerp(from, alpha, time / seconds));
    co_await NextFrame();
  }
  SetAlpha(alpha);
  (alpha > 0 ? onFadeIn : onFadeOut).Raise();
}

}  // namespace tresk::ui
