/*
 * Places players in the groups of a league round, keeps their scores and builds the board on which
 * bots stand beside them. The statements in kTables fit RoundGroups to the league tables, so
 * finding, filling and ranking groups go through it, while the sizes, moves and prizes are added
 * here. Join must come before AddScore, which changes only an existing membership. StandingsOf
 * then ranks the group, and EntriesOf turns those standings into rows of JSON.
 */
#include "server/competitions/leagues/league_groups.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/bots/score_curves.h"
#include "server/bots/server_bots.h"
#include "server/competitions/leagues/league_rules.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"

namespace tresk::server::leagues {
namespace {

/// The keys of a player's record that a row of the board shows.
constexpr std::string_view kShownKeys[] = {"id",      "name",   "avatarUrl",     "lvl",
                                           "co",      "league", "scudetti",      "goldenPass",
                                           "xpRange", "exp",    "treskAnimation"};

// The placeholders are bound by position, so their order is part of each statement's contract.
// withPlace picks the highest-numbered group with fewer members than the limit, and it counts only
// rows of league_members, so bots take no player's place. nextNumber starts at 1 for each round
// and league, which suits the unique key of league_groups.
const GroupTables kTables{
    .groupOf =
        "SELECT g.id, g.round_id, g.league, g.active_start, g.active_end FROM "
        "league_members m JOIN league_groups g ON g.id = m.group_id WHERE m.user_id = ? AND "
        "m.round_id = ?",
    .find = "SELECT id, round_id, league, active_start, active_end FROM league_groups WHERE id = ?",
    .withPlace =
        "SELECT id FROM league_groups g WHERE round_id = ? AND league = ? AND "
        "(SELECT COUNT(*) FROM league_members m WHERE m.group_id = g.id) < ? "
        "ORDER BY number DESC LIMIT 1",
    .nextNumber =
        "SELECT COALESCE(MAX(number), 0) + 1 FROM league_groups WHERE round_id = ? AND "
        "league = ?",
    .insert =
        "INSERT INTO league_groups(id, round_id, league, number, active_start, active_end) "
        "VALUES(?, ?, ?, ?, ?, ?)",
    .entrants = "SELECT user_id, score, joined FROM league_members WHERE group_id = ?",
    .ofRound = "SELECT id FROM league_groups WHERE round_id = ? ORDER BY league, number",
    .roundsOfLevel =
        "SELECT DISTINCT round_id, active_end FROM league_groups WHERE league = ? "
        "ORDER BY active_end DESC",
    .ofLevel = "SELECT id FROM league_groups WHERE round_id = ? AND league = ? ORDER BY number",
    .missing = "No such group"};

// Follows the layout of a player's record with fewer keys, and nests the league under
// currentLeague.
Json BotRecord(const ServerBot& bot, int league) {
  return Json::Object({{"id", bot.id},
                       {"name", bot.name},
                       {"avatarUrl", bot.picture},
                       {"lvl", bot.level},
                       {"league", Json::Object({{"currentLeague", league}})}});
}

}  // namespace

void AddGroupSchema(ServerBuilder& server) {
  // The primary key of league_members lets a player be in only one group per round. A NULL result
  // marks a membership whose score can still change, and deleting an account removes its
  // memberships with it.
  server.Schema("leagues", {R"(
    CREATE TABLE league_groups(
      id TEXT PRIMARY KEY,
      round_id TEXT NOT NULL,
      league INTEGER NOT NULL,
      number INTEGER NOT NULL,
      active_start INTEGER NOT NULL,
      active_end INTEGER NOT NULL,
      UNIQUE(round_id, league, number)) WITHOUT ROWID;
    CREATE TABLE league_members(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      round_id TEXT NOT NULL,
      group_id TEXT NOT NULL REFERENCES league_groups(id),
      score INTEGER NOT NULL,
      joined INTEGER NOT NULL,
      result TEXT,
      redeemed INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY(user_id, round_id)) WITHOUT ROWID;
    CREATE INDEX league_members_by_group ON league_members(group_id);
    CREATE INDEX league_members_by_result ON league_members(user_id, result))"});
}

Moves MovesOf(Call& call, int league) {
  const auto& ladder = call.Config<LeagueLadder>();
  const auto& rounds = call.Config<LeagueRounds>();
  const LeagueTier tier = rounds.TierOf(league);
  Moves moves{.prevLeague = ladder.Neighbour(league, -1),
              .nextLeague = ladder.Neighbour(league, 1),
              .groupSize = rounds.groupSize};
  // A negative neighbour means the ladder ends here, so the tier's own figure is dropped: a lowest
  // league set to demote 5 still demotes 0.
  moves.promoted = moves.nextLeague >= 0 ? tier.promoted : 0;
  moves.demoted = moves.prevLeague >= 0 ? tier.demoted : 0;
  return moves;
}

RoundGroups Groups(Call& call) { return RoundGroups(call, kTables); }

Optional<Group> GroupOf(Call& call, std::string_view userId, std::string_view roundId) {
  return Groups(call).Of(userId, roundId);
}

Group GroupById(Call& call, std::string_view groupId) { return Groups(call).ById(groupId); }

Group Join(Call& call, std::string_view userId, const calendar::Instance& round, int league) {
  // Joining twice is harmless: a player already in the round keeps the same group and score, even
  // if the league passed now is a different one.
  if (auto group = GroupOf(call, userId, round.id)) return *group;
  calendar::Open(call, kEventType, round);
  const std::string groupId =
      Groups(call).WithPlace(round, league, call.Config<LeagueRounds>().groupSize);
  // The score starts at 0 and the result is left NULL, which is what lets AddScore change this
  // row.
  call.Db().Execute(
      "INSERT INTO league_members(user_id, round_id, group_id, score, joined) VALUES(?, ?, ?, 0, "
      "?)",
      userId, round.id, groupId, call.Now().Ticks());
  return GroupById(call, groupId);
}

// The sum is made inside the statement, so no score read earlier can overwrite a newer one. Once
// the membership has a result its score is frozen, and for a player who never joined the update
// matches no row and does nothing.
void AddScore(Call& call, std::string_view userId, const Group& group, int64_t points) {
  call.Db().Execute(
      "UPDATE league_members SET score = score + ? WHERE user_id = ? AND round_id = ? AND "
      "result IS NULL",
      points, userId, group.roundId);
}

// The group supplies its level, but the size, the bots and their top score come from the current
// configuration.
List<Standing> StandingsOf(Call& call, const Group& group, DateTime at) {
  const auto& rounds = call.Config<LeagueRounds>();
  return Groups(call).StandingsOf(group, at, rounds.groupSize, rounds.bots,
                                  rounds.TierOf(group.level).botMaxScore);
}

Json PrizesOf(Call& call, int league, int rank) {
  const LeagueTier tier = call.Config<LeagueRounds>().TierOf(league);
  // Ranks start at 1 and the prize list at 0, so with three prizes rank 3 reads index 2, and rank
  // 4 gets an empty array.
  if (!tier.prizes.HasIndex(rank - 1)) return Json::Array();
  return ToJsonValue(tier.prizes[rank - 1]);
}

Json RoundInfoOf(Call& call, int league, const calendar::Window& active) {
  const Moves moves = MovesOf(call, league);
  // The lowest places go down: a group of 20 that demotes 5 gives a minRankToDemote of 16. When
  // nobody is demoted it gives 21, a rank past the last place.
  return Json::Object({{"active", calendar::WindowJson(active)},
                       {"league", league},
                       {"prevLeague", moves.prevLeague},
                       {"nextLeague", moves.nextLeague},
                       {"promoted", moves.promoted},
                       {"demoted", moves.demoted},
                       {"minRankToDemote", moves.groupSize - moves.demoted + 1},
                       {"prizesCount", call.Config<LeagueRounds>().TierOf(league).prizes.Count()}});
}

Json EntriesOf(Call& call, const Group& group, const List<Standing>& shown, int rows) {
  const auto& rounds = call.Config<LeagueRounds>();
  const Moves moves = MovesOf(call, group.level);
  const int botLevel = rounds.TierOf(group.level).botLevel;
  // The order of the paths matters, because a standing's bot number is used below as an index into
  // the list built from them.
  const List<BotPath> paths = BotPaths(rounds.bots, group.id, BotsShown(shown));
  // A bot's name depends only on those before it, so that a player who joins changes none.
  List<Json> bots;
  List<std::string> taken;
  for (int i = 0; i < paths.Count(); ++i) {
    const ServerBot bot = MakeBot(call, paths[i].profileSeed, botLevel, taken);
    taken.Add(bot.name);
    bots.Add(BotRecord(bot, group.level));
  }

  Json entries = Json::Array();
  for (const Standing& row : shown) {
    // A negative bot number marks a real player, whose public profile is cut down to kShownKeys.
    const Json user = row.bot >= 0
                          ? bots[row.bot]
                          : BoardRecord(Player(call, row.entrantId).PublicProfile(), kShownKeys);
    const Json prizes = PrizesOf(call, group.level, row.rank);
    // The single prize repeats the first of the prizes, and a rank that wins nothing gets an
    // object with an empty type and a value of 0, so the field is an object even then.
    entries.Add(Json::Object(
        {{"userId", user["id"]},
         {"score", row.score},
         {"rank", row.rank},
         {"user", user},
         {"prize", prizes.Count() > 0 ? prizes[0] : Json::Object({{"type", ""}, {"value", 0}})},
         {"prizes", prizes},
         {"promotionStatus", moves.StatusOf(row.rank, rows)}}));
  }
  return entries;
}

}  // namespace tresk::server::leagues
