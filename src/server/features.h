#pragma once

namespace tresk::server {

class ServerBuilder;

/// Installs every feature of the game's server.
void InstallFeatures(ServerBuilder& server);

}  // namespace tresk::server
