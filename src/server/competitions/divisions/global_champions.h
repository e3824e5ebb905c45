#pragma once

namespace tresk::server {
class ServerBuilder;
}

namespace tresk::server::divisions {

/// The global champions: the players ranked by the division points they have made for their
/// clubs, of all time, and the caller's place among them.
void InstallGlobalChampions(ServerBuilder& server);

}  // namespace tresk::server::divisions
