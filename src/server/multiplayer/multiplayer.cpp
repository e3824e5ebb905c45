/*
 * Binds `MultiplayerSettings` to the configuration name "multiplayerServer", then lets matches,
 * parties, the matchmaker, listings and challenges each install themselves on the same server
 * builder.
 */
#include "server/multiplayer/multiplayer.h"

#include "server/core/server_builder.h"
#include "server/multiplayer/challenges.h"
#include "server/multiplayer/listings.h"
#include "server/multiplayer/matches.h"
#include "server/multiplayer/matchmaker.h"
#include "server/multiplayer/parties.h"
#include "server/multiplayer/settings.h"

namespace tresk::server {

void InstallMultiplayer(ServerBuilder& server) {
  server.Config<MultiplayerSettings>("multiplayerServer");
  InstallMatches(server);
  InstallParties(server);
  InstallMatchmaker(server);
  InstallListings(server);
  InstallChallenges(server);
}

}  // namespace tresk::server
