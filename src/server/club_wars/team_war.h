#pragma once

namespace tresk::server {

class ServerBuilder;

/// The team war: two wars a week, each opening with its matchmaking, after which the server pairs
/// each club with another or with a bot club; the members' wins at the war table load the club's
/// cannon balls, and at the end the winners who scored enough redeem the chest and the losers
/// their consolation, once each.
void InstallTeamWar(ServerBuilder& server);

}  // namespace tresk::server
