#pragma once

namespace tresk::server {

class ServerBuilder;

/// The messages of the "broadcasts" configuration, each with the player's read, deleted and
/// claimed marks and its rewards, which "RedeemReward" of kind "BroadcastReward" pays once; and
/// the status that each player keeps of the other notifications until their expiry.
void InstallBroadcasts(ServerBuilder& server);

}  // namespace tresk::server
