#pragma once

#include <array>
#include <cstdint>

namespace tresk::rules {

/// The subtractive generator that deals the cards. Every device of a match must draw the same
/// numbers from the same seed, so not one step of it may change.
class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed);

  /// A number from 0 to `bound` - 1; 0 when `bound` is 0.
  int Next(int bound);

 private:
  int32_t Sample();

  std::array<int32_t, 56> table_{};  // entry 0 is unused
  int a_ = 0;
  int b_ = 21;
};

}  // namespace tresk::rules
