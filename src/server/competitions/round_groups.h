#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "server/calendar/calendar.h"
#include "server/core/database.h"

// The groups of a weekly competition's round: the entrants of one level (a league, a division)
// who took part, up to a group's size, and the bots that fill its other places on the curves of
// `server/bots/score_curves.h`. Each competition keeps them in tables of its own, and names the
// statements over them in a `GroupTables`.
namespace tresk::server {

class Call;
struct ScoreCurve;

/// One group of a round. Its id is "<round>_<level>_<number>".
struct RoundGroup {
  std::string id;
  /// The calendar's round.
  std::string roundId;
  int level = 0;
  calendar::Window active;
};

/// One row of a group: an entrant of it, or one of its bots.
struct GroupStanding {
  /// The player's or the club's id; empty for a bot.
  std::string entrantId;
  int64_t score = 0;
  int rank = 0;
  /// The bot's place among the group's bots, which draws it; -1 for an entrant.
  int bot = -1;
  /// Of two entrants with one score, the one who joined first stands higher.
  int64_t joined = 0;
  /// The points that the entrant must make up, where the competition carries any.
  int startingPenalty = 0;
};

/// 1 for a place that goes up at the end, -1 for one that goes down, else 0.
int PromotionStatus(int rank, int rows, int promoted, int demoted);
/// How many of a group's bots the rows show: the drawing of each depends on those before it.
int BotsShown(const List<GroupStanding>& shown);

/// The keys of a player's public record that a row of a board shows, in their order.
Json BoardRecord(const Json& profile, std::span<const std::string_view> keys);

/// A place of a round over all its groups, for the best of a level.
struct GroupPlace {
  RoundGroup group;
  GroupStanding standing;
  int rows = 0;
};
/// The best `count` places, the highest score first; a tie keeps their order.
List<GroupPlace> BestPlaces(const List<GroupPlace>& places, int count);

/// The statements over one competition's groups. Each reads or writes the columns named here,
/// in this order.
struct GroupTables {
  /// (entrant, round) -> id, round, level, start, end of the entrant's group.
  Sql groupOf;
  /// (group) -> id, round, level, start, end.
  Sql find;
  /// (round, level, size) -> the id of the newest group with fewer entrants than that.
  Sql withPlace;
  /// (round, level) -> the number of a new group.
  Sql nextNumber;
  /// (id, round, level, number, start, end).
  Sql insert;
  /// (group) -> entrant, score, joined [, starting penalty].
  Sql entrants;
  /// (round) -> the ids of its groups, in the order they close.
  Sql ofRound;
  /// (level) -> round, end of each round with a group of the level, the newest first.
  Sql roundsOfLevel;
  /// (round, level) -> the ids of the level's groups in the round, in their order.
  Sql ofLevel;
  /// The refusal of an id that names no group.
  const char* missing;
};

/// A competition's groups, read and written inside one call.
class RoundGroups {
 public:
  RoundGroups(Call& call, const GroupTables& tables) : call_(call), tables_(tables) {}

  Optional<RoundGroup> Of(std::string_view entrantId, std::string_view roundId);
  Optional<RoundGroup> Find(std::string_view groupId);
  /// Refuses an id that names no group.
  RoundGroup ById(std::string_view groupId);
  /// The group of the level in the round that a new entrant joins: the newest with a place of
  /// `size`, or a new one. The entrant's own row is the competition's to add.
  std::string WithPlace(const calendar::Instance& round, int level, int size);

  /// Every row of the group at that moment, the best first, ranked from 1: its entrants, and
  /// bots up to `places` that score up to `most` on the curve.
  List<GroupStanding> StandingsOf(const RoundGroup& group, DateTime at, int places,
                                  const ScoreCurve& bots, int64_t most);

  /// The groups of a round, in the order they close.
  List<RoundGroup> OfRound(std::string_view roundId);
  /// Every place of the level's groups in its newest round that the event has settled, each
  /// group as `standings` ranks it at its end; none before the first.
  List<GroupPlace> LastSettledPlaces(
      std::string_view eventType, int level,
      const std::function<List<GroupStanding>(const RoundGroup&)>& standings);

 private:
  Call& call_;
  const GroupTables& tables_;
};

}  // namespace tresk::server
