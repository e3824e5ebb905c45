/*
 * Turns a share of time into a share of the way. One table holds the `In` curves, and the `Out`
 * and `InOut` forms are computed from them.
 */
#include "platform/engine/animation/ease.h"

#include <array>
#include <cmath>

#include "platform/engine/math/scalar.h"

namespace tresk {
namespace {

// Four parabolas, run backwards. At `t` = 0 the position is 2.75, which is 0.125 from the last
// apex, and 1/64 - 0.125² gives 0.
float Bounce(float t) {
  const auto arc = [u = 1 - t](float apex, float height) {
    const float fromApex = 2.75f * u - apex;
    return 1 - (fromApex * fromApex + 1 - height);
  };
  const float position = 2.75f * (1 - t);
  if (position < 1) return arc(0, 1);
  if (position < 2) return arc(1.5f, 1.f / 4);
  if (position < 2.5f) return arc(2.25f, 1.f / 16);
  return arc(2.625f, 1.f / 64);
}

// The `In` form of each family, in the order of the enumeration. The other two forms mirror it.
constexpr std::array<float (*)(float), 10> kFamilies{
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    Bounce,
};

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t >= 1) return 1;
  // `Step` and `Linear` must leave before the table lookup, for which their indices are out of
  // range.
  if (t <= 0 || ease == Ease::Step) return 0;
  if (ease == Ease::Linear) return t;

  // `OutCubic` has index 7: family 2, form 1. At `t` = 0.5 it gives 1 - 0.5³ = 0.875.
  const auto index = static_cast<std::size_t>(ease) - static_cast<std::size_t>(Ease::InSine);
  const auto in = kFamilies[index / 3];
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace tresk
