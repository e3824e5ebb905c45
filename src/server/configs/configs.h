#pragma once

namespace tresk::server {

class ServerBuilder;

/// Hands the published configuration objects to the clients: their manifest, and their contents.
void InstallConfigs(ServerBuilder& server);

}  // namespace tresk::server
