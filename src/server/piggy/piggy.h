#pragma once

namespace tresk::server {

class ServerBuilder;

/// The piggy bank: a savings pot per player and piggy id that every match fills a little, up to
/// its capacity, and that pays its contents once when the player breaks it by buying it.
void InstallPiggy(ServerBuilder& server);

}  // namespace tresk::server
