#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/errors.h"

// What OrderedMap and OrderedSet are made of.
namespace tresk::detail {

[[noreturn]] void ThrowKeyNotFound(std::string_view key);
[[noreturn]] void ThrowDuplicateKey(std::string_view key);

/// Finds positions in a sequence by the hashes of its keys.
class HashIndex {
 public:
  static constexpr int kNone = -1;

  /// The positions with a hash are `First(hash)`, then `Next` of each, until kNone.
  int First(std::size_t hash) const;
  int Next(int position) const;
  void Append(std::size_t hash);
  void Erase(int position);

 private:
  struct Link {
    std::size_t hash;
    int previous;  // in the same bucket
  };

  int Follow(int position, std::size_t hash) const;
  void Chain(int position);
  void Rebuild();

  std::vector<Link> links_;
  std::vector<int> buckets_;  // empty while one chain is quick enough
};

/// Text keys are looked up without making a string.
template <class K>
using KeyView = std::conditional_t<std::same_as<K, std::string>, std::string_view, const K&>;

/// A key without a std::hash needs only `==`, and is then found by a linear search.
template <class K>
std::size_t HashKey(const K& key) {
  if constexpr (requires { std::hash<K>{}(key); }) return std::hash<K>{}(key);
  return 0;
}

template <class K>
std::string DescribeKey(const K& key) {
  if constexpr (std::convertible_to<const K&, std::string_view>) return std::string(key);
  if constexpr (std::integral<K> || std::is_enum_v<K>) {
    return std::to_string(static_cast<std::int64_t>(key));
  }
  return {};
}

/// Entries in the order of their insertion. `Entry` is the key, or a pair that begins with it.
template <class K, class Entry>
class OrderedTable {
 public:
  /// Throws InvalidOperationError when it is used after an entry was added or removed.
  template <class Table, class Item>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Item>;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(Table* table, int position)
        : table_(table), position_(position), version_(table->version_) {}

    Item& operator*() const {
      Check();
      return table_->entries_[position_];
    }
    Item* operator->() const { return &**this; }
    Iterator& operator++() {
      Check();
      ++position_;
      return *this;
    }
    Iterator operator++(int) {
      const Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    void Check() const {
      if (version_ != table_->version_ || position_ >= table_->Count())
        ThrowChangedDuringIteration();
    }

    Table* table_ = nullptr;
    int position_ = 0;
    std::uint32_t version_ = 0;
  };
  using ConstIterator = Iterator<const OrderedTable, const Entry>;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  bool Contains(KeyView<K> key) const { return PositionOf(key) != HashIndex::kNone; }

  /// Returns whether the key was there. Later entries move up, which takes linear time.
  bool Remove(KeyView<K> key) {
    const int position = PositionOf(key);
    if (position == HashIndex::kNone) return false;
    // The entry dies last, so that its destructor meets a consistent table.
    [[maybe_unused]] const Entry removed = std::move(entries_[position]);
    entries_.erase(entries_.begin() + position);
    index_.Erase(position);
    ++version_;
    return true;
  }

  void Clear() {
    const auto removed = std::exchange(entries_, {});
    index_ = {};
    ++version_;
  }

  /// The entry at a position in the order of insertion.
  const Entry& ElementAt(int position) const {
    if (position < 0 || position >= Count()) ThrowBadIndex(position, entries_.size());
    return entries_[position];
  }

  ConstIterator begin() const { return {this, 0}; }
  ConstIterator end() const { return {this, Count()}; }

 protected:
  int PositionOf(KeyView<K> key) const {
    int position = index_.First(HashKey(key));
    while (position != HashIndex::kNone && !(KeyOf(entries_[position]) == key)) {
      position = index_.Next(position);
    }
    return position;
  }

  Entry& Append(Entry entry) {
    const KeyView<K> key = KeyOf(entries_.emplace_back(std::move(entry)));
    index_.Append(HashKey(key));
    ++version_;
    return entries_.back();
  }

  std::vector<Entry> entries_;

 private:
  static const K& KeyOf(const Entry& entry) {
    if constexpr (std::same_as<K, Entry>) {
      return entry;
    } else {
      return entry.first;
    }
  }

  HashIndex index_;
  std::uint32_t version_ = 0;
};

}  // namespace tresk::detail
