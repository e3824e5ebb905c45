#pragma once

namespace tresk::server {

class Player;
struct MatchReport;

/// Adds an ended match to the player's statistics. Throws BadRequest for an impossible figure.
void CountInStatistics(Player& player, const MatchReport& match);

}  // namespace tresk::server
