#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "server/calendar/calendar.h"
#include "server/competitions/round_groups.h"

// The groups of a division round: the clubs of one division that have taken part, up to the
// division's `maxTeams`, and the bot clubs that fill the rest, whose points grow through the week.
// They live in this feature's own tables, never in the clubs', which the search reads.
namespace tresk::server::divisions {

/// One group of a round. Its id is the `round` that the client names.
using Group = RoundGroup;
/// One row of a group: a club of it, or one of its bots.
using Standing = GroupStanding;

/// What a group's round does to its places at the end.
struct Moves {
  int promoted = 0;
  int demoted = 0;
  int nextDivision = 0;
  int prevDivision = 0;

  /// 1 for a place that goes up at the end, -1 for one that goes down, else 0.
  int StatusOf(int rank, int rows) const { return PromotionStatus(rank, rows, promoted, demoted); }
  /// The same for a row, but a club that has scored nothing in the round goes up from no place.
  int StatusOf(const Standing& row, int rows) const {
    const int status = StatusOf(row.rank, rows);
    return row.score <= 0 && status > 0 ? 0 : status;
  }
};

void AddGroupSchema(ServerBuilder& server);

/// The moves of a division's round that ends at that moment: the highest regular division sends
/// its best up only while the championship is to be played after it; the championship sends
/// every club back.
Moves MovesOf(Call& call, int division, DateTime end);

/// The divisions' groups, over their own tables.
RoundGroups Groups(Call& call);
Optional<Group> GroupOfClub(Call& call, std::string_view clubId, std::string_view roundId);
Optional<Group> FindGroup(Call& call, std::string_view groupId);
Group GroupById(Call& call, std::string_view groupId);
/// The club's group of the round, which it joins at its first look or first points: the newest
/// group of its division with a free place, or a new one.
Group Join(Call& call, std::string_view clubId, const calendar::Instance& round, int division);
/// Adds a member's points to the club and to the member's share of it.
void AddPoints(Call& call, const Group& group, std::string_view clubId, std::string_view userId,
               int64_t points);

/// Every row of the group at that moment, the best first, ranked from 1.
List<Standing> StandingsOf(Call& call, const Group& group, DateTime at);
/// The chest of a place, as `IExtendedPrize`s.
Json PrizesOf(Call& call, int division, int rank);

/// `DivisionRoundInfo` of a group, as its club (if any) sees it.
Json RoundInfoOf(Call& call, const Group& group, std::string_view clubId);
/// A `DivisionRoundLeaderboardEntry` of each row shown, of a group of so many rows.
Json EntriesOf(Call& call, const Group& group, const List<Standing>& shown, int rows);
/// The members' points of a club in a round, the best first: user id and points.
List<std::pair<std::string, int64_t>> MemberPoints(Call& call, std::string_view groupId,
                                                   std::string_view clubId);
/// What a players' board shows of a player: the public record's badge keys.
Json ShownRecord(Call& call, std::string_view userId);

}  // namespace tresk::server::divisions
