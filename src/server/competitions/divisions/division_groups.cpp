/*
 * Stores the groups of a division round and turns them into ranked standings, promotion moves and
 * the JSON of a board. RoundGroups does the work common to grouped rounds, over the statements
 * handed to it in kTables. A club comes in through Join, which must precede AddPoints, since the
 * latter updates a row that Join inserted. StandingsOf then ranks the clubs together with their
 * bots, and EntriesOf and RoundInfoOf describe the result, both taking their moves from MovesOf so
 * that they agree. The result column of division_teams marks a club's round as closed.
 */
#include "server/competitions/divisions/division_groups.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/bots/score_curves.h"
#include "server/clubs/club_store.h"
#include "server/competitions/divisions/division_rules.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"

namespace tresk::server::divisions {
namespace {

// The two statements that read a whole group select the same five columns in the same order, so a
// column added to one belongs in the other. withPlace counts rows of division_teams, where bots
// have none, so a bot never takes a club's place. nextNumber gives 1 for the first group of a
// division in a round.
const GroupTables kTables{
    .groupOf =
        "SELECT g.id, g.round_id, g.division, g.active_start, g.active_end FROM "
        "division_teams t JOIN division_groups g ON g.id = t.group_id WHERE t.club_id = ? "
        "AND t.round_id = ?",
    .find =
        "SELECT g.id, g.round_id, g.division, g.active_start, g.active_end FROM "
        "division_groups g WHERE g.id = ?",
    .withPlace =
        "SELECT id FROM division_groups g WHERE round_id = ? AND division = ? AND "
        "(SELECT COUNT(*) FROM division_teams t WHERE t.group_id = g.id) < ? "
        "ORDER BY number DESC LIMIT 1",
    .nextNumber =
        "SELECT COALESCE(MAX(number), 0) + 1 FROM division_groups WHERE round_id = ? "
        "AND division = ?",
    .insert =
        "INSERT INTO division_groups(id, round_id, division, number, active_start, "
        "active_end) VALUES(?, ?, ?, ?, ?, ?)",
    .entrants =
        "SELECT club_id, score, joined, starting_penalty FROM division_teams WHERE "
        "group_id = ?",
    .ofRound = "SELECT id FROM division_groups WHERE round_id = ? ORDER BY division, number",
    .roundsOfLevel =
        "SELECT DISTINCT round_id, active_end FROM division_groups WHERE division = ? "
        "ORDER BY active_end DESC",
    .ofLevel = "SELECT id FROM division_groups WHERE round_id = ? AND division = ? ORDER BY number",
    .missing = "No such round"};

// Stored text that is empty or does not parse gives the fallback, so one club's damaged logo or
// custom data does not fail the whole board.
Json ParsedOr(const std::string& text, Json fallback) {
  if (text.empty()) return fallback;
  try {
    return Json::Parse(text);
  } catch (const Error&) {
    return fallback;
  }
}

/// The bots' looks, each club's once, drawn from their seeds.
List<BotClub> BotLooks(Call& call, const List<BotPath>& paths) {
  const auto& clubs = call.Config<DivisionRounds>().botClubs;
  List<BotClub> looks;
  List<int> taken;
  for (const BotPath& path : paths) {
    // The same seed gives the same starting look at each call, so nothing about looks has to be
    // stored. The remainder needs at least one bot club, which DivisionRounds::Validate demands.
    int index = static_cast<int>(path.profileSeed % static_cast<uint64_t>(clubs.Count()));
    // A look already taken passes the bot on to the next free one, wrapping at the end: with 5
    // looks and 3 and 4 taken, a remainder of 3 goes to 4 and then to 0. When there are more bots
    // than looks, the count of tries ends the search after one full circle and the look repeats.
    for (int tries = 0; taken.Contains(index) && tries < clubs.Count(); ++tries) {
      index = (index + 1) % clubs.Count();
    }
    taken.Add(index);
    looks.Add(clubs[index]);
  }
  return looks;
}

// Keeps to the keys that ClubTeam gives, less the two that come from a club's custom data. The
// logo is built as an object here, where a club's is parsed from its stored text.
Json BotTeam(const BotClub& looks, const std::string& id, int division) {
  return Json::Object({{"id", id},
                       {"name", looks.name},
                       {"division", Format("division{0}", division)},
                       {"logo", Json::Object({{"bgSprite", looks.bgSprite},
                                              {"fgSprite", looks.fgSprite},
                                              {"bgColor", looks.bgColor},
                                              {"fgColor", looks.fgColor}})},
                       {"scudetti", 0},
                       {"startingPenalty", 0},
                       {"membersCount", 0}});
}

/// A club as a row shows it: as it is now, or as it was when it last scored if it has gone.
Json ClubTeam(Call& call, const Group& group, const Standing& row) {
  ClubStore store(call);
  const auto club = store.Find(row.entrantId);
  std::string name, logo, customData;
  int members = 0;
  if (club) {
    name = club->name;
    logo = club->logo;
    customData = club->customData;
    members = store.Members(club->id).Count();
  } else if (const auto kept = call.Db().QueryRow(
                 "SELECT name, logo FROM division_teams WHERE club_id = ? AND round_id = ?",
                 row.entrantId, group.roundId)) {
    // The club is gone, so its row of the round supplies the name and logo that Join copied there.
    // Members stay at 0 and the custom data empty, which makes the trophies 0 below.
    name = (*kept)[0].Text();
    logo = (*kept)[1].Text();
  }
  const Json custom = ParsedOr(customData, Json::Object());
  return Json::Object(
      {{"id", row.entrantId},
       {"name", name},
       {"division", Format("division{0}", group.level)},
       {"logo", ParsedOr(logo, Json())},
       {"scudetti", custom["scudetti"].IntOr(0)},
       {"startingPenalty", row.startingPenalty},
       {"membersCount", members},
       {"clubCustomData", custom},
       {"championshipVanityExpiration", custom["championshipVanityExpiration"].StringOr("")}});
}

/// Whether the championship is played in the week after that moment.
bool ChampionshipAhead(Call& call, DateTime end) {
  // A disabled schedule means no championship, whatever dates it still holds.
  const auto& schedule = calendar::ScheduleOf(call, kChampionshipEventType);
  if (!schedule.enabled) return false;
  const auto next = schedule.Upcoming(end, 1);
  // The comparison is strict: for a round that ends on Monday at 00:00, a championship starting
  // that Saturday counts, and one starting exactly seven days later does not.
  return !next.IsEmpty() && next[0].active.start < end + TimeSpan::FromDays(7);
}

/// The part of a round of the championship's division in which its clubs score: its weekend.
/// Its bots keep to it too, rather than pull ahead over days when no club can score.
calendar::Window ScoringWindow(Call& call, const Group& group) {
  if (!call.Config<DivisionLadder>().IsChampionship(group.level)) return group.active;
  const auto& schedule = calendar::ScheduleOf(call, kChampionshipEventType);
  // Searched from the round's start and not from the present moment, so the bots' pace does not
  // shift depending on when the board is read.
  const auto next =
      schedule.enabled ? schedule.Upcoming(group.active.start, 1) : List<calendar::Instance>();
  if (next.IsEmpty()) return group.active;
  const calendar::Window& weekend = next[0].active;
  // An event that misses the round, or merely touches its edge, leaves the whole round as the
  // window. Without this check the cut below could give a window that ends before it starts.
  if (weekend.start >= group.active.end || weekend.end <= group.active.start) return group.active;
  // Cut to the round: an event from Friday to Tuesday in a round that ends on Monday gives Friday
  // to Monday.
  return {std::max(weekend.start, group.active.start), std::min(weekend.end, group.active.end)};
}

}  // namespace

// A club has one row per round, so it cannot be in two groups of it. A member's share is keyed by
// club as well, so someone who changes clubs during a round has a separate share in each. Deleting
// an account removes its shares, results and total, while the club's score keeps the points. A row
// of division_penalties waits for the club's next Join, and cleared in division_results marks a
// result as acknowledged.
void AddGroupSchema(ServerBuilder& server) {
  server.Schema("divisions", {R"(
    CREATE TABLE division_groups(
      id TEXT PRIMARY KEY,
      round_id TEXT NOT NULL,
      division INTEGER NOT NULL,
      number INTEGER NOT NULL,
      active_start INTEGER NOT NULL,
      active_end INTEGER NOT NULL,
      UNIQUE(round_id, division, number)) WITHOUT ROWID;
    CREATE TABLE division_teams(
      club_id TEXT NOT NULL,
      round_id TEXT NOT NULL,
      group_id TEXT NOT NULL REFERENCES division_groups(id),
      name TEXT NOT NULL,
      logo TEXT NOT NULL,
      score INTEGER NOT NULL,
      joined INTEGER NOT NULL,
      starting_penalty INTEGER NOT NULL,
      result TEXT,
      PRIMARY KEY(club_id, round_id)) WITHOUT ROWID;
    CREATE INDEX division_teams_by_group ON division_teams(group_id);
    CREATE TABLE division_members(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      round_id TEXT NOT NULL,
      club_id TEXT NOT NULL,
      group_id TEXT NOT NULL,
      score INTEGER NOT NULL,
      PRIMARY KEY(user_id, round_id, club_id)) WITHOUT ROWID;
    CREATE INDEX division_members_by_group ON division_members(group_id, club_id);
    CREATE TABLE division_results(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      group_id TEXT NOT NULL,
      entry TEXT NOT NULL,
      prizes TEXT NOT NULL,
      closed_at INTEGER NOT NULL,
      cleared INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY(user_id, group_id)) WITHOUT ROWID;
    CREATE TABLE division_penalties(
      club_id TEXT PRIMARY KEY,
      penalty INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE division_totals(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      points INTEGER NOT NULL) WITHOUT ROWID)"});
}

Moves MovesOf(Call& call, int division, DateTime end) {
  const auto& ladder = call.Config<DivisionLadder>();
  // OfLevel clamps the level, so the tests below use rules.division and not the argument.
  const Division& rules = ladder.OfLevel(division);
  Moves moves{.nextDivision = rules.round.nextDivision, .prevDivision = rules.round.prevDivision};
  // Both counts stay 0 for the championship, because rank does not decide there: CloseGroup sends
  // each of its clubs to prevDivision.
  if (ladder.IsChampionship(rules.division)) return moves;
  const bool belowChampionship = rules.division + 1 == ladder.Championship().division;
  // With levels 0 to 4, level 3 takes this branch and sends up rankForJoiningChampionship clubs,
  // or none when no championship starts within the week after the end. Levels 0 to 2 use their own
  // promoted count.
  if (belowChampionship) {
    moves.promoted = ChampionshipAhead(call, end) ? rules.round.rankForJoiningChampionship : 0;
  } else if (rules.division + 1 < ladder.divisions.Count()) {
    moves.promoted = rules.round.promoted;
  }
  // Level 0 has nothing below it, so its demoted count is ignored.
  moves.demoted = rules.division > 0 ? rules.round.demoted : 0;
  return moves;
}

RoundGroups Groups(Call& call) { return RoundGroups(call, kTables); }

// Looks without joining: none for a club that has no row in the round yet.
Optional<Group> GroupOfClub(Call& call, std::string_view clubId, std::string_view roundId) {
  return Groups(call).Of(clubId, roundId);
}

Optional<Group> FindGroup(Call& call, std::string_view groupId) {
  return Groups(call).Find(groupId);
}

Group GroupById(Call& call, std::string_view groupId) { return Groups(call).ById(groupId); }

Group Join(Call& call, std::string_view clubId, const calendar::Instance& round, int division) {
  // Makes a repeated call harmless: a club already placed keeps its group, even if its division
  // has changed since, and a penalty waiting for a later round is not used up.
  if (auto group = GroupOfClub(call, clubId, round.id)) return *group;
  calendar::Open(call, kEventType, round);
  const int maxTeams = call.Config<DivisionLadder>().OfLevel(division).matchmaking.maxTeams;
  const std::string groupId = Groups(call).WithPlace(round, division, maxTeams);
  // A club out of the championship's prison carries its penalty into this round alone.
  const auto penalty =
      call.Db().QueryRow("SELECT penalty FROM division_penalties WHERE club_id = ?", clubId);
  // The penalty read above is moved, not copied: it goes into starting_penalty below, and the next
  // Join finds no row and stores 0.
  call.Db().Execute("DELETE FROM division_penalties WHERE club_id = ?", clubId);
  const auto club = ClubStore(call).Find(clubId);
  // The score starts at 0 and result is left null, which is what lets AddPoints raise the score.
  // Name and logo are copied so that ClubTeam can still show the club after it is gone.
  call.Db().Execute(
      "INSERT INTO division_teams(club_id, round_id, group_id, name, logo, score, joined, "
      "starting_penalty) VALUES(?, ?, ?, ?, ?, 0, ?, ?)",
      clubId, round.id, groupId, club ? club->name : "", club ? club->logo : "", call.Now().Ticks(),
      penalty ? (*penalty)[0].Int() : 0);
  // The members' hint of the club's place begins here: those in the game hear of it now, not at
  // their next start.
  for (const StoredMember& member : ClubStore(call).Members(clubId)) {
    PushQuickNotifications(call, member.userId);
  }
  // WithPlace gives just an id, so the level and the window are read back from the stored group.
  return GroupById(call, groupId);
}

void AddPoints(Call& call, const Group& group, std::string_view clubId, std::string_view userId,
               int64_t points) {
  // Once CloseGroup has written a result, the club's score no longer moves and stays in line with
  // the place that was recorded.
  call.Db().Execute(
      "UPDATE division_teams SET score = score + ? WHERE club_id = ? AND round_id = ? AND "
      "result IS NULL",
      points, clubId, group.roundId);
  // The first points insert the row and later ones add to it: a member with 10 who earns 4 has 14.
  call.Db().Execute(
      "INSERT INTO division_members(user_id, round_id, club_id, group_id, score) "
      "VALUES(?, ?, ?, ?, ?) ON CONFLICT(user_id, round_id, club_id) DO UPDATE SET score = score + "
      "excluded.score",
      userId, group.roundId, clubId, group.id, points);
  // Keyed by the player alone, so this total runs on across rounds and clubs.
  call.Db().Execute(
      "INSERT INTO division_totals(user_id, points) VALUES(?, ?) ON CONFLICT(user_id) DO UPDATE "
      "SET points = points + excluded.points",
      userId, points);
}

// The moment matters because bots' scores grow with it. Boards pass the earlier of now and the
// round's end, and closing passes the end itself, so a finished round is ranked the same way each
// time.
List<Standing> StandingsOf(Call& call, const Group& group, DateTime at) {
  const auto& rounds = call.Config<DivisionRounds>();
  const int maxTeams = call.Config<DivisionLadder>().OfLevel(group.level).matchmaking.maxTeams;
  // A copy, so that the narrower window sets the bots' pace while the caller's group keeps the
  // round's own dates.
  Group paced = group;
  paced.active = ScoringWindow(call, group);
  return Groups(call).StandingsOf(paced, at, maxTeams, rounds.bots,
                                  rounds.TierOf(group.level).botMaxScore);
}

Json PrizesOf(Call& call, int division, int rank) {
  const DivisionTier& tier = call.Config<DivisionRounds>().TierOf(division);
  // Ranks start at 1, so rank 1 reads index 0. A place past the list gives an empty array, which
  // callers test by its count to tell that there is no chest.
  if (!tier.prizes.HasIndex(rank - 1)) return Json::Array();
  return ToJsonValue(tier.prizes[rank - 1]);
}

Json RoundInfoOf(Call& call, const Group& group, std::string_view clubId) {
  const auto& ladder = call.Config<DivisionLadder>();
  const Division& rules = ladder.OfLevel(group.level);
  const Moves moves = MovesOf(call, group.level, group.active.end);
  // Counts clubs without bots. The answer's totalTeams is raised to maxTeams, since bots fill the
  // rest: 3 clubs of 10 give 10, while 12 clubs, after the limit was lowered to 10, still give 12.
  const int64_t teams =
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM division_teams WHERE group_id = ?", group.id)
          .Int();
  Json participants = Json::Array();
  for (const auto& [userId, points] : MemberPoints(call, group.id, clubId)) {
    // A member can have a row worth 0 points, which is not taking part.
    if (points > 0) participants.Add(userId);
  }
  Json counts = Json::Array();
  // Reads the counters, such as "division2_played", that RecordRound writes into the club's custom
  // data when a round closes. A division not yet played answers 0, and a club that is gone gives
  // an empty list.
  if (const auto club = ClubStore(call).Find(clubId)) {
    const Json custom = ParsedOr(club->customData, Json::Object());
    for (const Division& division : ladder.divisions) {
      counts.Add(Json::Object({{"id", division.Id()},
                               {"count", custom[Format("{0}_played", division.Id())].IntOr(0)}}));
    }
  }
  return Json::Object({{"round", group.id},
                       {"active", calendar::WindowJson(group.active)},
                       {"division", rules.Id()},
                       {"nextDivision", ladder.OfLevel(moves.nextDivision).Id()},
                       {"prevDivision", ladder.OfLevel(moves.prevDivision).Id()},
                       {"promoted", moves.promoted},
                       {"demoted", moves.demoted},
                       {"totalTeams", std::max<int64_t>(teams, rules.matchmaking.maxTeams)},
                       {"participants", participants},
                       {"divisionRoundCounts", counts},
                       {"maxRankForScudetto", rules.round.rankForScudetto}});
}

// The rows shown may be a part of the group, so the size of the whole group is passed apart:
// demotion is counted from the bottom. The champions' board passes one row at a time this way.
Json EntriesOf(Call& call, const Group& group, const List<Standing>& shown, int rows) {
  const auto& rounds = call.Config<DivisionRounds>();
  const Moves moves = MovesOf(call, group.level, group.active.end);
  // The looks are indexed by row.bot below, so they must reach the highest bot number shown even
  // when there is a single row. The earlier bots are needed too, since each takes a look that the
  // next must avoid.
  const List<BotClub> looks = BotLooks(call, BotPaths(rounds.bots, group.id, BotsShown(shown)));
  Json entries = Json::Array();
  for (const Standing& row : shown) {
    // A bot number from 0 up marks a bot, and a negative one a club.
    const Json team = row.bot >= 0 ? BotTeam(looks[row.bot],
                                             Format("bot_{0}_{1}", group.id, row.bot), group.level)
                                   : ClubTeam(call, group, row);
    // StatusOf gets the row and not just its rank, so a club without points is not shown as going
    // up. The prizes field tells whether the place has a chest, not what is in it.
    entries.Add(Json::Object({{"team", team},
                              {"rank", row.rank},
                              {"score", row.score},
                              {"promotionStatus", moves.StatusOf(row, rows)},
                              {"prizes", PrizesOf(call, group.level, row.rank).Count() > 0}}));
  }
  return entries;
}

List<std::pair<std::string, int64_t>> MemberPoints(Call& call, std::string_view groupId,
                                                   std::string_view clubId) {
  List<std::pair<std::string, int64_t>> points;
  // Equal scores are ordered by user id, so that ranks taken from the position in this list do not
  // change between calls.
  for (const Row& row : call.Db().Query(
           "SELECT user_id, score FROM division_members WHERE group_id = ? AND club_id = ? "
           "ORDER BY score DESC, user_id",
           groupId, clubId)) {
    points.Add({row[0].Text(), row[1].Int()});
  }
  return points;
}

namespace {

/// The keys of a player's record that a row of a players' board shows.
constexpr std::string_view kShownKeys[] = {"id",  "name",     "avatarUrl",     "lvl",
                                           "co",  "scudetti", "goldenPass",    "xpRange",
                                           "exp", "league",   "treskAnimation"};

}  // namespace

Json ShownRecord(Call& call, std::string_view userId) {
  return BoardRecord(Player(call, userId).PublicProfile(), kShownKeys);
}

}  // namespace tresk::server::divisions
