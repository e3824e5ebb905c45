#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"

namespace tresk::social {

/// A panel's provider arguments that carry one text, such as a player's id.
struct StringProviderArgs : RefCounted, navigation::IPanelContextProviderArgs {
  explicit StringProviderArgs(std::string value) : value(std::move(value)) {}

  std::string value;
};

}  // namespace tresk::social
