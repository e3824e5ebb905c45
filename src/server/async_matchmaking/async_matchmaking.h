#pragma once

namespace tresk::server {

class ServerBuilder;

/// The events that a player enters without waiting in a lobby: the configured list of join
/// configurations, and the joins of the player into them.
void InstallAsyncMatchmaking(ServerBuilder& server);

}  // namespace tresk::server
