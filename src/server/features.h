#pragma once

namespace tresk::server {

class ServerBuilder;

/// Installs every feature of the game's server.
void InstallFeatures(ServerBuilder& server);

/// Only the first few of them: accounts, notifications and devices.
void InstallSignIn(ServerBuilder& server);

}  // namespace tresk::server
