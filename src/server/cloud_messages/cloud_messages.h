#pragma once

namespace tresk::server {

class ServerBuilder;

/// The push service's book of players and their devices' tokens. It sends no notifications.
void InstallCloudMessages(ServerBuilder& server);

}  // namespace tresk::server
