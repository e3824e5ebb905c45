/*
 * Runs a club event in which members' matches earn points for a shared chest, and each member may
 * open it once when play has ended. A finished match passes through CountMatch to
 * AddTeamEventV2Points, which adds to one row per event, club and player. Club totals, levels,
 * ranks and the status answer are computed from those rows on every call and never stored, so they
 * always agree with each other. Redeem turns the club's level and rank into prizes and records the
 * opening. Boosters and openings have their own tables, keyed by player and event. Points come
 * only in the active window, openings only from its end until the visible window closes.
 */
#include "server/competitions/club_chest/club_chest.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/calendar/calendar.h"
#include "server/clubs/club_store.h"
#include "server/competitions/divisions/division_groups.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace club_chest {
namespace {

constexpr std::string_view kEventType = "clubChest";
/// The division rounds, whose groups are the chest's boards.
constexpr std::string_view kDivisionEventType = "clubDivision";
constexpr std::string_view kStarted = "TeamEventStarted";
constexpr std::string_view kRedeemable = "TeamEventRedeemable";
constexpr int kTopRows = 10;
// Rows shown on either side of the player's club when it stands below the top rows.
constexpr int kRowsAround = 2;

// Adds nothing to the base schedule; it is the type under which the calendar registers this event.
struct ChestSchedule : calendar::Schedule {};

/// "clubChest": the part of the chest's configuration that the server reads.
struct ChestRules {
  // One step of the chest. Its points are the cost of this step alone, counted from the end of the
  // step before, not a running total.
  struct Level {
    void Fields(Archive& field) {
      field("level", level);
      field("points", points);
      field("prizes", prizes);
    }
    int level = 0;
    int points = 0;
    List<Amount> prizes;
  };
  // A rank on the board that earns the chest above the top level. The multiplier is only passed on
  // in the status answer; no points or prizes are multiplied by it here.
  struct Bonus {
    void Fields(Archive& field) {
      field("rank", rank);
      field("bonusMultiplier", bonusMultiplier);
    }
    int rank = 0;
    int bonusMultiplier = 0;
  };

  void Fields(Archive& field) {
    field("levels", levels);
    field("bonusDivision", bonusDivision);
    field("playerRedeemThreshold", playerRedeemThreshold);
    field("winPoints", winPoints);
    field("drawPoints", drawPoints);
    field("boosterMultiplier", boosterMultiplier);
    field("boosterShortcode", boosterShortcode);
    field("bonusPrizes", bonusPrizes);
  }
  // Other methods lean on these checks: Last() needs at least one level, and ChestOf uses a
  // level's number minus one as its index, so the numbers must run 1, 2, 3 without gaps. Bonus
  // ranks without bonus prizes would let a winning club open an empty chest.
  void Validate() const {
    if (levels.IsEmpty()) throw FormatError("The club chest needs its levels");
    for (int i = 0; i < levels.Count(); ++i) {
      if (levels[i].level != i + 1 || levels[i].points <= 0 || levels[i].prizes.IsEmpty()) {
        throw FormatError("The chest's levels count from 1, each with its points and prizes");
      }
    }
    if (boosterMultiplier < 1) throw FormatError("The chest's booster multiplies by 1 or more");
    if (!bonusDivision.IsEmpty() && bonusPrizes.IsEmpty()) {
      throw FormatError("The chest's bonus needs its prizes");
    }
  }

  /// The level reached with so many points, and the points inside the level that fills now.
  struct Progress {
    int level = 0;
    int current = 0;
    int max = 0;
  };
  // Pays for the levels in order until the points run out. With levels costing 100 and 200, 250
  // points give level 1 with 150 of 200; exactly 100 give level 1 with 0 of 200, since a level is
  // reached at its full cost.
  Progress ProgressOf(int64_t points) const {
    Progress progress;
    int64_t left = points;
    for (const Level& each : levels) {
      if (left < each.points) {
        progress.current = static_cast<int>(left);
        progress.max = each.points;
        return progress;
      }
      left -= each.points;
      progress.level = each.level;
    }
    // Past the last level the bar stays full and the surplus is not shown: 350 points in the same
    // example give level 2 with 200 of 200.
    progress.current = progress.max = levels.Last().points;
    return progress;
  }
  bool HasBonus(int rank) const {
    return bonusDivision.Any([&](const Bonus& bonus) { return bonus.rank == rank; });
  }
  int TopLevel() const { return levels.Last().level; }

  List<Level> levels;
  List<Bonus> bonusDivision;
  // Points a member needs of their own, earned in their present club; reaching the number exactly
  // is enough.
  int playerRedeemThreshold = 50;
  int winPoints = 10;
  int drawPoints = 4;
  // Applied when points are earned, so a change affects later matches and not the rows already
  // stored.
  int boosterMultiplier = 2;
  std::string boosterShortcode;
  /// The chest above the top level, of the clubs whose rank on the board has a bonus.
  List<Amount> bonusPrizes;
};

/// The event whose chest is filled or opened now: played from its active window's start to its
/// visible window's end, when it is settled.
Optional<calendar::Instance> EventNow(Call& call) { return calendar::ShownNow(call, kEventType); }

bool IsActive(Call& call, const calendar::Instance& event) {
  return event.active.Contains(call.Now());
}
// The moment play ends already belongs to this window, the moment the visible window ends no
// longer does.
bool InRedeemTime(Call& call, const calendar::Instance& event) {
  return call.Now() >= event.active.end && call.Now() < event.visible.end;
}

std::string DivisionOf(const StoredClub& club) { return Format("division{0}", club.level); }

bool HasBooster(Call& call, std::string_view userId, std::string_view instanceId) {
  return call.Db()
      .QueryRow("SELECT 1 FROM club_chest_boosters WHERE user_id = ? AND instance_id = ?", userId,
                instanceId)
      .HasValue();
}

// Sums every row of the club, those of players who have since left included. SUM over no rows is
// NULL, which COALESCE turns into 0 for a club that has not scored.
int64_t ClubPoints(Call& call, std::string_view instanceId, std::string_view clubId) {
  const auto row = call.Db().QueryRow(
      "SELECT COALESCE(SUM(points), 0) FROM club_chest_points WHERE instance_id = ? AND club_id = "
      "?",
      instanceId, clubId);
  return row ? (*row)[0].Int() : 0;
}

struct MemberPoints {
  std::string userId;
  int64_t points = 0;
};

// Listed in the order in which the players first scored for the club: later points update the row
// in place and keep its rowid.
List<MemberPoints> MembersPoints(Call& call, std::string_view instanceId, std::string_view clubId) {
  List<MemberPoints> members;
  for (const Row& row :
       call.Db().Query("SELECT user_id, points FROM club_chest_points WHERE instance_id = ? AND "
                       "club_id = ? ORDER BY rowid",
                       instanceId, clubId)) {
    members.Add({row[0].Text(), row[1].Int()});
  }
  return members;
}

/// The player's points in the event, in the club they earned them for.
int64_t OwnPoints(Call& call, std::string_view instanceId, std::string_view clubId,
                  std::string_view userId) {
  const auto row = call.Db().QueryRow(
      "SELECT points FROM club_chest_points WHERE instance_id = ? AND club_id = ? AND user_id = ?",
      instanceId, clubId, userId);
  return row ? (*row)[0].Int() : 0;
}

// Asks by player and event without the club, so a player who changes clubs cannot open a second
// chest in the same event.
bool HasRedeemed(Call& call, std::string_view userId, std::string_view instanceId) {
  return call.Db()
      .QueryRow("SELECT 1 FROM club_chest_redeems WHERE user_id = ? AND instance_id = ?", userId,
                instanceId)
      .HasValue();
}

struct ClubRow {
  std::string clubId;
  int64_t score = 0;
  int rank = 0;
};

/// The clubs that the club meets on its division's board: those of its group in the division
/// round played now, else those of its division.
List<std::string> RivalsOf(Call& call, const StoredClub& club) {
  List<std::string> rivals;
  const auto round = calendar::ActiveNow(call, kDivisionEventType);
  const auto group =
      round ? divisions::GroupOfClub(call, club.id, round->id) : Optional<divisions::Group>();
  if (group) {
    for (const auto& row : divisions::StandingsOf(call, *group, call.Now())) {
      // Standings also hold bots, marked by a number of 0 or more; only real clubs can have a
      // chest.
      if (row.bot < 0) rivals.Add(row.entrantId);
    }
    return rivals;
  }
  ClubStore clubs(call);
  // Takes the clubs with points from any event, past ones included; BoardOf then keeps those that
  // scored in the event it is asked about. A club that can no longer be found is passed over.
  for (const Row& row : call.Db().Query("SELECT DISTINCT club_id FROM club_chest_points")) {
    const auto other = clubs.Find(row[0].Text());
    if (other && other->level == club.level) rivals.Add(other->id);
  }
  return rivals;
}

/// The rivals that have filled the top level, by their points: they compete for the bonus. A tie
/// keeps the club that got there first.
List<ClubRow> BoardOf(Call& call, std::string_view instanceId, const StoredClub& club) {
  const auto& rules = call.Config<ChestRules>();
  const List<std::string> rivals = RivalsOf(call, club);
  List<ClubRow> rows;
  // The oldest rowid stands for the club's first points in the event, so between equal totals the
  // club that began scoring earlier comes first.
  for (const Row& row :
       call.Db().Query("SELECT club_id, SUM(points) AS total, MIN(rowid) FROM club_chest_points "
                       "WHERE instance_id = ? GROUP BY club_id ORDER BY total DESC, MIN(rowid)",
                       instanceId)) {
    if (!rivals.Contains(row[0].Text())) continue;
    if (rules.ProgressOf(row[1].Int()).level < rules.TopLevel()) continue;
    // The rank is counted after the filters, so it has no gaps: if the clubs with 900, 800 and 700
    // points are all at the top level but the second is no rival, the others get ranks 1 and 2.
    rows.Add({row[0].Text(), row[1].Int(), rows.Count() + 1});
  }
  return rows;
}

// Gives 0 for a club that is not on the board, because it is below the top level or has no points.
int RankOf(const List<ClubRow>& board, std::string_view clubId) {
  const int at = board.FindIndex([&](const ClubRow& row) { return row.clubId == clubId; });
  return at < 0 ? 0 : board[at].rank;
}

Json EntryOf(Call& call, const ClubRow& row) {
  return Json::Object({{"score", row.score},
                       {"teamData", ClubStore(call).ClubJson(row.clubId, false)},
                       {"clubId", row.clubId},
                       {"rank", row.rank}});
}

// Builds the three parts of the leaderboard from a board already in rank order. The rows around
// the club are filled only when it is outside the top rows, otherwise they stay empty.
Json LeaderboardOf(Call& call, const List<ClubRow>& board, std::string_view clubId) {
  Json top = Json::Array(), around = Json::Array();
  for (int i = 0; i < board.Count() && i < kTopRows; ++i) top.Add(EntryOf(call, board[i]));
  const int mine = board.FindIndex([&](const ClubRow& row) { return row.clubId == clubId; });
  if (mine >= kTopRows) {
    // The lower bound keeps rows of the top list from appearing twice. A club at index 11, rank
    // 12, would start at index 9 but starts at 10, so ranks 11 to 14 are sent.
    for (int i = std::max(kTopRows, mine - kRowsAround);
         i < board.Count() && i <= mine + kRowsAround; ++i) {
      around.Add(EntryOf(call, board[i]));
    }
  }
  // A club off the board gets an entry with rank 0 and no team data; StatusOf then puts its real
  // points in place of the 0.
  Json myClub = mine >= 0
                    ? EntryOf(call, board[mine])
                    : Json::Object({{"score", 0}, {"clubId", std::string(clubId)}, {"rank", 0}});
  return Json::Object(
      {{"leaderboardTop", top}, {"leaderboardAroundMe", around}, {"myClubEntry", myClub}});
}

/// What a member's chest holds: that of the club's level, at least the first, and above the top
/// for a rank with a bonus.
const List<Amount>& ChestOf(const ChestRules& rules, int level, int rank) {
  // A bonus rank lifts the chest by one. With 5 levels, a club at level 5 with a bonus gets chest
  // 6, which is above the top and so the bonus prizes. A club at level 0 gets chest 0, which is
  // raised to the first level's. The result refers into the rules and is valid only as long as
  // they are.
  const int chest = level + (rules.HasBonus(rank) ? 1 : 0);
  if (chest > rules.TopLevel()) return rules.bonusPrizes;
  return rules.levels[std::max(chest, 1) - 1].prizes;
}

/// `TeamChestV2Status` of a player in the event shown now.
Json StatusOf(Call& call, std::string_view userId) {
  const auto& rules = call.Config<ChestRules>();
  const auto event = EventNow(call);
  ClubStore clubs(call);
  const std::string clubId = clubs.ClubOf(userId);
  const auto club = clubId.empty() ? Optional<StoredClub>() : clubs.Find(clubId);
  Json levels = Json::Array(), bonus = Json::Array();
  for (const auto& level : rules.levels) {
    levels.Add(Json::Object({{"level", level.level}, {"points", level.points}}));
  }
  for (const auto& each : rules.bonusDivision) bonus.Add(ToJsonValue(each));
  Json status =
      Json::Object({{"config", Json::Object({{"levels", levels}, {"bonusDivision", bonus}})},
                    {"eventAvailable", event.HasValue() && club.HasValue()}});
  // Without an event or a club the answer ends here, with the configuration and eventAvailable
  // false; the parts below need both.
  if (!event || !club) return status;

  const int64_t points = ClubPoints(call, event->id, clubId);
  const auto progress = rules.ProgressOf(points);
  int64_t exMembers = 0;
  Json members = Json::Array();
  for (const MemberPoints& member : MembersPoints(call, event->id, clubId)) {
    // Points stay with the club when a player leaves. Such players remain in the list, marked as
    // not in the team, and their points are also summed apart while still counting in the club's
    // total.
    const bool inTeam = clubs.Member(clubId, member.userId).HasValue();
    if (!inTeam) exMembers += member.points;
    members.Add(Json::Object(
        {{"userId", member.userId},
         {"points", member.points},
         {"excluded", false},
         {"inTeam", inTeam},
         {"userData",
          clubs.UserdataOf(member.userId, clubs.Rules().userdataMembersTags).ToString()}}));
  }
  const List<ClubRow> board = BoardOf(call, event->id, *club);
  Json leaderboard = LeaderboardOf(call, board, clubId);
  // The board holds only clubs at the top level, so the club's own total is written over its entry
  // to show it below that level too.
  leaderboard.Edit("myClubEntry").Set("score", points);
  status
      .Set("eventData", Json::Object({{"visible", calendar::WindowJson(event->visible)},
                                      {"active", calendar::WindowJson(event->active)},
                                      {"maxRedeemTime", event->visible.end.ToString("O")}}))
      .Set("team", Json::Object({{"clubId", clubId},
                                 {"level", progress.level},
                                 {"levelCurrPoints", progress.current},
                                 {"levelMaxPoints", progress.max},
                                 {"points", points},
                                 {"division", DivisionOf(*club)},
                                 {"exMembersPoints", exMembers},
                                 {"members", members}}))
      .Set("player", Json::Object({{"redeemed", HasRedeemed(call, userId, event->id)},
                                   {"booster", HasBooster(call, userId, event->id)},
                                   {"playerRedeemThreshold", rules.playerRedeemThreshold}}))
      .Set("leaderboard", leaderboard);
  return status;
}

/// Whether the member may open the chest now: in the redeem window, over their threshold, once.
bool MayRedeem(Call& call, std::string_view userId, const calendar::Instance& event,
               std::string_view clubId) {
  // The empty club is ruled out first, which spares the queries. Points are looked up for the
  // present club only: a player with 60 points in a former club and 10 in this one does not reach
  // a threshold of 50.
  return !clubId.empty() && InRedeemTime(call, event) && !HasRedeemed(call, userId, event.id) &&
         OwnPoints(call, event.id, clubId, userId) >=
             call.Config<ChestRules>().playerRedeemThreshold;
}

// The calls.

Json GetStatus(Call& call) { return StatusOf(call, call.UserId()); }

/// Opens the member's chest once per event, in the redeem window, over the member's threshold.
Redemption Redeem(Call& call, const Json&) {
  const auto& rules = call.Config<ChestRules>();
  const auto event = EventNow(call);
  ClubStore clubs(call);
  const std::string clubId = clubs.ClubOf(call.UserId());
  // The event is tested before it is dereferenced, so the order of the two conditions matters. A
  // refusal is an ordinary answer with an empty prize list and changes nothing.
  if (!event || !MayRedeem(call, call.UserId(), *event, clubId)) {
    return {.redeemed = false, .data = Json::Array()};
  }
  const auto club = clubs.Find(clubId);
  const int level = rules.ProgressOf(ClubPoints(call, event->id, clubId)).level;
  // Level and rank are worked out at the moment of opening, not fixed when play ends, so the
  // board's present rivals decide whether there is a bonus.
  const int rank = club ? RankOf(BoardOf(call, event->id, *club), clubId) : 0;
  const List<Amount>& chest = ChestOf(rules, level, rank);
  Player player(call);
  for (const Amount& prize : chest) player.Add(prize.CurrencyId(), prize.value);
  // The key of the table is player and event, so a second record for the same event would fail
  // instead of passing unnoticed.
  call.Db().Execute("INSERT INTO club_chest_redeems(user_id, instance_id) VALUES(?, ?)",
                    call.UserId(), event->id);
  // Comes after the record is written, because Redeemable asks HasRedeemed and would otherwise
  // still find the chest waiting.
  PushQuickNotifications(call);
  return {.redeemed = true, .data = ToJsonValue(chest)};
}

/// A member's match that was played for stakes: not training, not an invited one.
void CountMatch(Call& call, const MatchReport& match, Json& answer) {
  if (match.stakes.isTraining || !match.request["inviteUserId"].StringOr("").empty()) return;
  const auto& rules = call.Config<ChestRules>();
  const int points = match.outcome == MatchOutcome::Won    ? rules.winPoints
                     : match.outcome == MatchOutcome::Draw ? rules.drawPoints
                                                           : 0;
  const Json earned = AddTeamEventV2Points(call, call.UserId(), points);
  if (!earned.IsNull()) answer.Set("teamEventV2Points", earned);
}

// The booster: bought once per event, while it is played.

bool IsBooster(Call& call, const PurchasableConfig& purchasable) {
  return purchasable.id == call.Config<ChestRules>().boosterShortcode;
}

// Sees every purchase, so anything but the booster must pass with true. The booster needs an event
// in play, a club and no booster yet for this event.
bool MayBuy(Call& call, const PurchasableConfig& purchasable) {
  if (!IsBooster(call, purchasable)) return true;
  const auto event = EventNow(call);
  return event && IsActive(call, *event) && !ClubStore(call).ClubOf(call.UserId()).empty() &&
         !HasBooster(call, call.UserId(), event->id);
}

// Records the booster for the player of the grant. It asks only for a shown event, not for one
// still in play, so a purchase that began just before the end of play is still recorded.
void Boost(Call& call, PurchaseGrant& grant) {
  if (!IsBooster(call, grant.purchasable)) return;
  const auto event = EventNow(call);
  if (!event) return;
  calendar::Open(call, kEventType, *event);
  // A repeated grant for the same event finds the row there and changes nothing.
  call.Db().Execute("INSERT OR IGNORE INTO club_chest_boosters(user_id, instance_id) VALUES(?, ?)",
                    grant.player.Id(), event->id);
}

// The quick notifications.

/// "TeamEventStarted": the start of the event played now, for a member of a club, due since then.
Json Started(Call& call, const std::string& userId) {
  const auto event = calendar::VisibleNow(call, kEventType);
  const bool member = !ClubStore(call).ClubOf(userId).empty();
  // Without an event in play or a club the notification is made with no start time.
  if (!event || !member || !IsActive(call, *event)) return QuickNotificationSince(kStarted, {});
  return QuickNotificationSince(kStarted, event->active.start, 1,
                                event->active.start.ToString("O"));
}

/// "TeamEventRedeemable": the member's chest waits to be opened, since the event's play ended.
Json Redeemable(Call& call, const std::string& userId) {
  const auto event = calendar::VisibleNow(call, kEventType);
  const std::string clubId = ClubStore(call).ClubOf(userId);
  // The event is dereferenced only when there is one; MayRedeem itself handles the empty club.
  const bool may = event && MayRedeem(call, userId, *event, clubId);
  return QuickNotificationSince(kRedeemable,
                                may ? Optional<DateTime>(event->active.end) : Optional<DateTime>());
}

/// At the end of the redeem window nothing is left to pay: the chests not opened are gone.
void CloseEvent(Call& call, const calendar::Instance& event) {
  for (const Row& row : call.Db().Query(
           "SELECT DISTINCT user_id FROM club_chest_points WHERE instance_id = ? ORDER BY user_id",
           event.id)) {
    PushQuickNotifications(call, row[0].Text());
  }
}

}  // namespace

// Adds points to the player's present club and returns what was counted, or null when nothing was:
// no positive points, no event in play or no club. Callers must test for null before using the
// result.
Json AddTeamEventV2Points(Call& call, std::string_view userId, int points) {
  if (points <= 0) return Json();
  const auto event = EventNow(call);
  if (!event || !IsActive(call, *event)) return Json();
  const std::string clubId = ClubStore(call).ClubOf(userId);
  if (clubId.empty()) return Json();
  const bool booster = HasBooster(call, userId, event->id);
  // The booster works only on points earned after it was bought: with the defaults a win stores 10
  // before the purchase and 20 after it.
  const int earned = points * (booster ? call.Config<ChestRules>().boosterMultiplier : 1);
  // The event is opened before a row is stored under its id, as Boost does too.
  calendar::Open(call, kEventType, *event);
  // The first points create the row and later ones add to it: 10 and then 20 leave one row with
  // 30. A player who changes clubs starts a new row and leaves the old one to the former club.
  call.Db().Execute(
      "INSERT INTO club_chest_points(instance_id, club_id, user_id, points) VALUES(?, ?, ?, ?) "
      "ON CONFLICT(instance_id, club_id, user_id) DO UPDATE SET points = points + excluded.points",
      event->id, clubId, userId, earned);
  return Json::Object({{"booster", booster}, {"points", earned}});
}

}  // namespace club_chest

// Connects the chest to the calendar, the configuration, the tables and the hooks of matches,
// purchases, rewards and notifications. MayBuy is asked when a purchase starts, Boost runs when it
// is granted.
void InstallClubChest(ServerBuilder& server) {
  using namespace club_chest;
  calendar::UseCalendar<ChestSchedule>(server, kEventType, CloseEvent);
  server.Config<ChestRules>("clubChest");
  // The points table must keep its rowid, which orders the members and breaks ties between clubs;
  // the other two tables do without one. The club is part of the key for points but not for
  // openings and boosters, which are limited to one per player and event. Deleting an account
  // removes its points, and so lowers its club's total.
  server.Schema("clubChest", {R"(
    CREATE TABLE club_chest_points(
      instance_id TEXT NOT NULL,
      club_id TEXT NOT NULL,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      points INTEGER NOT NULL,
      PRIMARY KEY(instance_id, club_id, user_id));
    CREATE TABLE club_chest_redeems(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID;
    CREATE TABLE club_chest_boosters(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID)"});
  server.Rpc("ClubChest_GetStatus", GetStatus);
  server.Use<RewardKinds>().handlers.Add("ClubChestReward", Redeem);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<PurchaseHooks>().starting.push_back(MayBuy);
  server.Use<PurchaseHooks>().granted.push_back(Boost);
  server.Use<QuickNotifications>().makers.push_back(Started);
  server.Use<QuickNotifications>().makers.push_back(Redeemable);
}

}  // namespace tresk::server
