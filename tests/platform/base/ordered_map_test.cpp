#include "platform/base/ordered_map.h"

#include <gtest/gtest.h>

#include "platform/base/ordered_set.h"

namespace tresk {
namespace {

TEST(OrderedMap, KeepsTheOrderOfInsertionAsItGrowsAndShrinks) {
  OrderedMap<int, int> map;
  List<int> keys;
  for (int i = 0; i < 200; ++i) {
    keys.Add(i * 37 % 211);
    map.Add(keys.Last(), i);
  }
  map.Set(keys[3], -1);
  while (!keys.IsEmpty()) {
    ASSERT_EQ(map.Keys(), keys);
    ASSERT_TRUE(keys.All([&](int key) { return map.Contains(key); }));
    const int removed = keys.RemoveAt(keys.Count() / 2);
    ASSERT_TRUE(map.Remove(removed));
    ASSERT_FALSE(map.Find(removed));
  }
}

TEST(OrderedMap, ThrowsOnMisuse) {
  OrderedMap<std::string, int> map = {{"a", 1}, {"b", 2}};
  EXPECT_THROW(map.At("c"), KeyNotFoundError);
  EXPECT_THROW(map.Add("a", 3), ArgumentError);
  EXPECT_THROW(for (auto& entry : map) map.Set("c", entry.second), InvalidOperationError);
}

TEST(OrderedSet, HoldsKeysThatHaveNoHash) {
  OrderedSet<List<int>> set;
  for (int i = 0; i < 40; ++i) EXPECT_EQ(set.Add({i % 20}), i < 20);
  EXPECT_EQ(set.ToList().Last(), List<int>{19});
}

}  // namespace
}  // namespace tresk
