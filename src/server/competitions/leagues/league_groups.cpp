#include "server/competitions/leagues/league_groups.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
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

/// A seed that depends on the text alone, on every machine: 64-bit FNV-1a.
uint64_t SeedOf(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return hash;
}

/// One bot's way through the week.
struct BotPath {
  double share = 1;
  double exponent = 1;
  double start = 0;
  uint64_t profileSeed = 0;

  int64_t ScoreAt(double progress, int64_t most, int64_t step) const {
    if (progress <= start) return 0;
    const double done = std::pow((progress - start) / (1 - start), exponent);
    return RoundToInt64(std::floor(static_cast<double>(most) * share * done / step)) * step;
  }
};

List<BotPath> BotPaths(const BotCurve& curve, const Group& group, int count) {
  Random seeds(SeedOf(group.id));
  List<BotPath> paths;
  for (int i = 0; i < count; ++i) {
    Random random(seeds.NextBits());
    BotPath path;
    path.share = curve.leastShare + (1 - curve.leastShare) * random.NextDouble();
    path.exponent = curve.pace * (0.6 + 0.8 * random.NextDouble());
    path.start = curve.lateStart * random.NextDouble();
    path.profileSeed = random.NextBits();
    paths.Add(path);
  }
  return paths;
}

double ProgressAt(const calendar::Window& active, DateTime at) {
  const double length = static_cast<double>((active.end - active.start).Ticks());
  const double done = static_cast<double>((at - active.start).Ticks());
  return std::clamp(done / length, 0.0, 1.0);
}

Group Read(const Row& row) {
  const auto at = [&](int column) {
    return DateTime::FromTicks(row[column].Int(), DateTimeKind::Utc);
  };
  return {.id = row[0].Text(),
          .roundId = row[1].Text(),
          .league = static_cast<int>(row[2].Int()),
          .active = {at(3), at(4)}};
}

Json RangeOf(const calendar::Window& window) {
  return Json::Object({{"start", window.start.ToString("O")}, {"end", window.end.ToString("O")}});
}

Json ShownRecord(const Json& profile) {
  Json shown = Json::Object();
  for (const std::string_view key : kShownKeys) {
    if (const Json* value = profile.Find(key)) shown.Set(key, *value);
  }
  return shown;
}

Json BotRecord(const ServerBot& bot, int league) {
  return Json::Object({{"id", bot.id},
                       {"name", bot.name},
                       {"avatarUrl", bot.picture},
                       {"lvl", bot.level},
                       {"league", Json::Object({{"currentLeague", league}})}});
}

}  // namespace

int Moves::StatusOf(int rank, int rows) const {
  if (rank >= 1 && rank <= promoted) return 1;
  if (rank >= 1 && demoted > 0 && rank > rows - demoted) return -1;
  return 0;
}

void AddGroupSchema(ServerBuilder& server) {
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
  moves.promoted = moves.nextLeague >= 0 ? tier.promoted : 0;
  moves.demoted = moves.prevLeague >= 0 ? tier.demoted : 0;
  return moves;
}

Optional<Group> GroupOf(Call& call, std::string_view userId, std::string_view roundId) {
  const auto row = call.Db().QueryRow(
      "SELECT g.id, g.round_id, g.league, g.active_start, g.active_end FROM league_members m "
      "JOIN league_groups g ON g.id = m.group_id WHERE m.user_id = ? AND m.round_id = ?",
      userId, roundId);
  if (!row) return {};
  return Read(*row);
}

Group GroupById(Call& call, std::string_view groupId) {
  const auto row = call.Db().QueryRow(
      "SELECT id, round_id, league, active_start, active_end FROM league_groups WHERE id = ?",
      groupId);
  if (!row) throw NotFound("No such group");
  return Read(*row);
}

Group Join(Call& call, std::string_view userId, const calendar::Instance& round, int league) {
  if (auto group = GroupOf(call, userId, round.id)) return *group;
  calendar::Open(call, kEventType, round);
  const auto free = call.Db().QueryRow(
      "SELECT id FROM league_groups g WHERE round_id = ? AND league = ? AND "
      "(SELECT COUNT(*) FROM league_members m WHERE m.group_id = g.id) < ? "
      "ORDER BY number DESC LIMIT 1",
      round.id, league, call.Config<LeagueRounds>().groupSize);
  std::string groupId;
  if (free) {
    groupId = (*free)[0].Text();
  } else {
    const int64_t number = call.Db()
                               .QueryValue(
                                   "SELECT COALESCE(MAX(number), 0) + 1 FROM league_groups WHERE "
                                   "round_id = ? AND league = ?",
                                   round.id, league)
                               .Int();
    groupId = Format("{0}_{1}_{2}", round.id, league, number);
    call.Db().Execute(
        "INSERT INTO league_groups(id, round_id, league, number, active_start, active_end) "
        "VALUES(?, ?, ?, ?, ?, ?)",
        groupId, round.id, league, number, round.active.start.Ticks(), round.active.end.Ticks());
  }
  call.Db().Execute(
      "INSERT INTO league_members(user_id, round_id, group_id, score, joined) VALUES(?, ?, ?, 0, "
      "?)",
      userId, round.id, groupId, call.Now().Ticks());
  return GroupById(call, groupId);
}

void AddScore(Call& call, std::string_view userId, const Group& group, int64_t points) {
  call.Db().Execute(
      "UPDATE league_members SET score = score + ? WHERE user_id = ? AND round_id = ? AND "
      "result IS NULL",
      points, userId, group.roundId);
}

List<Standing> StandingsOf(Call& call, const Group& group, DateTime at) {
  const auto& rounds = call.Config<LeagueRounds>();
  List<Standing> standings;
  for (const Row& row : call.Db().Query(
           "SELECT user_id, score, joined FROM league_members WHERE group_id = ?", group.id)) {
    standings.Add({.userId = row[0].Text(), .score = row[1].Int(), .joined = row[2].Int()});
  }
  const LeagueTier tier = rounds.TierOf(group.league);
  const double progress = ProgressAt(group.active, at);
  const List<BotPath> paths =
      BotPaths(rounds.bots, group, std::max(0, rounds.groupSize - standings.Count()));
  for (int i = 0; i < paths.Count(); ++i) {
    standings.Add(
        {.score = paths[i].ScoreAt(progress, tier.botMaxScore, rounds.bots.step), .bot = i});
  }
  standings.Sort([](const Standing& a, const Standing& b) {
    if (a.score != b.score) return a.score > b.score;
    if ((a.bot < 0) != (b.bot < 0)) return a.bot < 0;
    if (a.joined != b.joined) return a.joined < b.joined;
    return a.bot != b.bot ? a.bot < b.bot : a.userId < b.userId;
  });
  for (int i = 0; i < standings.Count(); ++i) standings[i].rank = i + 1;
  return standings;
}

Json PrizesOf(Call& call, int league, int rank) {
  const LeagueTier tier = call.Config<LeagueRounds>().TierOf(league);
  if (!tier.prizes.HasIndex(rank - 1)) return Json::Array();
  return ToJsonValue(tier.prizes[rank - 1]);
}

Json RoundInfoOf(Call& call, int league, const calendar::Window& active) {
  const Moves moves = MovesOf(call, league);
  return Json::Object({{"active", RangeOf(active)},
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
  const Moves moves = MovesOf(call, group.league);
  const int botLevel = rounds.TierOf(group.league).botLevel;
  const int botCount =
      shown.IsEmpty() ? 0 : shown.Max([](const Standing& row) { return row.bot; }) + 1;
  const List<BotPath> paths = BotPaths(rounds.bots, group, botCount);
  // A bot's name depends only on those before it, so that a player who joins changes none.
  List<Json> bots;
  List<std::string> taken;
  for (int i = 0; i < paths.Count(); ++i) {
    const ServerBot bot = MakeBot(call, paths[i].profileSeed, botLevel, taken);
    taken.Add(bot.name);
    bots.Add(BotRecord(bot, group.league));
  }

  Json entries = Json::Array();
  for (const Standing& row : shown) {
    const Json user =
        row.bot >= 0 ? bots[row.bot] : ShownRecord(Player(call, row.userId).PublicProfile());
    const Json prizes = PrizesOf(call, group.league, row.rank);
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
