#pragma once

namespace tresk::server {

class ServerBuilder;

/// What a client fetches without signing in: the bundles, each made from a folder of
/// assets/server/bundles, and its country.
void InstallDownloads(ServerBuilder& server);

}  // namespace tresk::server
