#pragma once

namespace tresk::server {

class ServerBuilder;

/// The season pass: the seasons on the calendar, the points that matches earn, the tiers that
/// open over time, the prizes of both tracks paid once each, the tutorial's step, the tickets of
/// the season's tables, and the quick notification "SeasonPass".
void InstallSeasonPass(ServerBuilder& server);

}  // namespace tresk::server
