#pragma once

namespace tresk::server {

class ServerBuilder;

/// The medieval war: its weekly rounds of four clubs of one division, the castles, their repairs,
/// the dragon, the gems, the ladder of wins, the war log, the round's chat room and the final
/// prizes by rank. A war table's match charges at its start and counts at its end, once.
void InstallMedievalWar(ServerBuilder& server);

}  // namespace tresk::server
