#pragma once

namespace tresk::server {
class ServerBuilder;
}

namespace tresk::server::divisions {

/// The club divisions: the weekly rounds of "clubDivision", the members' points from their
/// matches, the closing of each round with its moves, trophies and chests, the boards and the
/// history, and the developer's move of a club.
void InstallDivisions(ServerBuilder& server);

}  // namespace tresk::server::divisions
