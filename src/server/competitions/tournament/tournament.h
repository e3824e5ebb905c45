#pragma once

namespace tresk::server {

class ServerBuilder;

/// The tournament: a ladder of matches at its tables from Wednesday noon to Sunday evening, with a
/// free first match each day, continues bought as an item that "Tournament_Continue" takes,
/// intermediate prizes at thresholds of wins (their paid halves with the pass), and a final chest
/// with the cup, once per completed run ("RedeemReward" "TournamentReward").
void InstallTournament(ServerBuilder& server);

}  // namespace tresk::server
