#pragma once

#include <string_view>

#include "platform/base/json.h"

// The parts of the profiles feature, each installed by `InstallProfiles`.
namespace tresk::server {

class Call;
class ServerBuilder;

/// The trophies and cups that a player holds, as {id, amount}, for the public profile.
Json AwardsOf(Call& call, std::string_view userId);

/// The trophy ladders, granted at the end of a match, and the champions' rank.
void InstallTrophies(ServerBuilder& server);
/// The sweep celebrations that a player may choose.
void InstallCelebrations(ServerBuilder& server);
/// The rewards of the achievements that a link completes.
void InstallAchievementRewards(ServerBuilder& server);
/// The counters of each month, and the summary that each player gets when a month ends.
void InstallMonthlyStatistics(ServerBuilder& server);

}  // namespace tresk::server
