#pragma once

#include <functional>
#include <vector>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// `server.Use<OpenAppHooks>().opened.push_back(AddClub)`: a feature adds its members to the
/// answer, or pushes its own state.
struct OpenAppHooks {
  std::vector<std::function<void(Call&, Json& answer)>> opened;
  /// The same, for a feature that reads the device's details in the request.
  std::vector<std::function<void(Call&, const Json& request, Json& answer)>> answering;
};

/// "OpenApp": notes the device's details, checks its version, and pushes the player's whole state.
void InstallOpenApp(ServerBuilder& server);

}  // namespace tresk::server
