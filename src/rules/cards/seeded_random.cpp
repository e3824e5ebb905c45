/*
 * Spreads a seed over a table of 55 entries, then draws by subtracting one entry from another and
 * storing the result back. Each draw therefore changes later ones, and the order of calls matters.
 */
#include "rules/cards/seeded_random.h"

#include <cstdlib>
#include <limits>

#include "rules/out_of_range.h"

namespace tresk::rules {
namespace {

constexpr int32_t kModulus = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeedBase = 161803398;
constexpr int kEntries = 55;

// Goes through unsigned arithmetic because signed overflow is undefined.
int32_t WrappingSubtract(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Lift(int32_t value) { return value < 0 ? value + kModulus : value; }

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  // The absolute value of the smallest int32_t does not fit the type, so it is replaced here.
  const int32_t magnitude = seed == std::numeric_limits<int32_t>::min() ? kModulus : std::abs(seed);
  int32_t previous = kSeedBase - magnitude;
  int32_t current = 1;
  table_[kEntries] = previous;
  for (int i = 1; i < kEntries; ++i) {
    // 21 and 55 share no factor, so the slots 21, 42, 8 and so on visit 1 to 54 once each.
    const int slot = 21 * i % kEntries;
    table_[slot] = current;
    current = Lift(WrappingSubtract(previous, current));
    previous = table_[slot];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= kEntries; ++i) {
      table_[i] = Lift(WrappingSubtract(table_[i], table_[1 + (i + 30) % kEntries]));
    }
  }
}

int SeededRandom::Next(int bound) {
  if (bound < 0) ThrowOutOfRange("bound", bound, "must not be negative");
  return static_cast<int>(Sample() * (1.0 / kModulus) * bound);
}

int32_t SeededRandom::Sample() {
  a_ = a_ % kEntries + 1;
  b_ = b_ % kEntries + 1;
  const int32_t difference = WrappingSubtract(table_[a_], table_[b_]);
  // Stepping kModulus down by one keeps the fraction in Next below 1.
  return table_[a_] = difference == kModulus ? kModulus - 1 : Lift(difference);
}

}  // namespace tresk::rules
