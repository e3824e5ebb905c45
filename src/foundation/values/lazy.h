#pragma once

#include <optional>
#include <string>

#include "platform/base/action.h"
#include "platform/base/format.h"

namespace tresk {

/// A value that is made at its first use. A factory that throws is asked again at the next.
template <class T>
class Lazy {
 public:
  explicit Lazy(Func<T()> factory) : factory_(std::move(factory)) {}

  bool IsCreated() const { return value_.has_value(); }
  const T& Value() const {
    if (!value_) value_.emplace(factory_());
    return *value_;
  }
  std::string ToString() const { return Format("[Lazy {0}]", Value()); }

 private:
  Func<T()> factory_;
  mutable std::optional<T> value_;
};

}  // namespace tresk
