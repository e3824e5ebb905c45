/*
 * Sorts positions instead of elements through a type-erased comparison, so keys 5, 3, 5 give 1, 0,
 * 2.
 */
#include "platform/base/list.h"

#include <numeric>

namespace tresk::detail {

std::vector<int> StableOrder(int count, bool (*less)(const void*, int, int), const void* context) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(context, a, b); });
  return order;
}

}  // namespace tresk::detail
