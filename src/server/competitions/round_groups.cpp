/*
 * Finds, creates and ranks the groups of a competition's round through the statements of its
 * GroupTables, so one code serves several competitions as long as their columns come in the agreed
 * order. Entrants are stored rows, while bots are worked out at each reading from the group's id,
 * the curve and the moment asked for, and are not written here. LastSettledPlaces gathers whole
 * groups of a level, which BestPlaces can then cut to the top.
 */
#include "server/competitions/round_groups.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/bots/score_curves.h"
#include "server/core/call.h"
#include "server/core/refusals.h"

namespace tresk::server {
namespace {

// Expects id, round, level, start and end in that order, the times as UTC ticks, as WithPlace
// inserts them.
RoundGroup Read(const Row& row) {
  const auto at = [&](int column) {
    return DateTime::FromTicks(row[column].Int(), DateTimeKind::Utc);
  };
  return {.id = row[0].Text(),
          .roundId = row[1].Text(),
          .level = static_cast<int>(row[2].Int()),
          .active = {at(3), at(4)}};
}

}  // namespace

// Of 30 rows with 10 up and 5 down, rank 10 gives 1, rank 25 gives 0 and rank 26 gives -1. Going
// up is tested first, so where the two ranges meet in a short group the place rises: of 3 rows
// with 2 up and 2 down, rank 2 gives 1.
int PromotionStatus(int rank, int rows, int promoted, int demoted) {
  if (rank >= 1 && rank <= promoted) return 1;
  if (rank >= 1 && demoted > 0 && rank > rows - demoted) return -1;
  return 0;
}

int BotsShown(const List<GroupStanding>& shown) {
  // The highest bot index plus one, not the number of bot rows: bots 0 and 4 alone give 5.
  // Entrants carry -1, so rows without bots give 0.
  return shown.IsEmpty() ? 0 : shown.Max([](const GroupStanding& row) { return row.bot; }) + 1;
}

Json BoardRecord(const Json& profile, std::span<const std::string_view> keys) {
  Json shown = Json::Object();
  for (const std::string_view key : keys) {
    // A key that the profile lacks is left out, not set to null.
    if (const Json* value = profile.Find(key)) shown.Set(key, *value);
  }
  return shown;
}

List<GroupPlace> BestPlaces(const List<GroupPlace>& places, int count) {
  // Sorts are stable: a tie keeps the order of the groups, and of their own ranks.
  return places.OrderByDescending([](const GroupPlace& place) { return place.standing.score; })
      .Take(count);
}

Optional<RoundGroup> RoundGroups::Of(std::string_view entrantId, std::string_view roundId) {
  const auto row = call_.Db().QueryRow(tables_.groupOf, entrantId, roundId);
  if (!row) return {};
  return Read(*row);
}

Optional<RoundGroup> RoundGroups::Find(std::string_view groupId) {
  const auto row = call_.Db().QueryRow(tables_.find, groupId);
  if (!row) return {};
  return Read(*row);
}

RoundGroup RoundGroups::ById(std::string_view groupId) {
  const auto group = Find(groupId);
  if (!group) throw NotFound(tables_.missing);
  return *group;
}

std::string RoundGroups::WithPlace(const calendar::Instance& round, int level, int size) {
  if (const auto free = call_.Db().QueryRow(tables_.withPlace, round.id, level, size)) {
    return (*free)[0].Text();
  }
  const int64_t number = call_.Db().QueryValue(tables_.nextNumber, round.id, level).Int();
  // Round "r", level 2 and number 5 make "r_2_5".
  const std::string groupId = Format("{0}_{1}_{2}", round.id, level, number);
  call_.Db().Execute(tables_.insert, groupId, round.id, level, number, round.active.start.Ticks(),
                     round.active.end.Ticks());
  return groupId;
}

List<GroupStanding> RoundGroups::StandingsOf(const RoundGroup& group, DateTime at, int places,
                                             const ScoreCurve& bots, int64_t most) {
  List<GroupStanding> standings;
  for (const Row& row : call_.Db().Query(tables_.entrants, group.id)) {
    standings.Add({.entrantId = row[0].Text(),
                   .score = row[1].Int(),
                   .joined = row[2].Int(),
                   .startingPenalty = row.Count() > 3 ? static_cast<int>(row[3].Int()) : 0});
  }
  const double progress = ProgressAt(group.active.start, group.active.end, at);
  // Bots fill only what the entrants leave free: 30 places with 4 entrants get 26, and a group
  // with more entrants than places gets none.
  const List<BotPath> paths = BotPaths(bots, group.id, std::max(0, places - standings.Count()));
  for (int i = 0; i < paths.Count(); ++i) {
    standings.Add({.score = paths[i].ScoreAt(progress, most, bots.step), .bot = i});
  }
  // Equal scores put entrants above bots, then the earlier to join first. Bots all have 0 as
  // `joined`, so their index settles it, and entrants fall back to their id; the order therefore
  // never hangs on how the rows were read.
  standings.Sort([](const GroupStanding& a, const GroupStanding& b) {
    if (a.score != b.score) return a.score > b.score;
    if ((a.bot < 0) != (b.bot < 0)) return a.bot < 0;
    if (a.joined != b.joined) return a.joined < b.joined;
    return a.bot != b.bot ? a.bot < b.bot : a.entrantId < b.entrantId;
  });
  for (int i = 0; i < standings.Count(); ++i) standings[i].rank = i + 1;
  return standings;
}

List<RoundGroup> RoundGroups::OfRound(std::string_view roundId) {
  List<RoundGroup> groups;
  for (const Row& row : call_.Db().Query(tables_.ofRound, roundId)) {
    groups.Add(ById(row[0].Text()));
  }
  return groups;
}

List<GroupPlace> RoundGroups::LastSettledPlaces(
    std::string_view eventType, int level,
    const std::function<List<GroupStanding>(const RoundGroup&)>& standings) {
  Optional<std::string> roundId;
  for (const Row& row : call_.Db().Query(tables_.roundsOfLevel, level)) {
    // The rounds come newest first, so this stops at the latest settled one and passes over a
    // newer round that is not settled yet.
    if (calendar::IsSettled(call_, eventType, row[0].Text())) {
      roundId = row[0].Text();
      break;
    }
  }
  List<GroupPlace> places;
  if (!roundId) return places;
  for (const Row& row : call_.Db().Query(tables_.ofLevel, *roundId, level)) {
    const RoundGroup group = ById(row[0].Text());
    const List<GroupStanding> rows = standings(group);
    // Each place takes its group's row count along, because places of several groups end up in one
    // list.
    for (const GroupStanding& standing : rows) places.Add({group, standing, rows.Count()});
  }
  return places;
}

}  // namespace tresk::server
