/*
 * Turns a layer's name into its index in `kNames`, so that layers compare by their place there.
 */
#include "platform/engine/canvas/sorting.h"

#include <algorithm>

#include "platform/base/log.h"

namespace tresk {

SortingLayer::SortingLayer(std::string_view name) {
  const auto* found = std::ranges::find(kNames, name);
  if (found == std::end(kNames)) {
    LogError("Missing sorting layer: {0}", name);
    return;
  }
  index_ = static_cast<int>(found - kNames);
}

}  // namespace tresk
