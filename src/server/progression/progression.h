#pragma once

namespace tresk::server {

class ServerBuilder;

/// The season pass and the missions.
void InstallProgression(ServerBuilder& server);

}  // namespace tresk::server
