#include "server/club_wars/team_war.h"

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
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "teamWar";
/// The week's two wars, each a schedule of its own under the one event type.
constexpr std::string_view kEarlyWar = "teamWar";
constexpr std::string_view kLateWar = "teamWarLate";
constexpr std::string_view kWars[] = {kEarlyWar, kLateWar};
constexpr std::string_view kReward = "TeamWarReward";
constexpr std::string_view kConsolation = "TeamWarNotificationReward";
constexpr std::string_view kQuickNotification = "TeamWar";
constexpr std::string_view kLadderResetItem = "teamWar.ladderReset";
constexpr std::string_view kPaidTrackItem = "teamWar.paidTrack";
/// A match id the device made up must be longer than this.
constexpr size_t kShortestMatchId = 2;

struct EarlySchedule : calendar::Schedule {};
struct LateSchedule : calendar::Schedule {};

/// The published "teamWar", which the game reads too: what the server needs of it.
struct TeamWarSettings {
  void Fields(Archive& field) {
    field("minTeamSize", minTeamSize);
    field("tableId", tableId);
    field("pointsForMatch", pointsForMatch);
    field("intermediatePrizeIAP", intermediatePrizeIAP);
  }
  void Validate() const {
    if (tableId.empty()) throw FormatError("The team war needs its table");
    if (pointsForMatch <= 0) throw FormatError("A war match needs its points");
  }
  int minTeamSize = 1;
  std::string tableId;
  int pointsForMatch = 1;
  /// The purchasable that grants the paid track.
  std::string intermediatePrizeIAP;
};

/// The server-only "teamWarRules": the matchmaking, the booster period, the bots and the prizes.
struct TeamWarRules {
  void Fields(Archive& field) {
    field("matchmakingHours", matchmakingHours);
    field("boostTime", boostTime);
    field("boostMultiplier", boostMultiplier);
    field("playerRedeemThresold", playerRedeemThresold);
    field("botScoreMinutes", botScoreMinutes);
    field("botClubNames", botClubNames);
    field("ladder", ladder);
    field("winPrizes", winPrizes);
    field("consolation", consolation);
  }
  void Validate() const {
    if (matchmakingHours < 0) throw FormatError("The matchmaking cannot last less than nothing");
    if (botScoreMinutes <= 0) throw FormatError("The bot clubs need their pace");
  }
  int matchmakingHours = 2;
  /// From the war's start.
  OffsetWindow boostTime;
  int boostMultiplier = 2;
  int playerRedeemThresold = 3;
  int botScoreMinutes = 120;
  List<std::string> botClubNames;
  List<LadderRung> ladder;
  List<WarPrize> winPrizes;
  List<WarPrize> consolation;
};

// ---- Instances and wars.

struct KeptInstance {
  void Fields(Archive& field) {
    field("id", id);
    field("schedule", schedule);
    field("activeStart", activeStart);
    field("activeEnd", activeEnd);
  }
  std::string id;
  std::string schedule;
  DateTime activeStart;
  DateTime activeEnd;
};

struct War {
  std::string id;
  KeptInstance instance;
  std::string clubA;
  std::string clubB;
  bool bot = false;
  std::string botName;
  int64_t seed = 0;
  DateTime pairedAt;

  DateTime MatchmakingEnd(Call& call) const {
    return instance.activeStart + TimeSpan::FromHours(call.Config<TeamWarRules>().matchmakingHours);
  }
  std::string Rival(std::string_view clubId) const { return clubId == clubA ? clubB : clubA; }
};

War ReadWar(const Row& row) {
  return {.id = row[0].Text(),
          .instance = FromJson<KeptInstance>(row[1].Text()),
          .clubA = row[2].Text(),
          .clubB = row[3].Text(),
          .bot = row[4].Int() != 0,
          .botName = row[5].Text(),
          .seed = row[6].Int(),
          .pairedAt = DateTime::FromTicks(row[7].Int(), DateTimeKind::Utc)};
}

Optional<War> LoadWar(Call& call, std::string_view warId) {
  const auto row = call.Db().QueryRow(
      "SELECT id, instance, club_a, club_b, bot, bot_name, seed, paired_at FROM tw_wars "
      "WHERE id = ?",
      std::string(warId));
  if (!row) return {};
  return ReadWar(*row);
}

/// The club's war that ended last, at that moment or before.
Optional<War> LastWarOf(Call& call, const std::string& clubId, int64_t upToTicks) {
  const auto row = call.Db().QueryRow(
      "SELECT id, instance, club_a, club_b, bot, bot_name, seed, paired_at FROM tw_wars "
      "WHERE (club_a = ? OR club_b = ?) AND ends <= ? ORDER BY ends DESC LIMIT 1",
      clubId, clubId, upToTicks);
  if (!row) return {};
  return ReadWar(*row);
}

List<std::string> MembersOf(Call& call, std::string_view clubId) {
  List<std::string> members;
  for (const auto& row :
       call.Db().Query("SELECT user_id FROM club_members WHERE club_id = ? ORDER BY user_id",
                       std::string(clubId))) {
    members.Add(row[0].Text());
  }
  return members;
}

void PushToMembers(Call& call, std::string_view clubId) {
  for (const auto& member : MembersOf(call, clubId)) PushQuickNotifications(call, member);
}

/// The active war instance of the two, once the ended ones are settled.
Optional<std::pair<std::string, calendar::Instance>> ActiveInstance(Call& call) {
  for (const auto schedule : kWars) {
    calendar::Settle(call, schedule);
    if (auto instance = calendar::ActiveNow(call, schedule)) {
      return std::make_pair(std::string(schedule), *instance);
    }
  }
  return {};
}

Optional<calendar::Instance> VisibleInstance(Call& call) {
  for (const auto schedule : kWars) {
    if (auto instance = calendar::VisibleNow(call, schedule)) return instance;
  }
  return {};
}

int64_t ClubScore(Call& call, std::string_view instanceId, std::string_view clubId) {
  return call.Db()
      .QueryValue("SELECT score FROM tw_clubs WHERE instance_id = ? AND club_id = ?",
                  std::string(instanceId), std::string(clubId))
      .Int();
}

/// A bot club loads a ball on its own timetable from the pairing to the war's end.
int64_t BotScore(Call& call, const War& war) {
  const DateTime upTo = std::min(call.Now(), war.instance.activeEnd);
  if (upTo <= war.pairedAt) return 0;
  const int minutes = call.Config<TeamWarRules>().botScoreMinutes;
  // The seed sets each bot's pace a little apart from the others'.
  const TimeSpan every = TimeSpan::FromMinutes(minutes + static_cast<int>(war.seed % minutes));
  return (upTo - war.pairedAt).Ticks() / every.Ticks();
}

int64_t ScoreOf(Call& call, const War& war, std::string_view clubId) {
  if (war.bot && clubId == war.clubB) return BotScore(call, war);
  return ClubScore(call, war.instance.id, clubId);
}

/// 1 when the club won, -1 when it lost, 0 for a tie.
int ResultOf(Call& call, const War& war, std::string_view clubId) {
  const int64_t us = ScoreOf(call, war, clubId);
  const int64_t them = ScoreOf(call, war, war.Rival(clubId));
  return us > them ? 1 : us < them ? -1 : 0;
}

void NewWar(Call& call, const std::string& schedule, const calendar::Instance& instance,
            const std::string& clubA, const std::string& clubB) {
  const auto& rules = call.Config<TeamWarRules>();
  const std::string id = NewRoundId(instance.id, clubA);
  const auto seed = static_cast<int64_t>(std::hash<std::string>{}(id) & 0x7fffffff);
  const bool bot = clubB.empty();
  const std::string rival = bot ? Format("bot-{0}", id) : clubB;
  const std::string botName = bot ? BotClubName(rules.botClubNames, seed, 0, "Bot") : std::string();
  const KeptInstance kept{.id = instance.id,
                          .schedule = schedule,
                          .activeStart = instance.active.start,
                          .activeEnd = instance.active.end};
  call.Db().Execute(
      "INSERT INTO tw_wars(id, instance_id, instance, ends, club_a, club_b, bot, bot_name, seed, "
      "paired_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      id, instance.id, ToJson(kept), instance.active.end.Ticks(), clubA, rival, bot ? 1 : 0,
      botName, seed, call.Now().Ticks());
  call.Db().Execute("UPDATE tw_clubs SET war_id = ? WHERE instance_id = ? AND club_id IN (?, ?)",
                    id, instance.id, clubA, clubB);
  PushToMembers(call, clubA);
  if (!bot) PushToMembers(call, clubB);
}

/// Once the matchmaking is over, pairs the instance's clubs in the order they signed up; the one
/// left over meets a bot club.
void Pair(Call& call, const std::string& schedule, const calendar::Instance& instance) {
  const DateTime end =
      instance.active.start + TimeSpan::FromHours(call.Config<TeamWarRules>().matchmakingHours);
  if (call.Now() < end) return;
  List<std::string> waiting;
  for (const auto& row : call.Db().Query(
           "SELECT club_id FROM tw_clubs WHERE instance_id = ? AND war_id = '' ORDER BY joined, "
           "club_id",
           instance.id)) {
    waiting.Add(row[0].Text());
  }
  for (int i = 0; i < waiting.Count(); i += 2) {
    NewWar(call, schedule, instance, waiting[i], i + 1 < waiting.Count() ? waiting[i + 1] : "");
  }
}

void PairAll(Call& call) {
  if (const auto active = ActiveInstance(call)) Pair(call, active->first, active->second);
}

/// A bot club's balls are counted from the clock, so nothing else tells an open panel of them: as
/// each comes due in a war still in play, its rival's members hear of it as of a rival's win
/// (`bot_pushed`: the balls they have heard of).
void PushBotBalls(Call& call) {
  List<std::pair<War, int64_t>> wars;
  for (const auto& row : call.Db().Query(
           "SELECT id, instance, club_a, club_b, bot, bot_name, seed, paired_at, bot_pushed FROM "
           "tw_wars WHERE bot = 1 AND ends > ? ORDER BY id",
           call.Now().Ticks())) {
    wars.Add({ReadWar(row), row[8].Int()});
  }
  for (const auto& [war, pushed] : wars) {
    const int64_t balls = BotScore(call, war);
    if (balls <= pushed) continue;
    call.Db().Execute("UPDATE tw_wars SET bot_pushed = ? WHERE id = ?", balls, war.id);
    PushToMembers(call, war.clubA);
  }
}

// ---- A member in a war.

struct Fighter {
  bool found = false;
  int64_t score = 0;
  bool redeemed = false;
  bool notified = false;
  LadderProgress ladder;
  Json lastMatch;
};

Fighter LoadFighter(Call& call, std::string_view warId, std::string_view userId) {
  const auto row = call.Db().QueryRow(
      "SELECT score, wins, redeemed, notified, iap, free_redeemed, iap_redeemed, last_match FROM "
      "tw_players WHERE war_id = ? AND user_id = ?",
      std::string(warId), std::string(userId));
  if (!row) return {.lastMatch = Json::Object()};
  const auto& r = *row;
  return {.found = true,
          .score = r[0].Int(),
          .redeemed = r[2].Int() != 0,
          .notified = r[3].Int() != 0,
          .ladder = {.wins = static_cast<int>(r[1].Int()),
                     .iap = r[4].Int() != 0,
                     .freeRedeemed = FromJson<List<int>>(r[5].Text()),
                     .iapRedeemed = FromJson<List<int>>(r[6].Text())},
          .lastMatch = Json::TryParse(r[7].Text()).ValueOr(Json::Object())};
}

void SaveFighter(Call& call, std::string_view warId, std::string_view userId,
                 std::string_view clubId, const Fighter& f) {
  call.Db().Execute(
      "INSERT INTO tw_players(war_id, user_id, club_id, score, wins, redeemed, notified, iap, "
      "free_redeemed, iap_redeemed, last_match) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT(war_id, user_id) DO UPDATE SET club_id = excluded.club_id, "
      "score = excluded.score, wins = excluded.wins, redeemed = excluded.redeemed, "
      "notified = excluded.notified, iap = excluded.iap, free_redeemed = excluded.free_redeemed, "
      "iap_redeemed = excluded.iap_redeemed, last_match = excluded.last_match",
      std::string(warId), std::string(userId), std::string(clubId), f.score, f.ladder.wins,
      f.redeemed ? 1 : 0, f.notified ? 1 : 0, f.ladder.iap ? 1 : 0, ToJson(f.ladder.freeRedeemed),
      ToJson(f.ladder.iapRedeemed), f.lastMatch.ToString());
}

/// The caller's war now: the instance played, the club's war in it once paired, and the last war
/// that ended.
struct Visit {
  explicit Visit(Call& call) : player(call) {
    clubId = ClubStore(call).ClubOf(player.Id());
    active = ActiveInstance(call);
    if (clubId.empty()) return;
    if (active) {
      calendar::Open(call, active->first, active->second);
      call.Db().Execute(
          "INSERT OR IGNORE INTO tw_clubs(instance_id, club_id, war_id, score, joined) "
          "VALUES(?, ?, '', 0, ?)",
          active->second.id, clubId, call.Now().Ticks());
      Pair(call, active->first, active->second);
      const auto warId = call.Db()
                             .QueryValue(
                                 "SELECT war_id FROM tw_clubs WHERE instance_id = ? AND "
                                 "club_id = ?",
                                 active->second.id, clubId)
                             .Text();
      if (!warId.empty()) war = LoadWar(call, warId);
      if (war) fighter = LoadFighter(call, war->id, player.Id());
    } else if (const auto shown = VisibleInstance(call); shown && call.Now() >= shown->active.end) {
      // The war that has ended stays on show with its ladder, whose reached rungs its fighters
      // still take and whose paid track they may still open.
      const auto warId = call.Db()
                             .QueryValue(
                                 "SELECT war_id FROM tw_clubs WHERE instance_id = ? AND "
                                 "club_id = ?",
                                 shown->id, clubId)
                             .Text();
      if (!warId.empty()) war = LoadWar(call, warId);
      if (war) fighter = LoadFighter(call, war->id, player.Id());
      if (!fighter.found) war.Reset();
    }
    previous = LastWarOf(call, clubId, call.Now().Ticks());
    if (previous) previousFighter = LoadFighter(call, previous->id, player.Id());
  }

  bool Matchmaking(Call& call) const {
    return active &&
           call.Now() < active->second.active.start +
                            TimeSpan::FromHours(call.Config<TeamWarRules>().matchmakingHours);
  }
  bool InProgress(Call& call) const {
    return war && !Matchmaking(call) && call.Now() < war->instance.activeEnd;
  }
  /// The paid track opens prizes while the war runs and, once it has ended, only while paid
  /// prizes that the member reached wait to be taken: bought then without any, it opens nothing.
  bool SellsPaidTrack(Call& call) const {
    return war && (call.Now() < war->instance.activeEnd ||
                   fighter.ladder.PaidWaiting(call.Config<TeamWarRules>().ladder) > 0);
  }
  void Save(Call& call) {
    if (war) SaveFighter(call, war->id, player.Id(), clubId, fighter);
  }

  Player player;
  std::string clubId;
  Optional<std::pair<std::string, calendar::Instance>> active;
  Optional<War> war;
  Fighter fighter;
  Optional<War> previous;
  Fighter previousFighter;
};

// ---- The status, as the game reads it.

std::pair<DateTime, DateTime> BoostWindow(Call& call, DateTime warStart) {
  const auto& boost = call.Config<TeamWarRules>().boostTime;
  return {warStart + OffsetOrZero(boost.start), warStart + OffsetOrZero(boost.end)};
}

bool InBoost(Call& call, const War& war) {
  const auto [start, end] = BoostWindow(call, war.instance.activeStart);
  return start <= call.Now() && call.Now() < end;
}

Json ClubInfo(Call& call, const War& war, std::string_view clubId) {
  if (war.bot && clubId == war.clubB) {
    const Json rival = ClubInfo(call, war, war.clubA)["logo"];
    return Json::Object(
        {{"clubId", clubId}, {"name", war.botName}, {"logo", BotClubLogo(war.seed, {rival})}});
  }
  const auto row =
      call.Db().QueryRow("SELECT name, logo FROM clubs WHERE id = ?", std::string(clubId));
  return Json::Object(
      {{"clubId", clubId},
       {"name", row ? (*row)[0].Text() : std::string()},
       {"logo", Json::TryParse(row ? (*row)[1].Text() : "").ValueOr(Json::Object())}});
}

/// The members' scores in the war, best first, ranked from 1.
Json LeaderboardJson(Call& call, const War& war, std::string_view clubId) {
  Json rows = Json::Array();
  int rank = 0;
  for (const auto& row : call.Db().Query(
           "SELECT user_id, score FROM tw_players WHERE war_id = ? AND club_id = ? ORDER BY "
           "score DESC, user_id",
           war.id, std::string(clubId))) {
    rows.Add(Json::Object({{"userId", row[0].Text()}, {"score", row[1].Int()}, {"rank", ++rank}}));
  }
  return rows;
}

Json ParticipantsJson(Call& call, const War& war, std::string_view clubId) {
  if (war.bot && clubId == war.clubB) return Json::Array();
  return ToJsonValue(MembersOf(call, clubId));
}

Json PreviousJson(Call& call, const Visit& visit) {
  if (!visit.previous) return Json::Object({{"valid", false}});
  const War& war = *visit.previous;
  const Fighter& f = visit.previousFighter;
  return Json::Object({{"instanceId", war.id},
                       {"scoreUs", ScoreOf(call, war, visit.clubId)},
                       {"scoreThem", ScoreOf(call, war, war.Rival(visit.clubId))},
                       {"result", ResultOf(call, war, visit.clubId)},
                       {"notified", f.notified},
                       {"redeemed", f.redeemed},
                       {"valid", true},
                       {"excluded", !f.found},
                       {"playerScore", f.score}});
}

std::string WarStatusText(Call& call) {
  if (ActiveInstance(call)) return "Active";
  const auto visible = VisibleInstance(call);
  if (!visible) return "";
  return call.Now() < visible->active.start ? "NotStarted" : "Ended";
}

Json StatusJson(Call& call, Visit& visit) {
  const auto& rules = call.Config<TeamWarRules>();
  const auto& settings = call.Config<TeamWarSettings>();
  const bool member = !visit.clubId.empty();
  Json status = Json::Object(
      {{"matchmaking", visit.Matchmaking(call)},
       {"warStatus", WarStatusText(call)},
       {"previousWar", PreviousJson(call, visit)},
       {"prize", PrizesJson(rules.winPrizes)},
       {"teamValid", member && MembersOf(call, visit.clubId).Count() >= settings.minTeamSize},
       {"playerExcluded", !member},
       {"playerRedeemThresold", rules.playerRedeemThresold},
       {"intermediatePrizes", visit.fighter.ladder.StatusJson(rules.ladder)}});
  Json current = Json::Object({{"valid", member && visit.active.HasValue()}});
  if (visit.active) {
    const auto& window = visit.active->second.active;
    const auto [boostStart, boostEnd] = BoostWindow(call, window.start);
    current.Set("active", calendar::WindowJson(window))
        .Set("boostTime", calendar::WindowJson({boostStart, boostEnd}))
        .Set("boostMultiplier", rules.boostMultiplier);
  }
  status.Set("currentWar", current);
  if (member) {
    status.Set("teamUs", Json::Object({{"clubId", visit.clubId}}));
  }
  if (visit.war) {
    const War& war = *visit.war;
    const std::string rival = war.Rival(visit.clubId);
    status.Set("teamUs", ClubInfo(call, war, visit.clubId))
        .Set("teamThem", ClubInfo(call, war, rival))
        .Set("teamUsScore", ScoreOf(call, war, visit.clubId))
        .Set("teamThemScore", ScoreOf(call, war, rival))
        .Set("participantsUs", ParticipantsJson(call, war, visit.clubId))
        .Set("participantsThem", ParticipantsJson(call, war, rival))
        .Set("teamUsLeaderboard", LeaderboardJson(call, war, visit.clubId))
        .Set("teamThemLeaderboard", LeaderboardJson(call, war, rival));
    const Json& last = visit.fighter.lastMatch;
    status.Set("playerInfo", Json::Object({{"lost_last", last["lost_last"].BoolOr(false)},
                                           {"points", last["points"].IntOr(0)},
                                           {"last_match_id", last["matchId"].StringOr("")}}));
  }
  return status;
}

// ---- The calls.

Json GetStatus(Call& call) {
  Visit visit(call);
  Json status = StatusJson(call, visit);
  visit.Save(call);
  return Json::Object({{"status", status}});
}

/// Takes the restart that the purchase granted, once every rung has been redeemed both ways.
Json IntermediatePrizesReset(Call& call) {
  Visit visit(call);
  if (!visit.InProgress(call)) throw Conflict("The war is not being played");
  visit.fighter.ladder.Restart(visit.player, kLadderResetItem, call.Config<TeamWarRules>().ladder);
  Json status = StatusJson(call, visit);
  visit.Save(call);
  return Json::Object({{"status", status}, {"userTransaction", visit.player.Transaction()}});
}

/// Takes the paid track that the purchase granted; a track already unlocked takes nothing.
Json IntermediatePrizesIAPPurchase(Call& call) {
  Visit visit(call);
  if (!visit.war) throw Conflict("The player has no war");
  if (!visit.fighter.ladder.iap && !visit.SellsPaidTrack(call)) {
    throw Conflict("The paid track has no prize to open");
  }
  visit.fighter.ladder.OpenPaidTrack(visit.player, kPaidTrackItem);
  Json status = StatusJson(call, visit);
  visit.Save(call);
  return Json::Object({{"status", status}, {"userTransaction", visit.player.Transaction()}});
}

/// The paid track is bought once, while it has prizes to open, and not again while one bought
/// waits to be used.
bool MayBuy(Call& call, const PurchasableConfig& purchasable) {
  if (purchasable.id != call.Config<TeamWarSettings>().intermediatePrizeIAP) return true;
  const Visit visit(call);
  return !visit.fighter.ladder.iap && visit.player.Balance(kPaidTrackItem) == 0 &&
         visit.SellsPaidTrack(call);
}

/// A paid track's purchase is for the war shown as it starts: that one is kept with the
/// transaction, for the grant.
void KeepWarOfPurchase(Call& call, const PurchasableConfig& purchasable,
                       const std::string& transactionId) {
  if (purchasable.id != call.Config<TeamWarSettings>().intermediatePrizeIAP) return;
  const Visit visit(call);
  if (!visit.war) return;
  KeepRoundOfPaidTrack(call, kEventType, transactionId, {visit.war->id, visit.clubId},
                       visit.war->instance.id);
}

/// The paid track bought is its war's. Granted once that war is no longer shown, it opens there at
/// once and pays every paid prize that the member reached, since no screen shows that war any
/// more; it never opens the next war's track. While the war is shown, the game opens it with what
/// was bought, as ever.
void PaidTrackOfItsWar(Call& call, PurchaseGrant& grant) {
  if (grant.purchasable.id != call.Config<TeamWarSettings>().intermediatePrizeIAP) return;
  const auto shown = VisibleInstance(call);
  const auto war = PaidTrackRoundNoLongerShown(call, kEventType, grant, shown ? shown->id : "");
  if (!war) return;
  Fighter fighter = LoadFighter(call, war->roundId, call.UserId());
  const auto& ladder = call.Config<TeamWarRules>().ladder;
  if (!fighter.ladder.OpenAndPayPaidTrack(grant.player, kPaidTrackItem, ladder)) return;
  SaveFighter(call, war->roundId, call.UserId(), war->clubId, fighter);
}

/// A rung of the ladder once; or the chest of the last war, once, to a member of the winning club
/// who scored enough. A winner under the threshold has the war marked, and is paid nothing.
Redemption Redeem(Call& call, const Json& data) {
  Visit visit(call);
  const auto& rules = call.Config<TeamWarRules>();
  if (LadderProgress::NamesRung(data)) {
    if (!visit.war || visit.Matchmaking(call)) return {};
    const auto paid = visit.fighter.ladder.Take(rules.ladder, data);
    if (!paid) return {};
    PayPrizes(visit.player, *paid);
    visit.Save(call);
    return {.redeemed = true, .data = PrizesJson(*paid)};
  }
  if (!visit.previous) return {};
  Fighter& f = visit.previousFighter;
  const War& war = *visit.previous;
  const bool won = ResultOf(call, war, visit.clubId) >= 0 && ScoreOf(call, war, visit.clubId) > 0;
  if (!won || !f.found || f.redeemed) return {};
  f.redeemed = true;
  SaveFighter(call, war.id, visit.player.Id(), visit.clubId, f);
  PushQuickNotifications(call);
  if (f.score < rules.playerRedeemThresold) return {};
  PayPrizes(visit.player, rules.winPrizes);
  return {.redeemed = true, .data = PrizesJson(rules.winPrizes)};
}

/// The consolation of the last war, once, to a member of the club that lost it who took part in
/// it: not to one who joined the club afterwards.
Redemption Console(Call& call, const Json&) {
  Visit visit(call);
  if (!visit.previous) return {};
  Fighter& f = visit.previousFighter;
  if (ResultOf(call, *visit.previous, visit.clubId) >= 0 || !f.found || f.notified) return {};
  f.notified = true;
  SaveFighter(call, visit.previous->id, visit.player.Id(), visit.clubId, f);
  PayPrizes(visit.player, call.Config<TeamWarRules>().consolation);
  PushQuickNotifications(call);
  return {.redeemed = true, .data = PrizesJson(call.Config<TeamWarRules>().consolation)};
}

Json HistoryStats(Call& call, const Json& request) {
  const auto clubId = request["clubId"].StringOr("");
  WarHistory history(clubId);
  for (const auto& row : call.Db().Query(
           "SELECT id, instance, club_a, club_b, bot, bot_name, seed, paired_at FROM tw_wars "
           "WHERE (club_a = ? OR club_b = ?) AND ends <= ? "
           "ORDER BY ends",
           clubId, clubId, call.Now().Ticks())) {
    const War war = ReadWar(row);
    for (const auto& id : {war.clubA, war.clubB}) {
      const Json info = ClubInfo(call, war, id);
      const int result = ResultOf(call, war, id);
      history.AddTeam({.clubId = id,
                       .rank = result >= 0 ? 1 : 2,
                       .score = ScoreOf(call, war, id),
                       .won = result > 0,
                       .name = info["name"],
                       .logo = info["logo"].ToString(),
                       .bot = war.bot && id == war.clubB});
    }
    history.EndWar(war.instance.activeStart, war.instance.activeEnd);
  }
  return history.ToJson();
}

// ---- The war's matches.

bool IsWarMatch(Call& call, const MatchReport& match) {
  return !match.stakes.tableId.empty() &&
         match.stakes.tableId == call.Config<TeamWarSettings>().tableId;
}

/// The war table opens only to a member of a paired club while the war is played.
bool Admits(Call& call, const MatchReport& match) {
  if (!IsWarMatch(call, match)) return true;
  if (match.matchId.size() <= kShortestMatchId) return false;
  Visit visit(call);
  return visit.InProgress(call);
}

void Started(Call& call, const MatchReport& match, Json&) {
  if (!IsWarMatch(call, match)) return;
  Visit visit(call);
  if (!visit.InProgress(call)) return;
  const int multiplier =
      InBoost(call, *visit.war) ? std::max(call.Config<TeamWarRules>().boostMultiplier, 1) : 1;
  call.Db().Execute(
      "INSERT OR IGNORE INTO tw_matches(user_id, match_id, war_id, multiplier) VALUES(?, ?, ?, ?)",
      visit.player.Id(), match.matchId, visit.war->id, multiplier);
  visit.Save(call);
}

/// A won match loads the club's balls, once per match, while the war that it started in lasts.
void Ended(Call& call, const MatchReport& match, Json&) {
  if (!IsWarMatch(call, match)) return;
  const auto kept = call.Db().QueryRow(
      "SELECT war_id, multiplier FROM tw_matches WHERE user_id = ? AND match_id = ? AND "
      "counted = 0",
      call.UserId(), match.matchId);
  if (!kept) return;
  call.Db().Execute("UPDATE tw_matches SET counted = 1 WHERE user_id = ? AND match_id = ?",
                    call.UserId(), match.matchId);
  Visit visit(call);
  if (!visit.InProgress(call) || visit.war->id != (*kept)[0].Text()) return;
  const bool won = match.outcome == MatchOutcome::Won;
  const int64_t points = won ? call.Config<TeamWarSettings>().pointsForMatch * (*kept)[1].Int() : 0;
  Fighter& f = visit.fighter;
  if (won) {
    ++f.ladder.wins;
    f.score += points;
    call.Db().Execute("UPDATE tw_clubs SET score = score + ? WHERE instance_id = ? AND club_id = ?",
                      points, visit.war->instance.id, visit.clubId);
  }
  f.lastMatch = Json::Object({{"lost_last", !won}, {"points", points}, {"matchId", match.matchId}});
  visit.Save(call);
  if (!won) return;
  // The mates' and the rivals' open ships show the ball as it is loaded.
  PushToMembers(call, visit.clubId);
  if (!visit.war->bot) PushToMembers(call, visit.war->Rival(visit.clubId));
}

// ---- The rest of the game's hooks.

/// Each player's count of "TeamWar": 1 once the club's war has found its rival, till it ends, due
/// since then. The game reads it as the enemy ship sighted, so the matchmaking and the days between
/// wars count 0.
Json QuickNotification(Call& call, const std::string& userId) {
  Optional<DateTime> since;
  const std::string clubId = ClubStore(call).ClubOf(userId);
  // Read without settling: the settling of a war's end tells the members, which asks this again.
  for (const auto schedule : kWars) {
    const auto active =
        clubId.empty() ? Optional<calendar::Instance>() : calendar::ActiveNow(call, schedule);
    if (!active) continue;
    const auto warId =
        call.Db()
            .QueryValue("SELECT war_id FROM tw_clubs WHERE instance_id = ? AND club_id = ?",
                        active->id, clubId)
            .Text();
    if (warId.empty()) continue;
    if (const auto war = LoadWar(call, warId)) since = war->pairedAt;
  }
  return QuickNotificationSince(kQuickNotification, since);
}

/// Pays the club's members who took part in the war what they did not come for: the chest of a
/// war won, to those who scored enough, or the consolation of one lost. Each is marked taken.
void PayWhatWasLeft(Call& call, const War& war, std::string_view clubId) {
  const auto& rules = call.Config<TeamWarRules>();
  const int result = ResultOf(call, war, clubId);
  const bool won = result >= 0 && ScoreOf(call, war, clubId) > 0;
  if (!won && result >= 0) return;
  List<std::string> members;
  for (const auto& row : call.Db().Query(
           "SELECT user_id FROM tw_players WHERE war_id = ? AND club_id = ? ORDER BY user_id",
           war.id, std::string(clubId))) {
    members.Add(row[0].Text());
  }
  for (const auto& userId : members) {
    Fighter f = LoadFighter(call, war.id, userId);
    bool& taken = won ? f.redeemed : f.notified;
    if (taken) continue;
    taken = true;
    SaveFighter(call, war.id, userId, clubId, f);
    if (won && f.score < rules.playerRedeemThresold) continue;
    Player player(call, userId);
    PayPrizes(player, won ? rules.winPrizes : rules.consolation);
  }
}

/// At the war's end every member of its clubs hears of it. The war that each club fought before it
/// is then no longer the club's last, so what that one owed and nobody came for is paid now.
void CloseWar(Call& call, const calendar::Instance& instance) {
  List<std::pair<std::string, std::string>> clubs;
  for (const auto& row : call.Db().Query(
           "SELECT club_id, war_id FROM tw_clubs WHERE instance_id = ? ORDER BY club_id",
           instance.id)) {
    clubs.Add({row[0].Text(), row[1].Text()});
  }
  for (const auto& [clubId, warId] : clubs) {
    const auto war = warId.empty() ? Optional<War>() : LoadWar(call, warId);
    // The last war that ended before this one did.
    const auto before =
        war ? LastWarOf(call, clubId, war->instance.activeEnd.Ticks() - 1) : Optional<War>();
    if (before) PayWhatWasLeft(call, *before, clubId);
    PushToMembers(call, clubId);
  }
}

}  // namespace

void InstallTeamWar(ServerBuilder& server) {
  // A war is settled as it ends, and shown a day longer with its outcome and its chest.
  calendar::UseCalendar<EarlySchedule>(server, kEarlyWar, CloseWar, calendar::SettleAt::kActiveEnd);
  calendar::UseCalendar<LateSchedule>(server, kLateWar, CloseWar, calendar::SettleAt::kActiveEnd);
  server.Config<TeamWarSettings>(kEventType);
  server.Config<TeamWarRules>("teamWarRules");
  server.Schema("teamWar", {R"(
    CREATE TABLE tw_wars(
      id TEXT PRIMARY KEY,
      instance_id TEXT NOT NULL,
      instance TEXT NOT NULL,
      ends INTEGER NOT NULL,
      club_a TEXT NOT NULL,
      club_b TEXT NOT NULL,
      bot INTEGER NOT NULL,
      bot_name TEXT NOT NULL,
      seed INTEGER NOT NULL,
      paired_at INTEGER NOT NULL);
    CREATE INDEX tw_wars_by_a ON tw_wars(club_a, ends);
    CREATE INDEX tw_wars_by_b ON tw_wars(club_b, ends);
    CREATE TABLE tw_clubs(
      instance_id TEXT NOT NULL,
      club_id TEXT NOT NULL,
      war_id TEXT NOT NULL,
      score INTEGER NOT NULL,
      joined INTEGER NOT NULL,
      PRIMARY KEY(instance_id, club_id)) WITHOUT ROWID;
    CREATE TABLE tw_players(
      war_id TEXT NOT NULL REFERENCES tw_wars(id),
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL,
      score INTEGER NOT NULL,
      wins INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      notified INTEGER NOT NULL,
      iap INTEGER NOT NULL,
      free_redeemed TEXT NOT NULL,
      iap_redeemed TEXT NOT NULL,
      last_match TEXT NOT NULL,
      PRIMARY KEY(war_id, user_id)) WITHOUT ROWID;
    CREATE TABLE tw_matches(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      match_id TEXT NOT NULL,
      war_id TEXT NOT NULL,
      multiplier INTEGER NOT NULL,
      counted INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY(user_id, match_id)) WITHOUT ROWID)",
                            "ALTER TABLE tw_wars ADD COLUMN bot_pushed INTEGER NOT NULL DEFAULT 0",
                            // The store keeps each purchase's round.
                            "DROP TABLE IF EXISTS tw_track_purchases"});
  server.Every(TimeSpan::FromMinutes(1), PairAll);
  server.Every(TimeSpan::FromMinutes(1), PushBotBalls);
  server.Rpc("TeamWar_GetStatus", GetStatus);
  server.Rpc("TeamWar_IntermediatePrizesReset", IntermediatePrizesReset);
  server.Rpc("TeamWar_IntermediatePrizesIAPPurchase", IntermediatePrizesIAPPurchase);
  server.Rpc("TeamWar_GetHistoryStats", HistoryStats);
  server.Use<RewardKinds>().handlers.Add(std::string(kReward), Redeem);
  server.Use<RewardKinds>().handlers.Add(std::string(kConsolation), Console);
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().started.push_back(Started);
  server.Use<MatchHooks>().ended.push_back(Ended);
  server.Use<QuickNotifications>().makers.push_back(QuickNotification);
  server.Use<PurchaseHooks>().starting.push_back(MayBuy);
  server.Use<PurchaseHooks>().opened.push_back(KeepWarOfPurchase);
  server.Use<PurchaseHooks>().granted.push_back(PaidTrackOfItsWar);
}

}  // namespace tresk::server
