#pragma once

#include <string_view>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

namespace club_chest {

/// Adds a member's chest points to their club's chest of the event played now, doubled while the
/// member holds the event's booster, and gives them as `teamEventV2Points` ({"booster",
/// "points"}) for the answer of the call that earned them. Null, and nothing added, for a player
/// without a club, outside the event's active window, or for no points.
Json AddTeamEventV2Points(Call& call, std::string_view userId, int points);

}  // namespace club_chest

/// The club chest: points from members' matches and from the features that call
/// `club_chest::AddTeamEventV2Points`, its levels, the division's board of clubs, and one chest per
/// member and event ("ClubChest_GetStatus", "RedeemReward" "ClubChestReward").
void InstallClubChest(ServerBuilder& server);

}  // namespace tresk::server
