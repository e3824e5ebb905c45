#pragma once

namespace tresk::server {

class ServerBuilder;

/// What players may see of each other, and the profiles that are made up for bots.
void InstallProfiles(ServerBuilder& server);

}  // namespace tresk::server
