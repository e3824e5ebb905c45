/*
 * Runs a race in which members feed an ingredient to their club, and the clubs of a round are
 * ranked by what they were fed. Each call builds a Visit, which finds the caller's club, the race
 * shown and the club's round, forming the round on the first visit while the race is active. The
 * handlers change the Visit's figures, and Answer saves them and builds the common reply from the
 * standings. A timed mission multiplies the points for a while. Redeem pays the rank's prize on
 * request after the race, CloseRace pays it to those who did not ask, and both rely on the same
 * redeemed flag.
 */
#include "server/club_wars/fat_race.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/calendar/calendar.h"
#include "server/club_wars/medieval_war_rules.h"
#include "server/club_wars/war_rounds.h"
#include "server/clubs/club_store.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "fatRace";
constexpr std::string_view kReward = "FatRaceReward";

struct RaceSchedule : calendar::Schedule {};

/// The server-only "fatRaceRules".
struct RaceRules {
  void Fields(Archive& field) {
    field("roundSize", roundSize);
    field("playerRedeemThresold", playerRedeemThresold);
    field("missionHours", missionHours);
    field("missionIngredients", missionIngredients);
    field("missionQuantity", missionQuantity);
    field("boostMultiplier", boostMultiplier);
    field("boostMinutes", boostMinutes);
    field("boostItem", boostItem);
    field("botPointsPerHour", botPointsPerHour);
    field("botClubNames", botClubNames);
    field("prizes", prizes);
  }
  void Validate() const {
    // MissionIndex divides by the mission's hours and MissionIngredients takes three neighbouring
    // entries of the list, so neither works with less than what is asked for here.
    if (roundSize < 2) throw FormatError("A race needs two clubs or more");
    if (missionHours <= 0 || missionIngredients.Count() < 3) {
      throw FormatError("The rocket mission needs its hours and three ingredients");
    }
  }
  int roundSize = 10;
  int playerRedeemThresold = 20;
  int missionHours = 8;
  List<std::string> missionIngredients;
  int missionQuantity = 5;
  int boostMultiplier = 3;
  int boostMinutes = 60;
  std::string boostItem = "fatRace.rocket";
  int botPointsPerHour = 2;
  List<std::string> botClubNames;
  List<RankPrizes> prizes;
};

std::string CurrencyOf(std::string_view ingredient) {
  return "ingredients." + std::string(ingredient);
}

struct Racer {
  std::string clubId;
  std::string name;
  Json logo;
  bool bot = false;
  int64_t score = 0;
};

// The caller's race as one call sees it. An empty roundId means that no race is shown, that the
// player has no club or that the club has no round; the figures then keep their defaults and Save
// does nothing.
struct Visit {
  explicit Visit(Call& call) : player(call) {
    clubId = ClubStore(call).ClubOf(player.Id());
    instance = calendar::ShownNow(call, kEventType);
    if (!instance || clubId.empty()) return;
    // A round is formed only while the race is active. While the race is merely shown, before or
    // after, an existing round is looked up and none is made.
    if (calendar::ActiveNow(call, kEventType)) EnsureRound(call);
    roundId = call.Db()
                  .QueryValue("SELECT round_id FROM fr_clubs WHERE instance_id = ? AND club_id = ?",
                              instance->id, clubId)
                  .Text();
    if (roundId.empty()) return;
    const auto row = call.Db().QueryRow(
        "SELECT score, redeemed, mission, boost_until, club_id FROM fr_players WHERE "
        "instance_id = ? AND user_id = ?",
        instance->id, player.Id());
    if (row && (*row)[4].Text() != clubId) {
      // What the member fed another club stays that club's: in this one the member starts again.
      call.Db().Execute(
          "UPDATE fr_players SET club_id = ?, score = 0 WHERE instance_id = ? AND user_id = ?",
          clubId, instance->id, player.Id());
    }
    if (row) {
      // The row was read before the update above, so it still names the old club: the visit that
      // moves the member starts at 0. The redeemed flag, the mission and the boost stay with the
      // member across clubs.
      score = (*row)[4].Text() == clubId ? (*row)[0].Int() : 0;
      redeemed = (*row)[1].Int() != 0;
      missionDone = (*row)[2].Int();
      boostUntil = DateTime::FromTicks((*row)[3].Int(), DateTimeKind::Utc);
    } else {
      // Mission -1 matches no mission, since their indexes begin at 0, and a boost until tick 0 is
      // long over.
      call.Db().Execute(
          "INSERT INTO fr_players(instance_id, user_id, club_id, score, redeemed, mission, "
          "boost_until) VALUES(?, ?, ?, 0, 0, -1, 0)",
          instance->id, player.Id(), clubId);
      boostUntil = DateTime::FromTicks(0, DateTimeKind::Utc);
    }
  }

  /// The club's round, made at a member's first visit: clubs of its division without a round, and
  /// bots to make up the number.
  void EnsureRound(Call& call) {
    // A club that already has a round in this race keeps it, so that later visits by any of its
    // members change nothing.
    if (!call.Db()
             .QueryValue("SELECT round_id FROM fr_clubs WHERE instance_id = ? AND club_id = ?",
                         instance->id, clubId)
             .Text()
             .empty()) {
      return;
    }
    calendar::Open(call, kEventType, *instance);
    const auto& rules = call.Config<RaceRules>();
    const std::string id = NewRoundId(instance->id, clubId);
    // The clubs that have no round in this race yet, from which DivisionMates draws; the order by
    // id keeps the candidates in the same order for the same data.
    List<std::string> free;
    for (const auto& row :
         call.Db().Query("SELECT id FROM clubs WHERE id != ? AND id NOT IN (SELECT club_id FROM "
                         "fr_clubs WHERE instance_id = ?) ORDER BY id",
                         clubId, instance->id)) {
      free.Add(row[0].Text());
    }
    const auto clubs = DivisionMates(call, clubId, free, rules.roundSize);
    // The number of bots is fixed as the round is formed: a round of 10 with 4 clubs keeps 6 bots.
    // They have no rows of their own, since Standings works them out from this number at each
    // read.
    call.Db().Execute("INSERT INTO fr_rounds(id, instance_id, bots, formed_at) VALUES(?, ?, ?, ?)",
                      id, instance->id, rules.roundSize - clubs.Count(), call.Now().Ticks());
    // These are the only rows that tie a club to a round, so the caller's own club has to be among
    // them for the constructor to find its round afterwards.
    for (const auto& club : clubs) {
      call.Db().Execute(
          "INSERT INTO fr_clubs(instance_id, club_id, round_id, score) VALUES(?, ?, ?, 0)",
          instance->id, club, id);
    }
  }

  // Feeding and missions need all of this: a round, a moment inside the active window and a race
  // that is not settled. Redeem does not ask for it, since it pays after the window.
  bool Active(Call& call) const {
    return instance && !roundId.empty() && instance->active.Contains(call.Now()) &&
           !calendar::IsSettled(call, kEventType, instance->id);
  }
  std::string Resource() const { return instance ? instance->customData : std::string(); }
  // Gives 1 outside the boost, so that callers can multiply without asking whether one is running.
  int Multiplier(Call& call) const {
    return call.Now() < boostUntil ? call.Config<RaceRules>().boostMultiplier : 1;
  }
  // Writes the member's own figures. The club's score is not among them, since AddResources adds
  // to it directly in the table.
  void Save(Call& call) {
    if (roundId.empty()) return;
    call.Db().Execute(
        "UPDATE fr_players SET score = ?, redeemed = ?, mission = ?, boost_until = ? WHERE "
        "instance_id = ? AND user_id = ?",
        score, redeemed ? 1 : 0, missionDone, boostUntil.Ticks(), instance->id, player.Id());
  }

  Player player;
  std::string clubId;
  Optional<calendar::Instance> instance;
  std::string roundId;
  int64_t score = 0;
  bool redeemed = false;
  int64_t missionDone = -1;
  DateTime boostUntil;
};

/// The round's clubs, best first; the bots score on a timetable drawn from the round.
List<Racer> Standings(Call& call, const std::string& roundId, const calendar::Instance& instance) {
  List<Racer> racers;
  for (const auto& row : call.Db().Query(
           "SELECT f.club_id, c.name, c.logo, f.score FROM fr_clubs f LEFT JOIN clubs c ON c.id = "
           "f.club_id WHERE f.round_id = ? ORDER BY f.club_id",
           roundId)) {
    // The join leaves the name and the logo empty when the club's row no longer exists; such a
    // club still keeps its place in the round.
    racers.Add({.clubId = row[0].Text(),
                .name = row[1].Text(),
                .logo = Json::TryParse(row[2].Text()).ValueOr(Json::Object()),
                .score = row[3].Int()});
  }
  const auto round =
      call.Db().QueryRow("SELECT bots, formed_at FROM fr_rounds WHERE id = ?", roundId);
  const auto& rules = call.Config<RaceRules>();
  // The bots count from the later of the race's start and the round's forming, so that a round
  // formed late does not begin with its bots far ahead.
  const DateTime start =
      std::max(instance.active.start, DateTime::FromTicks((*round)[1].Int(), DateTimeKind::Utc));
  // Stopping at the race's end keeps the bots' scores final, so that Redeem and CloseRace find the
  // same standings however late they run.
  const DateTime upTo = std::min(call.Now(), instance.active.end);
  // Only full hours count. In a round formed 3 hours into the race, 5.5 hours in gives 2 hours; at
  // 2 points an hour the first three bots have 4, 8 and 12, and the fourth has 4 again.
  const int64_t hours = upTo > start ? (upTo - start).Ticks() / TimeSpan::FromHours(1).Ticks() : 0;
  const int64_t seed = BotSeedOf(roundId);
  for (int b = 0; b < (*round)[0].Int(); ++b) {
    // Collected anew for each bot, so that the logos of the bots added before it are taken into
    // account as well.
    const auto worn = racers.Select([](const Racer& racer) { return racer.logo; });
    racers.Add({.clubId = BotClubId(roundId, b + 1),
                .name = BotClubName(rules.botClubNames, seed, b, Format("Bot {0}", b + 1)),
                .logo = BotClubLogo(seed + b, worn),
                .bot = true,
                .score = hours * rules.botPointsPerHour * (b % 3 + 1)});
  }
  // The negated score sorts the highest first, and the club id settles ties, so that equal scores
  // give the same order at each read.
  return racers.OrderBy([](const Racer& r) { return std::make_pair(-r.score, r.clubId); });
}

List<Racer> Standings(Call& call, const Visit& visit) {
  return Standings(call, visit.roundId, *visit.instance);
}

// The place counted from 1, or 0 when the club is not in the standings.
int RankOf(const List<Racer>& standings, std::string_view clubId) {
  for (int i = 0; i < standings.Count(); ++i) {
    if (standings[i].clubId == clubId) return i + 1;
  }
  return 0;
}

const RankPrizes* PrizesOf(Call& call, int rank) {
  return PrizesOfRank(call.Config<RaceRules>().prizes, rank);
}

/// The mission of the current 8 hours: three ingredients of the rules' list, drawn by its index.
int64_t MissionIndex(Call& call, const calendar::Instance& instance) {
  const auto every = TimeSpan::FromHours(call.Config<RaceRules>().missionHours);
  // Whole missions since the start: with missions of 8 hours, 17 hours in gives 2. A race that is
  // shown but has not begun would give a negative number, which becomes 0.
  return std::max<int64_t>((call.Now() - instance.active.start).Ticks() / every.Ticks(), 0);
}

int64_t MissionIndex(Call& call, const Visit& visit) { return MissionIndex(call, *visit.instance); }

DateTime MissionStart(Call& call, const calendar::Instance& instance, int64_t index) {
  const auto every = TimeSpan::FromHours(call.Config<RaceRules>().missionHours);
  return instance.active.start + every * static_cast<int>(index);
}

// The last mission is cut off by the race's end: in a race of 60 hours, mission 7 runs from hour
// 56 to hour 60, not to hour 64.
DateTime MissionEnd(Call& call, const calendar::Instance& instance, int64_t index) {
  const auto every = TimeSpan::FromHours(call.Config<RaceRules>().missionHours);
  return std::min(instance.active.start + every * static_cast<int>(index + 1), instance.active.end);
}

List<std::string> MissionIngredients(Call& call, int64_t index) {
  const auto& all = call.Config<RaceRules>().missionIngredients;
  List<std::string> chosen;
  // The window moves by one entry for each mission and wraps around: with five entries, mission 4
  // takes entries 4, 0 and 1. Two neighbouring missions therefore share ingredients.
  for (int k = 0; k < 3; ++k) chosen.Add(all[static_cast<int>((index + k) % all.Count())]);
  return chosen;
}

Json MissionJson(Call& call, const Visit& visit) {
  const auto& rules = call.Config<RaceRules>();
  const int64_t index = MissionIndex(call, visit);
  const DateTime start = MissionStart(call, *visit.instance, index);
  Json ingredients = Json::Array();
  for (const auto& id : MissionIngredients(call, index)) {
    ingredients.Add(Json::Object({{"ingredientId", id}, {"value", rules.missionQuantity}}));
  }
  return Json::Object({{"missionStartTime", start.ToString("O")},
                       {"missionEndTime", MissionEnd(call, *visit.instance, index).ToString("O")},
                       {"boostDuration", Format("{0}m", rules.boostMinutes)},
                       {"boostMultiplier", rules.boostMultiplier},
                       {"ingredients", ingredients}});
}

Json Answer(Call& call, Visit& visit, int64_t posted = 0, int64_t donated = 0) {
  // Saved before anything is read, because the member list below comes from fr_players and would
  // otherwise show the caller's score from before this call.
  visit.Save(call);
  const auto& rules = call.Config<RaceRules>();
  Json answer = Json::Object({{"team", Json::Array()},
                              {"player", Json::Array()},
                              {"excluded", Json::Array()},
                              {"prizes", Json::Array()},
                              {"prizePreviews", Json::Array()},
                              {"redeemed", visit.redeemed},
                              {"resourceId", visit.Resource()},
                              {"resourceCurrencyId", "currency." + CurrencyOf(visit.Resource())},
                              {"postedScore", posted},
                              {"donatedQuantity", donated},
                              {"multiplier", visit.Multiplier(call)},
                              {"boostMissionMultiplierActive", visit.Multiplier(call)},
                              {"playerRedeemThresold", rules.playerRedeemThresold},
                              {"userTransaction", visit.player.Transaction()}});
  Json previews = Json::Array();
  for (const auto& p : rules.prizes) {
    previews.Add(Json::Object({{"name", Format("FatRace_Prize_{0}", p.rank)},
                               {"rank", p.rank},
                               {"prizes", PrizesJson(p.prizes)}}));
  }
  answer.Set("prizePreviews", previews);
  // Without a round the reply keeps its empty lists and has no mission fields, but still carries
  // the prize previews.
  if (visit.roundId.empty()) return answer;
  Json team = Json::Array();
  Json players = Json::Array();
  const auto standings = Standings(call, visit);
  for (int i = 0; i < standings.Count(); ++i) {
    const auto& r = standings[i];
    team.Add(Json::Object(
        {{"team", Json::Object({{"_id", r.clubId}, {"name", r.name}, {"logo", r.logo}})},
         {"rank", i + 1},
         {"score", r.score}}));
  }
  // Members are numbered row by row, so equal scores get different ranks, in the order of their
  // ids.
  int rank = 0;
  for (const auto& row : call.Db().Query(
           "SELECT m.user_id, COALESCE(p.score, 0) FROM club_members m LEFT JOIN fr_players p ON "
           "p.user_id = m.user_id AND p.instance_id = ? WHERE m.club_id = ? ORDER BY "
           "COALESCE(p.score, 0) DESC, m.user_id",
           visit.instance->id, visit.clubId)) {
    // The member as every profile is sent, which the game reads as a player.
    const std::string memberId = row[0].Text();
    players.Add(Json::Object({{"userId", memberId},
                              {"score", row[1].Int()},
                              {"rank", ++rank},
                              {"excluded", false},
                              {"user", Player(call, memberId).PublicProfile()}}));
  }
  answer.Set("team", team).Set("player", players);
  // The prize of the present rank is shown as soon as the member has fed enough, even during the
  // race; Redeem makes its own check of the time.
  const int clubRank = RankOf(standings, visit.clubId);
  if (const auto* prizes = PrizesOf(call, clubRank);
      prizes && visit.score >= rules.playerRedeemThresold) {
    answer.Set("prizes", PrizesJson(prizes->prizes));
  }
  const int64_t index = MissionIndex(call, visit);
  const auto every = TimeSpan::FromHours(rules.missionHours);
  // Not cut at the race's end as MissionEnd is, because the comparison with that end is what tells
  // whether another mission follows.
  const DateTime next = visit.instance->active.start + every * static_cast<int>(index + 1);
  answer.Set("boostMission", MissionJson(call, visit))
      .Set("boostMissionCompleted", visit.missionDone == index)
      .Set("hasNextMission", next < visit.instance->active.end)
      .Set("nextMissionStartTime", next.ToString("O"))
      .Set("nextResourceUpdate",
           std::min(call.Now() + TimeSpan::FromMinutes(5), visit.instance->active.end)
               .ToString("O"));
  visit.Save(call);
  return answer;
}

Json GetStatus(Call& call) {
  Visit visit(call);
  return Answer(call, visit);
}

/// Feeds the club's mascot: takes that many of the week's ingredient, and adds them, times the
/// boost, to the club and to the player.
Json AddResources(Call& call, const Json& request) {
  const int64_t quantity = request["quantity"].Int64Or(0);
  // Refused before the visit is made, so that a bad number neither forms a round nor touches a
  // balance.
  if (quantity <= 0 || quantity > 1000) throw BadRequest("quantity is not valid");
  Visit visit(call);
  if (!visit.Active(call)) throw Conflict("The race is not being run");
  const std::string currency = CurrencyOf(visit.Resource());
  if (!visit.player.CanAfford(currency, quantity)) throw Conflict("Not enough of the ingredient");
  visit.player.Add(currency, -quantity);
  // The boost multiplies the points and not the price: 10 units under a multiplier of 3 take 10
  // from the player and post 30.
  const int64_t posted = quantity * visit.Multiplier(call);
  visit.score += posted;
  // Added inside the statement, so the club's total does not depend on a value read earlier in the
  // call. The member's own score is written by Answer.
  call.Db().Execute("UPDATE fr_clubs SET score = score + ? WHERE instance_id = ? AND club_id = ?",
                    posted, visit.instance->id, visit.clubId);
  return Answer(call, visit, posted, quantity);
}

/// Takes the mission's ingredients and starts the boost, once per mission.
Json CompleteBoostMission(Call& call) {
  Visit visit(call);
  if (!visit.Active(call)) throw Conflict("The race is not being run");
  const auto& rules = call.Config<RaceRules>();
  const int64_t index = MissionIndex(call, visit);
  // The stored index names the last mission completed, so the next mission opens by itself once
  // the index moves on.
  if (visit.missionDone == index) throw Conflict("The mission is already complete");
  const auto ingredients = MissionIngredients(call, index);
  // All ingredients are checked before the first is taken, so that a refusal does not leave the
  // player charged for a part of them.
  for (const auto& id : ingredients) {
    if (!visit.player.CanAfford(CurrencyOf(id), rules.missionQuantity)) {
      throw Conflict("Not enough ingredients for the mission");
    }
  }
  for (const auto& id : ingredients) visit.player.Add(CurrencyOf(id), -rules.missionQuantity);
  visit.missionDone = index;
  visit.boostUntil = call.Now() + TimeSpan::FromMinutes(rules.boostMinutes);
  // The item expires together with the boost, so that what the player holds agrees with what
  // Multiplier applies.
  visit.player.AddItem(rules.boostItem, visit.boostUntil);
  PushQuickNotifications(call);
  return Answer(call, visit);
}

/// The prize of the club's rank, once, to a member who fed enough, after the race.
Redemption Redeem(Call& call, const Json&) {
  Visit visit(call);
  // An empty result means that nothing was paid, whichever condition failed. The time is compared
  // with the active window's end because the race may still be shown for a while after it.
  if (visit.roundId.empty() || visit.redeemed || call.Now() < visit.instance->active.end) {
    return {};
  }
  const auto& rules = call.Config<RaceRules>();
  if (visit.score < rules.playerRedeemThresold) return {};
  const auto* prizes = PrizesOf(call, RankOf(Standings(call, visit), visit.clubId));
  if (!prizes) return {};
  PayPrizes(visit.player, prizes->prizes);
  // CloseRace skips members whose flag is set, so it has to be stored in the same call that pays.
  visit.redeemed = true;
  visit.Save(call);
  return {.redeemed = true, .data = PrizesJson(prizes->prizes)};
}

/// "FatRace": the race shown to a member of a club, since it came to be shown.
Json QuickNotification(Call& call, const std::string& userId) {
  const auto instance = calendar::VisibleNow(call, kEventType);
  if (!instance || ClubStore(call).ClubOf(userId).empty())
    return QuickNotificationSince("FatRace", {});
  return QuickNotificationSince("FatRace", instance->visible.start);
}

/// The rocket mission that a member of a racing club has not completed yet, with its end, its
/// ingredients and whether the member holds them all, due since the mission began.
Json MissionNotification(Call& call, const std::string& userId) {
  const auto none = QuickNotificationSince("FatRaceMission", {});
  const auto instance = calendar::ActiveNow(call, kEventType);
  const std::string clubId = ClubStore(call).ClubOf(userId);
  if (!instance || clubId.empty() || calendar::IsSettled(call, kEventType, instance->id)) {
    return none;
  }
  if (call.Db()
          .QueryValue("SELECT round_id FROM fr_clubs WHERE instance_id = ? AND club_id = ?",
                      instance->id, clubId)
          .Text()
          .empty()) {
    return none;
  }
  const int64_t index = MissionIndex(call, *instance);
  const auto done = call.Db().QueryRow(
      "SELECT mission FROM fr_players WHERE instance_id = ? AND user_id = ?", instance->id, userId);
  // A member without a row has not opened the race yet and so still has the mission to do.
  if (done && (*done)[0].Int() == index) return none;
  const auto& rules = call.Config<RaceRules>();
  const Player member(call, userId);
  bool held = true;
  Json ingredients = Json::Array();
  for (const auto& id : MissionIngredients(call, index)) {
    ingredients.Add(id);
    // One ingredient that is short makes this false for good, while the loop goes on so that all
    // three are listed.
    held = held && member.CanAfford(CurrencyOf(id), rules.missionQuantity);
  }
  const Json data =
      Json::Object({{"missionEndTime", MissionEnd(call, *instance, index).ToString("O")},
                    {"canFullFill", held},
                    {"ingredients", ingredients}});
  // Due since the mission's start, so each new mission carries a new moment.
  return QuickNotificationSince("FatRaceMission", MissionStart(call, *instance, index), 1,
                                data.ToString());
}

/// Every member who took part hears of the race's end. One who fed enough for the club's prize
/// and did not redeem it while the race was still shown is paid it now, once.
void CloseRace(Call& call, const calendar::Instance& instance) {
  struct Member {
    std::string userId;
    std::string clubId;
    std::string roundId;
    bool owed = false;
  };
  const auto& rules = call.Config<RaceRules>();
  List<Member> members;
  // The rows are copied into a list first, because the loop below writes to the same table. The
  // join uses the club kept in the member's row, so the prize follows the club whose score the
  // member holds and not a club joined since.
  for (const auto& row : call.Db().Query(
           "SELECT p.user_id, p.club_id, c.round_id, p.score, p.redeemed FROM fr_players p JOIN "
           "fr_clubs c ON c.instance_id = p.instance_id AND c.club_id = p.club_id WHERE "
           "p.instance_id = ? ORDER BY p.user_id",
           instance.id)) {
    members.Add({.userId = row[0].Text(),
                 .clubId = row[1].Text(),
                 .roundId = row[2].Text(),
                 .owed = row[3].Int() >= rules.playerRedeemThresold && row[4].Int() == 0});
  }
  for (const Member& member : members) {
    // Only those owed need the standings. A rank without a prize gives null here too, and such a
    // member is notified but not paid or marked.
    const auto* prizes =
        member.owed
            ? PrizesOf(call, RankOf(Standings(call, member.roundId, instance), member.clubId))
            : nullptr;
    if (prizes) {
      Player player(call, member.userId);
      PayPrizes(player, prizes->prizes);
      call.Db().Execute("UPDATE fr_players SET redeemed = 1 WHERE instance_id = ? AND user_id = ?",
                        instance.id, member.userId);
    }
    PushQuickNotifications(call, member.userId);
  }
}

}  // namespace

void InstallFatRace(ServerBuilder& server) {
  calendar::UseCalendar<RaceSchedule>(server, kEventType, CloseRace);
  server.Config<RaceRules>("fatRaceRules");
  // The key of fr_clubs allows a club one round in each race, and the key of fr_players gives a
  // member one row in each race whatever the club, which is why a change of club updates the row.
  server.Schema("fatRace", {R"(
    CREATE TABLE fr_rounds(
      id TEXT PRIMARY KEY,
      instance_id TEXT NOT NULL,
      bots INTEGER NOT NULL,
      formed_at INTEGER NOT NULL);
    CREATE TABLE fr_clubs(
      instance_id TEXT NOT NULL,
      club_id TEXT NOT NULL,
      round_id TEXT NOT NULL REFERENCES fr_rounds(id),
      score INTEGER NOT NULL,
      PRIMARY KEY(instance_id, club_id)) WITHOUT ROWID;
    CREATE INDEX fr_clubs_by_round ON fr_clubs(round_id);
    CREATE TABLE fr_players(
      instance_id TEXT NOT NULL,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL,
      score INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      mission INTEGER NOT NULL,
      boost_until INTEGER NOT NULL,
      PRIMARY KEY(instance_id, user_id)) WITHOUT ROWID)"});
  server.Rpc("FatRace_GetStatus", GetStatus);
  server.Rpc("FatRace_AddResources", AddResources);
  server.Rpc("FatRace_CompleteBoostMission", CompleteBoostMission);
  server.Use<RewardKinds>().handlers.Add(std::string(kReward), Redeem);
  server.Use<QuickNotifications>().makers.push_back(QuickNotification);
  server.Use<QuickNotifications>().makers.push_back(MissionNotification);
}

}  // namespace tresk::server
