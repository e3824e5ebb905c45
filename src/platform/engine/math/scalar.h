#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tresk {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

/// Blends numbers, vectors or colours, going past the ends when `t` leaves [0, 1].
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Where `value` lies between the two ends, in [0, 1]; 0 when the ends are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

/// Wraps into [0, length], also from below zero.
inline float Repeat(float value, float length) {
  return std::clamp(value - std::floor(value / length) * length, 0.f, length);
}

inline float PingPong(float value, float length) {
  return length - std::abs(Repeat(value, length * 2) - length);
}

/// The shortest turn between two angles, in degrees.
inline float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

inline bool Approximately(float a, float b) {
  return std::abs(b - a) < 1e-6f * std::max({std::abs(a), std::abs(b), 1.f});
}

/// One step of a critically damped spring that reaches `target` in about `smoothTime`.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
  const float omega = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-omega * deltaTime);
  const float change = current - target;
  const float pull = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * pull) * decay;
  const float result = target + (change + pull) * decay;
  if ((target > current) != (result > target)) return result;
  velocity = 0;
  return target;
}

}  // namespace tresk
