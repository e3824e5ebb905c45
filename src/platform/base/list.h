#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/base/optional.h"

namespace tresk {

namespace detail {

/// The indexes below `count` in sorted order: one sort, compiled once, for every list and key.
std::vector<int> StableOrder(int count, bool (*less)(const void*, int, int), const void* context);

template <class Less>
std::vector<int> StableOrder(int count, const Less& less) {
  const auto call = [](const void* context, int a, int b) -> bool {
    return (*static_cast<const Less*>(context))(a, b);
  };
  return StableOrder(count, call, &less);
}

}  // namespace detail

/// The list of game code: a value, like `std::vector`, but a bad index throws, and so does going on
/// with an iteration after the list has changed. Queries take a lambda or a pointer to a member
/// (`prizes.Sum(&Prize::amount)`) and return new lists. Every sort is stable.
template <class T>
class List {
  template <class Owner, class Reference>
  class Iterator;
  template <class F>
  using Projected = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;

 public:
  using value_type = T;
  using reference = typename std::vector<T>::reference;
  using const_reference = typename std::vector<T>::const_reference;
  using iterator = Iterator<List, reference>;
  using const_iterator = Iterator<const List, const_reference>;

  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}
  List(std::vector<T> items) : items_(std::move(items)) {}
  template <std::input_iterator It>
  List(It first, It last) : items_(first, last) {}
  List(const List& other) : items_(other.items_) {}
  List(List&& other) noexcept : items_(std::move(other.Changed())) {}
  List& operator=(List other) noexcept {
    Changed().swap(other.items_);
    return *this;
  }

  /// The elements of any container.
  template <class Range>
  static List From(const Range& range) {
    List list;
    for (const auto& item : range) list.items_.push_back(item);
    return list;
  }
  static List Repeat(const T& item, int count) {
    if (count < 0) detail::ThrowBadIndex(count, 0);
    return std::vector<T>(static_cast<size_t>(count), item);
  }

  // Reading.

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  bool HasIndex(long long index) const { return index >= 0 && index < Count(); }
  reference operator[](long long index) { return items_[Checked(index)]; }
  const_reference operator[](long long index) const { return items_[Checked(index)]; }
  reference First() { return NotEmpty(), items_.front(); }
  const_reference First() const { return NotEmpty(), items_.front(); }
  reference Last() { return NotEmpty(), items_.back(); }
  const_reference Last() const { return NotEmpty(), items_.back(); }
  /// Unchecked, for hot loops and for functions that take a span.
  const std::vector<T>& Items() const { return items_; }

  // Changing. What is removed is destroyed only once the list is whole again, since releasing a
  // Ref can run code that looks at the list.

  void Add(T item) { Changed().push_back(std::move(item)); }
  void AddRange(List more) {
    for (auto&& item : more.items_) Add(std::move(item));
  }
  void Insert(int index, T item) {
    if (index != Count()) Checked(index);
    Changed().insert(items_.begin() + index, std::move(item));
  }
  /// Removes the element and returns it.
  T RemoveAt(int index) {
    T removed = std::move(items_[Checked(index)]);
    Changed().erase(items_.begin() + index);
    return removed;
  }
  T RemoveFirst() { return NotEmpty(), RemoveAt(0); }
  T RemoveLast() { return NotEmpty(), RemoveAt(Count() - 1); }
  /// Removes the first equal element; false if there is none.
  template <class U = T>
  bool Remove(const U& item) {
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }
  void RemoveRange(int index, int count) {
    const List removed = GetRange(index, count);
    Changed().erase(items_.begin() + index, items_.begin() + index + count);
  }
  /// Returns how many were removed.
  template <class F>
  int RemoveAll(F matches) {
    std::vector<bool> doomed;
    for (const T& item : std::as_const(*this)) doomed.push_back(Holds(matches, item));
    if (std::find(doomed.begin(), doomed.end(), true) == doomed.end()) return 0;
    std::vector<T> before = std::exchange(Changed(), {});
    for (size_t i = 0; i < before.size(); ++i) {
      if (!doomed[i]) items_.push_back(std::move(before[i]));
    }
    return static_cast<int>(before.size()) - Count();
  }
  void Clear() { *this = List(); }
  void Reserve(int count) { items_.reserve(static_cast<size_t>(std::max(count, 0))); }
  void Reverse() { std::reverse(Changed().begin(), items_.end()); }
  template <class Less = std::less<>>
  void Sort(Less less = {}) {
    Rearrange(
        detail::StableOrder(Count(), [&](int a, int b) { return less((*this)[a], (*this)[b]); }));
  }
  /// Takes a `Random`.
  template <class Source>
  void Shuffle(Source& random) {
    Changed();
    for (int i = Count() - 1; i > 0; --i) {
      std::iter_swap(items_.begin() + i, items_.begin() + random.Next(i + 1));
    }
  }

  // Searching. An index of -1 means that there is none.

  template <class U = T>
  int IndexOf(const U& item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i] == item) return static_cast<int>(i);
    }
    return -1;
  }
  template <class U = T>
  bool Contains(const U& item) const {
    return IndexOf(item) >= 0;
  }
  template <class F>
  int FindIndex(F matches) const {
    for (int i = 0; i < Count(); ++i) {
      if (Holds(matches, (*this)[i])) return i;
    }
    return -1;
  }
  template <class F>
  int FindLastIndex(F matches) const {
    for (int i = Count() - 1; i >= 0; --i) {
      if (Holds(matches, (*this)[i])) return i;
    }
    return -1;
  }
  /// A copy of the first match, or absent.
  template <class F>
  Optional<T> Find(F matches) const {
    return At(FindIndex(matches));
  }
  template <class F>
  Optional<T> FindLast(F matches) const {
    return At(FindLastIndex(matches));
  }
  /// A copy of the element, or absent for a bad index.
  Optional<T> At(int index) const {
    return HasIndex(index) ? Optional<T>((*this)[index]) : Optional<T>();
  }
  /// The first match itself; throws `InvalidOperationError` if there is none.
  template <class F>
  reference First(F matches) {
    return items_[Found(FindIndex(matches))];
  }
  template <class F>
  const_reference First(F matches) const {
    return items_[Found(FindIndex(matches))];
  }
  /// For lists of `Ref` or `Handle`, where an empty one says "none" well enough.
  template <class F>
  T FirstOrDefault(F matches) const {
    return Find(matches).ValueOrDefault();
  }
  T FirstOrDefault() const { return At(0).ValueOrDefault(); }
  T LastOrDefault() const { return At(Count() - 1).ValueOrDefault(); }

  // Queries.

  template <class F>
  bool Any(F matches) const {
    return FindIndex(matches) >= 0;
  }
  template <class F>
  bool All(F matches) const {
    return !Any([&](const T& item) { return !Holds(matches, item); });
  }
  template <class F>
  int Count(F matches) const {
    return Sum([&](const T& item) { return Holds(matches, item) ? 1 : 0; });
  }
  template <class F>
  List Where(F matches) const {
    List found;
    for (const T& item : *this) {
      if (Holds(matches, item)) found.Add(item);
    }
    return found;
  }
  template <class F>
  auto Select(F project) const {
    List<Projected<F>> projected;
    projected.Reserve(Count());
    for (const T& item : *this) projected.Add(std::invoke(project, item));
    return projected;
  }
  /// Joins the lists that `project` gives for each element.
  template <class F>
  auto SelectMany(F project) const {
    Projected<F> joined;
    for (const T& item : *this) joined.AddRange(std::invoke(project, item));
    return joined;
  }
  template <class F = std::identity>
  auto Sum(F project = {}) const {
    Projected<F> sum{};
    for (const T& item : *this) sum = sum + std::invoke(project, item);
    return sum;
  }
  /// The least or greatest value; an empty list throws `InvalidOperationError`.
  template <class F = std::identity>
  auto Min(F project = {}) const {
    return Projected<F>(std::invoke(project, MinBy(project)));
  }
  template <class F = std::identity>
  auto Max(F project = {}) const {
    return Projected<F>(std::invoke(project, MaxBy(project)));
  }
  /// The first element with the least or greatest key.
  template <class F>
  T MinBy(F key) const {
    return NotEmpty(), *std::min_element(items_.begin(), items_.end(), Ascending(key));
  }
  template <class F>
  T MaxBy(F key) const {
    return NotEmpty(), *std::max_element(items_.begin(), items_.end(), Ascending(key));
  }
  /// For several keys, return a `std::tuple` of them.
  template <class F = std::identity>
  List OrderBy(F key = {}) const {
    return Ordered(key, false);
  }
  template <class F = std::identity>
  List OrderByDescending(F key = {}) const {
    return Ordered(key, true);
  }
  /// The first element of each key, in order.
  template <class F = std::identity>
  List Distinct(F key = {}) const {
    List<Projected<F>> seen;
    return Where([&](const T& item) {
      Projected<F> itemKey = std::invoke(key, item);
      if (seen.Contains(itemKey)) return false;
      seen.Add(std::move(itemKey));
      return true;
    });
  }
  List GetRange(int index, int count) const {
    if (index < 0 || index > Count()) detail::ThrowBadIndex(index, items_.size());
    if (count < 0 || count > Count() - index) {
      detail::ThrowBadIndex(static_cast<long long>(index) + count, items_.size());
    }
    return List(items_.begin() + index, items_.begin() + index + count);
  }
  /// Unlike `GetRange`, these two accept any count.
  List Take(int count) const { return GetRange(0, std::clamp(count, 0, Count())); }
  List Skip(int count) const {
    const int skipped = std::clamp(count, 0, Count());
    return GetRange(skipped, Count() - skipped);
  }
  List Concat(List more) const {
    List joined = *this;
    joined.AddRange(std::move(more));
    return joined;
  }
  List Reversed() const { return List(items_.rbegin(), items_.rend()); }

  bool operator==(const List& other) const { return items_ == other.items_; }

  // What range-for and the standard library expect.

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, Count()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, Count()}; }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  template <class Owner, class Reference>
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = Reference;
    using pointer = std::remove_reference_t<Reference>*;

    Iterator() = default;
    Iterator(Owner* list, difference_type index)
        : list_(list), index_(index), version_(list->version_) {}
    operator const_iterator() const
      requires(!std::is_const_v<Owner>)
    {
      return {list_, index_};
    }

    Reference operator*() const { return Verify(), (*list_)[index_]; }
    pointer operator->() const { return &**this; }
    Reference operator[](difference_type offset) const { return *(*this + offset); }

    Iterator& operator+=(difference_type offset) {
      Verify();
      index_ += offset;
      return *this;
    }
    Iterator& operator-=(difference_type offset) { return *this += -offset; }
    Iterator& operator++() { return *this += 1; }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator++(int) { return std::exchange(*this, *this + 1); }
    Iterator operator--(int) { return std::exchange(*this, *this - 1); }
    friend Iterator operator+(Iterator it, difference_type offset) { return it += offset; }
    friend Iterator operator+(difference_type offset, Iterator it) { return it += offset; }
    friend Iterator operator-(Iterator it, difference_type offset) { return it -= offset; }
    difference_type operator-(const Iterator& other) const { return index_ - other.index_; }
    bool operator==(const Iterator& other) const { return index_ == other.index_; }
    std::strong_ordering operator<=>(const Iterator& other) const {
      return index_ <=> other.index_;
    }

   private:
    void Verify() const {
      if (version_ != list_->version_) detail::ThrowChangedDuringIteration();
    }

    Owner* list_ = nullptr;
    difference_type index_ = 0;
    unsigned version_ = 0;
  };

  template <class F>
  static bool Holds(F& matches, const T& item) {
    return static_cast<bool>(std::invoke(matches, item));
  }
  template <class F>
  static auto Ascending(F& key) {
    return [&key](const T& a, const T& b) { return std::invoke(key, a) < std::invoke(key, b); };
  }
  // Each key is computed once, so it may be costly or random.
  template <class F>
  List Ordered(F& key, bool descending) const {
    const auto keys = Select(key);
    List ordered = *this;
    ordered.Rearrange(detail::StableOrder(keys.Count(), [&](int a, int b) {
      return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    }));
    return ordered;
  }
  void Rearrange(const std::vector<int>& order) {
    std::vector<T> arranged;
    arranged.reserve(order.size());
    for (const int index : order) arranged.push_back(std::move((*this)[index]));
    Changed().swap(arranged);
  }

  std::vector<T>& Changed() {
    ++version_;
    return items_;
  }
  size_t Checked(long long index) const {
    if (!HasIndex(index)) detail::ThrowBadIndex(index, items_.size());
    return static_cast<size_t>(index);
  }
  static size_t Found(int index) {
    if (index < 0) detail::ThrowNoElement();
    return static_cast<size_t>(index);
  }
  void NotEmpty() const {
    if (items_.empty()) detail::ThrowNoElement();
  }

  std::vector<T> items_;
  unsigned version_ = 0;
};

}  // namespace tresk
