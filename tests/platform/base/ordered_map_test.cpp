/*
 * Checks that the map and the set keep insertion order through growth and removal, report misuse,
 * and cope with keys that alias the moved value or have no hash.
 */
#include "platform/base/ordered_map.h"

#include <gtest/gtest.h>

#include "platform/base/ordered_set.h"

namespace tresk {
namespace {

TEST(OrderedMap, KeepsTheOrderOfInsertionAsItGrowsAndShrinks) {
  OrderedMap<int, int> map;
  List<int> keys;
  for (int i = 0; i < 200; ++i) {
    // As 211 is prime, the 200 keys are distinct, and they come unsorted: 0, 37, 74, 111, 148,
    // 185, 11.
    keys.Add(i * 37 % 211);
    map.Add(keys.Last(), i);
  }
  // Replacing a value must not move its key to the end.
  map.Set(keys[3], -1);
  while (!keys.IsEmpty()) {
    ASSERT_EQ(map.Keys(), keys);
    ASSERT_TRUE(keys.All([&](int key) { return map.Contains(key); }));
    // Removing from the middle shifts later entries, so every remaining key is looked up again in
    // each round.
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

// A key that is a view into the value that moves in, as `Set(club.id, std::move(club))`: short
// texts live inside the value, and would be read after it was emptied.
TEST(OrderedMap, AKeyThatIsAViewIntoTheMovedValueIsCopiedFirst) {
  struct Record {
    std::string id;
    std::string name;
  };
  OrderedMap<std::string, Record> map;
  // One id is short enough to live inside the string object, the other needs the heap, so a move
  // treats them differently.
  for (const std::string id : {"c7", "a-much-longer-identifier-than-any-short-text"}) {
    Record set{id, "set"};
    map.Set(set.id, std::move(set));
    Record added{id + "+", "added"};
    map.Add(added.id, std::move(added));
    Record tried{id + "?", "tried"};
    EXPECT_TRUE(map.TryAdd(tried.id, std::move(tried)));
    ASSERT_TRUE(map.Find(id)) << id;
    EXPECT_EQ(map.At(id).name, "set");
    EXPECT_EQ(map.At(id + "+").name, "added");
    EXPECT_EQ(map.At(id + "?").name, "tried");
    Record again{id, "again"};
    map.Set(again.id, std::move(again));
    EXPECT_EQ(map.At(id).name, "again");
  }
  // Two ids with three keys each; the last Set replaced an entry.
  EXPECT_EQ(map.Count(), 6);
}

TEST(OrderedSet, HoldsKeysThatHaveNoHash) {
  OrderedSet<List<int>> set;
  // From 20 on the keys repeat, and adding them reports false.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(set.Add({i % 20}), i < 20);
  EXPECT_EQ(set.ToList().Last(), List<int>{19});
}

}  // namespace
}  // namespace tresk
