#pragma once

#include <memory>
#include <string>

#include "platform/base/format.h"

namespace tresk {

/// A mutable box around a plain value: its copies all see each change.
template <class T>
class SharedValue {
 public:
  SharedValue(T value = T()) : value_(std::make_shared<T>(std::move(value))) {}

  T& Value() const { return *value_; }
  operator T() const { return *value_; }
  std::string ToString() const { return ToText(*value_); }

 private:
  std::shared_ptr<T> value_;
};

}  // namespace tresk
