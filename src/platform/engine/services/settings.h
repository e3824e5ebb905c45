#pragma once

#include <string>
#include <string_view>

#include "platform/base/optional.h"

namespace tresk {

/// Named values that belong to a deployment and not to the code: addresses, keys, switches. The
/// first of these that has "store.publicKey" answers: `Set` (the command line), the environment
/// variable TRESK_STORE_PUBLICKEY, settings.json in the profile, assets/<folder>/settings.json.
class Settings {
 public:
  /// The address of the game server; without one, the server runs inside the game.
  static constexpr std::string_view kServerUrl = "server.url";

  static Optional<std::string> Find(std::string_view name);
  /// Throws `KeyNotFoundError` when nothing has it.
  static std::string Get(std::string_view name);
  static std::string Get(std::string_view name, std::string_view fallback);

  /// For this run only.
  static void Set(std::string_view name, std::string value);

  /// The profile's own file of settings, when it is no JSON object and so was left out; else empty.
  static std::string Unreadable();
};

}  // namespace tresk
