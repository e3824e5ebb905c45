#pragma once

#include <initializer_list>
#include <utility>

#include "platform/base/list.h"
#include "platform/base/ordered_table.h"

namespace tresk {

/// A hash set that keeps the order of insertion. Adding or removing makes a running loop throw.
/// `Count`, `IsEmpty`, `Contains`, `Remove` and `Clear` come from the base.
template <class T>
class OrderedSet : public detail::OrderedTable<T, T> {
 public:
  using value_type = T;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<T> items) { AddRange(items); }
  explicit OrderedSet(const List<T>& items) { AddRange(items); }

  /// Returns whether the item was new.
  bool Add(T item) {
    if (this->Contains(item)) return false;
    this->Append(std::move(item));
    return true;
  }

  template <class Range>
  void AddRange(const Range& items) {
    for (const auto& item : items) Add(item);
  }

  List<T> ToList() const { return this->entries_; }

  /// The same items, in any order.
  bool operator==(const OrderedSet& other) const {
    for (const T& item : this->entries_) {
      if (!other.Contains(item)) return false;
    }
    return this->Count() == other.Count();
  }
};

}  // namespace tresk
