#pragma once

#include <initializer_list>
#include <utility>

#include "platform/base/list.h"
#include "platform/base/ordered_table.h"

namespace tresk {

/// A hash map that keeps the order of insertion: `for (auto& [key, value] : map)`. Adding or
/// removing a key ends the life of references to values, and makes a running loop throw. `Count`,
/// `IsEmpty`, `Contains`, `Remove` and `Clear` come from the base.
template <class K, class V>
class OrderedMap : public detail::OrderedTable<K, std::pair<K, V>> {
  using Base = detail::OrderedTable<K, std::pair<K, V>>;
  using Key = detail::KeyView<K>;
  using Iterator = typename Base::template Iterator<Base, std::pair<K, V>>;

 public:
  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  /// The value, or null.
  V* Find(Key key) {
    const int position = this->PositionOf(key);
    return position < 0 ? nullptr : &this->entries_[position].second;
  }
  const V* Find(Key key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  /// The value; throws KeyNotFoundError.
  V& At(Key key) {
    if (V* value = Find(key)) return *value;
    detail::ThrowKeyNotFound(detail::DescribeKey(key));
  }
  const V& At(Key key) const { return const_cast<OrderedMap*>(this)->At(key); }

  V GetOr(Key key, V fallback = V()) const {
    if (const V* value = Find(key)) return *value;
    return fallback;
  }

  /// The value, added as a default one when the key is new.
  V& operator[](Key key) {
    if (V* value = Find(key)) return *value;
    return this->Append({K(key), V()}).second;
  }

  // The value comes by reference and moves in only after the key is copied, so that a key that is
  // a view into the value itself, `Set(club.id, std::move(club))`, is still whole when it is read.

  /// Adds or replaces; a replaced key keeps its place.
  template <class U = V>
  V& Set(Key key, U&& value) {
    if (V* existing = Find(key)) return *existing = std::forward<U>(value);
    return this->Append({K(key), V(std::forward<U>(value))}).second;
  }

  /// Throws ArgumentError when the key is already there.
  template <class U = V>
  V& Add(Key key, U&& value) {
    if (this->Contains(key)) detail::ThrowDuplicateKey(detail::DescribeKey(key));
    return this->Append({K(key), V(std::forward<U>(value))}).second;
  }

  /// Returns whether the key was new.
  template <class U = V>
  bool TryAdd(Key key, U&& value) {
    if (this->Contains(key)) return false;
    this->Append({K(key), V(std::forward<U>(value))});
    return true;
  }

  /// Copies, so a loop over them may change the map.
  List<K> Keys() const {
    List<K> keys;
    for (const auto& entry : this->entries_) keys.Add(entry.first);
    return keys;
  }
  List<V> Values() const {
    List<V> values;
    for (const auto& entry : this->entries_) values.Add(entry.second);
    return values;
  }

  using Base::begin;
  using Base::end;
  Iterator begin() { return {this, 0}; }
  Iterator end() { return {this, this->Count()}; }

  /// The same keys with the same values, in any order.
  bool operator==(const OrderedMap& other) const {
    for (const auto& [key, value] : this->entries_) {
      const V* counterpart = other.Find(key);
      if (!counterpart || !(*counterpart == value)) return false;
    }
    return this->Count() == other.Count();
  }
};

}  // namespace tresk
