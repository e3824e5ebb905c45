#pragma once

#include <cmath>

#include "platform/base/numbers.h"
#include "platform/engine/math/vector.h"

namespace tresk::ui {

enum class MidpointRounding { ToEven, AwayFromZero };

struct MathExtensions {
  /// The nearest multiple of `closestN`.
  static double RoundToClosest(double n, int closestN,
                               MidpointRounding mode = MidpointRounding::ToEven) {
    const double steps = n / closestN;
    return (mode == MidpointRounding::ToEven ? Round(steps) : std::round(steps)) * closestN;
  }
};

struct Math {
  /// For numbers and colours; it stays between the new ends.
  template <class T>
  static T Remap(float value, float oldMin, float oldMax, const T& newMin, const T& newMax) {
    return Lerp(newMin, newMax, InverseLerp(oldMin, oldMax, value));
  }
  /// In place.
  static float Clamp01(float& value) { return value = tresk::Clamp01(value); }
  static Vector3 Mul(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct EnumExtensions {
  template <class Enum, std::same_as<Enum>... Others>
  static constexpr bool IsAnyOf(Enum value, Others... others) {
    return ((value == others) || ...);
  }
};

struct Extension {
  /// Whether one of the social profiles is on that network.
  static bool Contains(const auto& SNs, auto network) {
    return SNs.Any([&](const auto& profile) { return profile.network == network; });
  }
};

struct AddRangeToIList {
  static void AddRange(auto& list, const auto& range) {
    for (const auto& item : range) list.Add(item);
  }
};

struct IndexOfPredicate {
  /// For any sequence; -1 when nothing matches.
  static int IndexOf(const auto& list, const auto& predicate) {
    int index = 0;
    for (const auto& item : list) {
      if (predicate(item)) return index;
      ++index;
    }
    return -1;
  }
};

/// Packs values of 0 to 1 into the 24 bits that a float holds exactly, the first lowest.
struct UIEffectPacker {
  static float ToFloat(float x, float y, float z, float w) { return Pack({w, z, y, x}); }
  static float ToFloat(const std::array<float, 4>& factor) {
    return ToFloat(factor[0], factor[1], factor[2], factor[3]);
  }
  static float ToFloat(float x, float y, float z) { return Pack({z, y, x}); }
  static float ToFloat(float x, float y) { return Pack({y, x}); }

 private:
  static float Pack(std::initializer_list<float> highestFirst) {
    const auto steps = static_cast<float>(1 << (24 / highestFirst.size()));
    float packed = 0;
    for (const float value : highestFirst) {
      packed = packed * steps + std::floor(tresk::Clamp01(value) * (steps - 1));
    }
    return packed;
  }
};

}  // namespace tresk::ui
