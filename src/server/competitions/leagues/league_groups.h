#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "server/calendar/calendar.h"
#include "server/competitions/round_groups.h"

// The groups of a round: the players of one league who scored in it, up to a group's size, and the
// bots that fill the rest of its places, whose scores grow through the week on curves drawn from
// the group's id alone.
namespace tresk::server::leagues {

using Group = RoundGroup;
/// One row of a group: a player of it, or one of its bots.
using Standing = GroupStanding;

/// What a league's round moves at its end: none beyond either end of the ladder.
struct Moves {
  int prevLeague = -1;
  int nextLeague = -1;
  int promoted = 0;
  int demoted = 0;
  int groupSize = 0;

  /// 1 for a place that goes up at the end, -1 for one that goes down, else 0.
  int StatusOf(int rank, int rows) const { return PromotionStatus(rank, rows, promoted, demoted); }
};

void AddGroupSchema(ServerBuilder& server);

Moves MovesOf(Call& call, int league);

/// The leagues' groups, over their own tables.
RoundGroups Groups(Call& call);
Optional<Group> GroupOf(Call& call, std::string_view userId, std::string_view roundId);
Group GroupById(Call& call, std::string_view groupId);
/// The player's group of the round, which the first points join: the newest group of the league
/// with a place for a player, or a new one.
Group Join(Call& call, std::string_view userId, const calendar::Instance& round, int league);
void AddScore(Call& call, std::string_view userId, const Group& group, int64_t points);

/// Every row of the group at that moment, the best first, ranked from 1.
List<Standing> StandingsOf(Call& call, const Group& group, DateTime at);
/// The prizes of a place, as `IExtendedPrize`s.
Json PrizesOf(Call& call, int league, int rank);

/// `LeagueRoundInfo` of a league in a round.
Json RoundInfoOf(Call& call, int league, const calendar::Window& active);
/// A `TreskLeagueLeaderboardEntry` of each row shown, with the player's or the bot's record, of a
/// group of so many rows.
Json EntriesOf(Call& call, const Group& group, const List<Standing>& shown, int rows);

}  // namespace tresk::server::leagues
