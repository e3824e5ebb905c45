#pragma once

namespace tresk::server {

class ServerBuilder;

/// The war bombs that the members of the war's clubs are given as each round's siege is about to
/// start: one kept notification each, whose reward id "RedeemReward" pays once, to that member.
void InstallMedievalWarBroadcast(ServerBuilder& server);

}  // namespace tresk::server
