#pragma once

#include <functional>
#include <string>

#include "platform/base/optional.h"

namespace tresk {

inline Optional<std::string> AsNullIfEmpty(std::string text) {
  if (text.empty()) return {};
  return text;
}

/// Calls `action` with what an Optional, Ref or Handle holds, if it holds anything.
void Safe(const auto& holder, auto action) {
  if (holder) std::invoke(action, *holder);
}

template <class Result>
Result Safe(const auto& holder, auto action, Result defaultValue) {
  if (holder) return std::invoke(action, *holder);
  return defaultValue;
}

}  // namespace tresk
