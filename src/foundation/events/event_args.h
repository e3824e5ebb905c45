#pragma once

#include <string>
#include <utility>

#include "platform/base/format.h"

namespace tresk {

/// The arguments of an event that carries one value; it converts to and from that value.
template <class T>
struct SingleEventArgs {
  SingleEventArgs() = default;
  SingleEventArgs(T value) : Value(std::move(value)) {}

  operator const T&() const { return Value; }
  std::string ToString() const { return Format("[SingleEventArgs: Value={0}]", Value); }

  T Value = T();
};

/// The arguments of an event that tells of a change: `Changed.Raise({before, after})`.
template <class T>
struct ValueChangedEventArgs {
  std::string ToString() const {
    return Format("[ValueChangedEventArgs: {0} => {1}]", OldValue, NewValue);
  }

  T OldValue;
  T NewValue;
};

template <class T>
ValueChangedEventArgs(T, T) -> ValueChangedEventArgs<T>;

template <class T>
using PropertyChangedEventArgs = ValueChangedEventArgs<T>;

}  // namespace tresk
