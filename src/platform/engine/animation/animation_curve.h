#pragma once

#include <initializer_list>
#include <vector>

namespace tresk {

/// A point of a curve, with the slopes at which the curve arrives there and leaves.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A smooth function of time through a few keys. Outside them it holds the nearest key's value;
/// without keys it is 0. `AnimationCurve{{0, 0}, {0.5, 1}, {1, 0}}` is a hill, flat at each key.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  static AnimationCurve Linear(float startTime = 0, float startValue = 0, float endTime = 1,
                               float endValue = 1);
  static AnimationCurve EaseInOut(float startTime = 0, float startValue = 0, float endTime = 1,
                                  float endValue = 1);

  float Evaluate(float time) const;

  /// In order of time.
  const std::vector<Keyframe>& Keys() const { return keys_; }
  void AddKey(Keyframe key);
  /// The time of the last key.
  float Duration() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace tresk
