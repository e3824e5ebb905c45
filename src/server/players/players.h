#pragma once

namespace tresk::server {

class ServerBuilder;

/// The tables behind `Player`, a new account's state, and the calls that ask for it again.
void InstallPlayers(ServerBuilder& server);

}  // namespace tresk::server
