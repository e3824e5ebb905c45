#pragma once

namespace tresk::server {

class ServerBuilder;

/// The listing way of finding opponents: a player joins a match that is still gathering.
void InstallListings(ServerBuilder& server);

}  // namespace tresk::server
