#pragma once

namespace tresk::server {

class ServerBuilder;

/// Campaign links: what a link stands for, for whom its reward is, and that reward, once a player.
void InstallDynamicLinks(ServerBuilder& server);

}  // namespace tresk::server
