#pragma once

namespace tresk::server {

class ServerBuilder;

/// The first run: the player's named first-run steps, the position in the linear flow, the skip
/// of the tutorial and its rewards, each paid once.
void InstallFtue(ServerBuilder& server);

}  // namespace tresk::server
