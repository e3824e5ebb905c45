#pragma once

#include <cstdint>

namespace tresk {

/// How a movement is paced: `In` starts gently, `Out` ends gently. `Back` and `Elastic` overshoot.
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  /// Holds the start value, and jumps at the very end.
  Step,
};

/// The share of the way covered at time `t`: exactly 0 up to `t` = 0, exactly 1 from `t` = 1.
float Evaluate(Ease ease, float t);

}  // namespace tresk
