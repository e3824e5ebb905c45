#pragma once

#include <utility>

#include "platform/base/list.h"
#include "platform/base/random.h"

namespace tresk {

template <class T>
struct Weighted {
  double Weight = 0;
  T Value = T();
};

/// Picks values at random, each in proportion to its weight.
template <class T>
class WeightedList {
 public:
  explicit WeightedList(List<Weighted<T>> values = {}) : values_(std::move(values)) {}

  int Count() const { return values_.Count(); }
  const Weighted<T>& GetValueAt(int index) const { return values_[index]; }

  /// The type's default when the list is empty.
  T Random(tresk::Random& random = tresk::Random::Shared()) const {
    if (values_.IsEmpty()) return T();
    double rest = values_.Sum(&Weighted<T>::Weight) * random.NextDouble();
    for (const auto& [weight, value] : values_) {
      rest -= weight;
      if (rest <= 0) return value;
    }
    return values_.Last().Value;
  }

 private:
  List<Weighted<T>> values_;
};

}  // namespace tresk
