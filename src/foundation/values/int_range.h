/*
 * Two whole numbers stored as "min" and "max", with neither order nor limits enforced.
 */
#pragma once

#include "platform/base/archive.h"

namespace tresk {

struct IntRange {
  void Fields(Archive& field) {
    field("min", min);
    field("max", max);
  }
  bool operator==(const IntRange&) const = default;

  int min = 0;
  int max = 0;
};

}  // namespace tresk
