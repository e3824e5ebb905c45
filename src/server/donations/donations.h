#pragma once

namespace tresk::server {

class ServerBuilder;

/// Donations between players: a club member sends another tokens, which the receiver redeems once;
/// each side then waits a cooldown, and the sender may buy the wait off a few times a day.
void InstallDonations(ServerBuilder& server);

}  // namespace tresk::server
