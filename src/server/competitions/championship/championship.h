#pragma once

namespace tresk::server {
class Call;
class ServerBuilder;
struct StoredClub;
}  // namespace tresk::server

namespace tresk::server::divisions {

/// Whether the championship's event is being played now.
bool ChampionshipRunning(Call& call);
/// The division of a club, within the ladder.
int LevelOf(Call& call, const StoredClub& club);

/// The club championship: its schedule "clubDivisionChampionship", in whose active window the
/// highest division is played, and its tables' multipliers for the members of its clubs.
void InstallChampionship(ServerBuilder& server);

}  // namespace tresk::server::divisions
