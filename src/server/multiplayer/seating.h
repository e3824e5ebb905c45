#pragma once

#include <string>
#include <string_view>

#include "platform/base/list.h"
#include "platform/base/ordered_map.h"

namespace tresk::server {

constexpr int kMaxSeats = 4;

/// From a player's id to "A" (the even seats) or "B" (the odd ones).
using TeamPreferences = OrderedMap<std::string, std::string>;

/// Reads them from JSON text, keeping only those of `players`: nobody chooses for a stranger.
TeamPreferences ReadTeamPreferences(std::string_view text, const List<std::string>& players);

/// The players' ids by seat, with "" where a bot sits. Preferences hold while their team has room.
List<std::string> SeatPlayers(const List<std::string>& players, int seats,
                              const TeamPreferences& preferences);

}  // namespace tresk::server
