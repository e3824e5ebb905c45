#pragma once

namespace tresk::server {

class ServerBuilder;

/// The super table: a win there adds a star to the player's "superMission" user data, and
/// "RedeemReward" "SuperTableMissionReward" pays the chest of the checkpoint the stars stand on,
/// once; after the last chest the stars start again.
void InstallSuperMission(ServerBuilder& server);

}  // namespace tresk::server
