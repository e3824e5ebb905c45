#pragma once

namespace tresk::server {

class ServerBuilder;

/// The ticket way of finding opponents: players and parties wait until their queries fit.
void InstallMatchmaker(ServerBuilder& server);

}  // namespace tresk::server
