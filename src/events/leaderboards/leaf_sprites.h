#pragma once

#include <string>

namespace tresk::events {

/// The three pictures of one leaf of the climb.
struct LeafSprites {
  std::string idle;
  std::string success;
  std::string failure;
};

}  // namespace tresk::events
