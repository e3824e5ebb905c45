/*
 * Keeps keyframes sorted by time and blends between the two around the requested time with a cubic
 * Hermite curve, which follows their values and tangents.
 */
#include "platform/engine/animation/animation_curve.h"

#include <algorithm>

namespace tresk {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime,
                                      float endValue) {
  // Avoids dividing by a zero length; the curve is then `startValue` everywhere.
  if (startTime == endTime) return {Keyframe{startTime, startValue}};
  const float slope = (endValue - startValue) / (endTime - startTime);
  return {{startTime, startValue, 0, slope}, {endTime, endValue, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime,
                                         float endValue) {
  return {{startTime, startValue}, {endTime, endValue}};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // The first key strictly later than `time`. The one before it is at or before `time`, so `span`
  // below is never zero, even when keys share a time.
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;

  const Keyframe& from = *(next - 1);
  const float span = next->time - from.time;
  const float t = (time - from.time) / span;
  const float u = 1 - t;
  // With flat tangents only the first term counts: halfway from 0 to 1, it is 0.25 * (3 - 1) =
  // 0.5. With both tangents equal to the slope, the sum is a straight line.
  return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
         span * t * u * (from.outTangent * u - next->inTangent * t);
}

void AnimationCurve::AddKey(Keyframe key) {
  // A key goes after those of the same time, so the latest added one gives the value from that
  // time on.
  keys_.insert(std::ranges::upper_bound(keys_, key.time, {}, &Keyframe::time), key);
}

}  // namespace tresk
