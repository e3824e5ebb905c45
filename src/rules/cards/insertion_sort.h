#pragma once

#include <iterator>
#include <utility>

namespace tresk::rules {

/// A stable sort for a handful of elements. It allocates nothing, and stays inside the range even
/// when `before` is no strict weak order.
template <class Range, class Before>
void InsertionSort(Range& range, Before before) {
  const auto first = std::begin(range);
  for (auto next = first; next != std::end(range); ++next) {
    auto element = std::move(*next);
    auto hole = next;
    for (; hole != first && before(element, *(hole - 1)); --hole) *hole = std::move(*(hole - 1));
    *hole = std::move(element);
  }
}

}  // namespace tresk::rules
