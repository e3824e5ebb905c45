#pragma once

namespace tresk::server {

class ServerBuilder;

/// The free chest: a handful of coins, now and then a token, every few hours. A rewarded video
/// shortens one wait.
void InstallFreeChest(ServerBuilder& server);

}  // namespace tresk::server
