#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "platform/base/format.h"
#include "platform/base/list.h"
#include "platform/base/random.h"

// A shuffle is `List::Shuffle`, and a random item `Random::Pick`.
namespace tresk {

/// `count` different items in a random order; all of them when there are fewer.
template <class T>
List<T> RandomSet(List<T> items, int count, Random& random = Random::Shared()) {
  items.Shuffle(random);
  return items.Take(count);
}

/// Exactly `length` items: the first ones of the list, then as many new ones as it takes.
template <class T, class Factory = T (*)()>
List<T> Fill(const List<T>& items, int length, Factory factory = [] { return T(); }) {
  List<T> filled = items.Take(length);
  while (filled.Count() < length) filled.Add(factory());
  return filled;
}

template <class T, class Describe = std::identity>
std::string JoinToString(const List<T>& items, std::string_view separator = ", ",
                         Describe describe = {}) {
  return Join(separator, items.Select(describe));
}

/// Returns whether the value was new.
template <class T>
bool AddOnce(List<T>& items, std::type_identity_t<T> value) {
  if (items.Contains(value)) return false;
  items.Add(std::move(value));
  return true;
}

/// A view of up to `count` items of a list, which must outlive it.
template <class T>
class ListSlice {
 public:
  ListSlice(const List<T>& list, int start, int count)
      : list_(list),
        start_(std::clamp(start, 0, list.Count())),
        end_(start_ + std::clamp(count, 0, list.Count() - start_)) {}
  ListSlice(List<T>&&, int, int) = delete;

  auto begin() const { return list_.begin() + start_; }
  auto end() const { return list_.begin() + end_; }

 private:
  const List<T>& list_;
  int start_;
  int end_;
};

}  // namespace tresk
