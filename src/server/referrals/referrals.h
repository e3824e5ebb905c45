#pragma once

namespace tresk::server {

class ServerBuilder;

/// Invitations between players: a new player who came by a friend's link accepts it once, and
/// both are offered a reward in their inbox, which each redeems once.
void InstallReferrals(ServerBuilder& server);

}  // namespace tresk::server
