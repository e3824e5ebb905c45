#pragma once

namespace tresk::server {

class ServerBuilder;

/// The status of each socket, and the sockets that follow it. Both end with the socket.
void InstallPresence(ServerBuilder& server);

}  // namespace tresk::server
