#pragma once

#include "platform/base/archive.h"

namespace tresk {

/// The record in the JSON text `properties` of an amount or a prize; absent when that is empty.
template <class T>
Optional<T> GetTypedProperties(const auto& prize) {
  if (prize.properties.empty()) return {};
  return FromJson<Optional<T>>(prize.properties, JsonMode::Graph);
}

}  // namespace tresk
