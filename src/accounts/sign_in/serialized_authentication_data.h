#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/list.h"

namespace tresk::accounts {

/// A provider's arguments, the credential first.
using Tokens = List<std::string>;

/// Empty where the list is too short.
inline std::string TokenAt(const Tokens& tokens, int index) {
  return index < tokens.Count() ? tokens[index] : std::string();
}

/// Enough to sign in again without asking the player. It holds secrets: never log it.
struct SerializedAuthenticationData {
  void Fields(Archive& field) {
    field("accountType", accountType);
    field("accountArgs", accountArgs);
  }

  std::string accountType;
  Tokens accountArgs;
};

}  // namespace tresk::accounts
