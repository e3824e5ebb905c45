#pragma once

#include <iterator>
#include <utility>

#include "platform/base/random.h"

namespace tresk::rules::ListExtension {

/// Shuffles in place. The order of the draws is part of what a seed means.
template <class Range, class Generator>
void Shuffle(Range& list, Generator& random) {
  const auto first = std::begin(list);
  for (auto left = static_cast<int>(std::end(list) - first); left > 1; --left) {
    std::swap(first[random.Next(left)], first[left - 1]);
  }
}

/// Shuffles with the calling thread's own generator, so it is safe on a worker.
template <class Range>
void Shuffle(Range& list) {
  auto& globalRandom = Random::Shared();
  Shuffle(list, globalRandom);
}

}  // namespace tresk::rules::ListExtension
