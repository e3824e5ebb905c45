/*
 * Runs a war of clubs whose castles lose and regain health through matches, repairs, bot attacks
 * and a visiting dragon. A round's state is one JSON document, and its events are not applied as
 * they fall due: a Visit loads the round and Advance replays what has happened since. Handlers
 * then change the state and save it through Answer. A match passes through Admits, Started and
 * Ended, with its terms kept in mw_matches in between. CloseRound plays a round to its end, ranks
 * it and pays the chests left over.
 */
#include "server/club_wars/medieval_war.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "server/calendar/calendar.h"
#include "server/chat/chat.h"
#include "server/club_wars/medieval_war_broadcast.h"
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

constexpr std::string_view kEventType = "medievalWar";
constexpr std::string_view kReward = "MedievalWarReward";
constexpr std::string_view kQuickNotification = "MedievalWar";
constexpr std::string_view kDragon = "DRAGON";
constexpr std::string_view kChatPrefix = "mwchat.";
constexpr std::string_view kChatType = "MEDIEVALWAR_CHAT";
constexpr std::string_view kGems = "gems";
constexpr std::string_view kPartialGems = "partial.gems";
constexpr std::string_view kWalletExpansion = "gemsWalletExpansion";
constexpr std::string_view kLadderResetItem = "medievalWar.ladderReset";
constexpr std::string_view kPaidTrackItem = "medievalWar.paidTrack";
/// A match id the device made up must be longer than this.
constexpr size_t kShortestMatchId = 2;
constexpr size_t kMaxTargetId = 64;
/// The grades that decide for the club what becomes of the dragon.
constexpr std::string_view kDeciders[] = {"Founder", "Vice"};

// Refusal codes of the donations and of the dragon's choice.
constexpr int kDonationCompleted = 11;
constexpr int kMaxReached = 12;
constexpr int kNotEnoughIngredients = 13;
constexpr int kNotEnoughTime = 14;
constexpr int kNoValidChoice = 2;
constexpr int kAlreadyChosen = 5;

struct WarSchedule : calendar::Schedule {};

// ---- The round's state, kept whole in one row.

struct Team {
  void Fields(Archive& field) {
    field("clubId", clubId);
    field("name", name);
    field("logo", logo);
    field("bot", bot);
    field("hp", hp);
    field("repairStart", repairStart);
    field("repairEnd", repairEnd);
    field("blocks", blocks);
    field("botAttacks", botAttacks);
    field("rank", rank);
  }

  std::string clubId;
  std::string name;
  Json logo;
  bool bot = false;
  int hp = 0;
  // Both moments are MinValue while no repair runs, which is what Repairing, FinishRepairs and
  // NextEvent test.
  DateTime repairStart;
  DateTime repairEnd;
  // The donors' ids, one entry for each block, so the length is the progress and an id's repeats
  // are that member's share. FinishRepairs empties it for the next repair.
  List<std::string> blocks;
  // How many attacks of the bots' timetable have been dealt with, including those that found
  // nobody to hit.
  int botAttacks = 0;
  // Filled in by Rank, which has to run after the last change of health and before the place is
  // read.
  int rank = 0;
};

/// One stay of the dragon at a club.
struct Stay {
  void Fields(Archive& field) {
    field("clubId", clubId);
    field("start", start);
    field("end", end);
    field("choice", choice);
    field("target", target);
    field("hp", hp);
    field("feeds", feeds);
    field("donors", donors);
    field("fedAt", fedAt);
    field("beatenAt", beatenAt);
    field("ticks", ticks);
    field("started", started);
    field("ended", ended);
  }
  bool Fed(int quantity) const { return feeds >= quantity; }

  std::string clubId;
  DateTime start;
  DateTime end;
  // Starts as "none" and becomes "feed" or "attack" through DragonChoice, after which it stays.
  std::string choice = "none";
  std::string target;
  int hp = 0;
  int feeds = 0;
  List<std::string> donors;
  // The moment the tribute was complete, not that of the first gift; Victim compares each burn
  // with it.
  DateTime fedAt;
  // MinValue until the dragon's health reaches 0. From that moment it burns nobody, though the
  // stay keeps its planned end.
  DateTime beatenAt;
  // The burns dealt with so far, counted from the start of the stay, so that a later replay goes
  // on from there.
  int ticks = 0;
  // These two flags keep the arrival and the departure from being logged again when the round is
  // replayed.
  bool started = false;
  bool ended = false;
};

struct RoundState {
  void Fields(Archive& field) {
    field("formedAt", formedAt);
    field("teams", teams);
    field("stays", stays);
  }
  // The pointer leads into the list of teams, so no team may be added while it is held. Null means
  // that the id is not in this round.
  Team* Find(std::string_view clubId) {
    for (auto& team : teams) {
      if (team.clubId == clubId) return &team;
    }
    return nullptr;
  }

  /// The bots attack from here on.
  DateTime formedAt;
  List<Team> teams;
  List<Stay> stays;
};

// A round as loaded. After it is created only the state is written back; the instance, the
// division and the seed stay as first stored.
struct Round {
  std::string id;
  calendar::Instance instance;
  std::string division;
  int64_t seed = 0;
  RoundState state;

  std::string ChatId() const { return std::string(kChatPrefix) + id; }
  std::string LogId() const { return "mwlog." + id; }
};

// ---- Reading and keeping rounds.

struct KeptInstance {
  // The round's own copy of the id and the two windows, so that a loaded round keeps the dates it
  // was formed with and needs no look into the calendar.
  void Fields(Archive& field) {
    field("id", id);
    field("visibleStart", visibleStart);
    field("visibleEnd", visibleEnd);
    field("activeStart", activeStart);
    field("activeEnd", activeEnd);
  }
  calendar::Instance Instance() const {
    return {.id = id, .visible = {visibleStart, visibleEnd}, .active = {activeStart, activeEnd}};
  }

  std::string id;
  DateTime visibleStart;
  DateTime visibleEnd;
  DateTime activeStart;
  DateTime activeEnd;
};

std::string KeptInstanceOf(const calendar::Instance& instance) {
  return ToJson(KeptInstance{.id = instance.id,
                             .visibleStart = instance.visible.start,
                             .visibleEnd = instance.visible.end,
                             .activeStart = instance.active.start,
                             .activeEnd = instance.active.end});
}

// Gives nothing for an unknown id; the callers test for that before they use the round.
Optional<Round> LoadRound(Call& call, std::string_view roundId) {
  const auto row = call.Db().QueryRow(
      "SELECT instance, division, seed, state FROM mw_rounds WHERE id = ?", std::string(roundId));
  if (!row) return {};
  return Round{.id = std::string(roundId),
               .instance = FromJson<KeptInstance>((*row)[0].Text()).Instance(),
               .division = (*row)[1].Text(),
               .seed = (*row)[2].Int(),
               .state = FromJson<RoundState>((*row)[3].Text())};
}

void SaveRound(Call& call, const Round& round) {
  call.Db().Execute("UPDATE mw_rounds SET state = ? WHERE id = ?", ToJson(round.state), round.id);
}

std::string RoleOf(Call& call, std::string_view userId) {
  return call.Db()
      .QueryValue("SELECT role FROM club_members WHERE user_id = ?", std::string(userId))
      .Text();
}

// An empty text means that the club has no round in that instance.
std::string RoundIdOf(Call& call, std::string_view instanceId, std::string_view clubId) {
  return call.Db()
      .QueryValue("SELECT round_id FROM mw_round_clubs WHERE instance_id = ? AND club_id = ?",
                  std::string(instanceId), std::string(clubId))
      .Text();
}

/// "division0" and on, as the game names the divisions.
std::string ClubDivision(Call& call, std::string_view clubId) {
  return Format("division{0}", DivisionLevelOf(call, clubId));
}

// ---- Time: what has happened in a round by a moment.

int MaxHp(Call& call) { return call.Config<WarConfig>().gameplay_maxHp; }

// The moment given is that of the event, which may be well before the call that writes it. The
// order in which GetLog reads follows the inserts, so events have to be logged in the order they
// happened.
void Log(Call& call, const Round& round, std::string_view clubId, std::string_view type,
         std::string_view dataKey, Json data, DateTime when) {
  call.Db().Execute(
      "INSERT INTO mw_log(round_id, club_id, id, type, body, at) VALUES(?, ?, ?, ?, ?, ?)",
      round.id, std::string(clubId), call.NewId(), std::string(type),
      Json::Object({{dataKey, std::move(data)}}).ToString(), when.ToString("O"));
}

void Damage(Call& call, Team& team, int damage) {
  // Health stays between 0 and the maximum: a castle at 30 that takes 50 ends at 0. Repeated
  // attacks on a fallen castle leave no debt for a later repair to make good.
  team.hp = std::clamp(team.hp - damage, 0, MaxHp(call));
}

void Heal(Call& call, Team& team, int amount) {
  team.hp = std::clamp(team.hp + amount, 0, MaxHp(call));
}

// The start counts as repairing and the end does not, so that at the end itself FinishRepairs may
// already heal the castle.
bool Repairing(const Team& team, DateTime now) {
  return team.repairEnd != DateTime::MinValue() && team.repairStart <= now && now < team.repairEnd;
}

std::string CastleStatus(Call& call, const Team& team, DateTime now) {
  if (Repairing(team, now)) return "repairing";
  const auto& rules = call.Config<WarRules>();
  // Multiplying before comparing avoids rounding. With a maximum of 1000 and a limit of 50
  // percent, 499 gives 49900 against 50000 and may be repaired, while 500 is idle.
  return team.hp * 100 < MaxHp(call) * rules.repairBelowPercent ? "toRepair" : "idle";
}

void FinishRepairs(Call& call, Round& round, DateTime upTo) {
  const auto& rules = call.Config<WarRules>();
  for (auto& team : round.state.teams) {
    // A repair that ends exactly at the given moment is finished too, as NextEvent hands over just
    // that moment.
    if (team.repairEnd == DateTime::MinValue() || team.repairEnd > upTo) continue;
    Heal(call, team, rules.repairRecovered);
    // Dated with the planned end and not with the moment of the replay, so it has to be written
    // before the dates are cleared below.
    Log(call, round, team.clubId, "repair_completed", "dataRepair",
        Json::Object({{"status", "completed"}}), team.repairEnd);
    team.repairStart = team.repairEnd = DateTime::MinValue();
    team.blocks.Clear();
  }
}

void LogAttack(Call& call, const Round& round, const Team& from, const Team& to, int damage,
               int repair, std::string_view playerId, std::string_view playerName, DateTime when,
               bool gems) {
  const Json data = Json::Object({{"clubAtkId", from.clubId},
                                  {"clubDefId", to.clubId},
                                  {"damage", damage},
                                  {"repair", repair},
                                  {"playerId", playerId},
                                  {"playerName", playerName}});
  // Each club reads a log of its own, so one attack is written twice with the same data, as an
  // attack for one and as a defence for the other.
  Log(call, round, from.clubId, gems ? "gemsAttack" : "attack", "dataAttack", data, when);
  Log(call, round, to.clubId, gems ? "gemsDefense" : "defense", "dataAttack", data, when);
}

/// The bot clubs attack on a timetable drawn from the round's seed.
void BotAttacks(Call& call, Round& round, DateTime upTo) {
  const auto& rules = call.Config<WarRules>();
  // At least a minute, so that a configured 0 can neither divide by zero below nor make the
  // timetable stand still.
  const TimeSpan every = TimeSpan::FromMinutes(std::max(rules.botAttackMinutes, 1));
  // A round formed late owes no attacks for the time before it existed.
  const DateTime start = std::max(round.instance.active.start, round.state.formedAt);
  if (upTo <= start) return;
  // Whole intervals only. With 60 minutes and a start at 10:00, being brought up to 12:30 makes
  // two attacks due, dated 11:00 and 12:00.
  const auto due = static_cast<int>((upTo - start).Ticks() / every.Ticks());
  const int damage = call.Config<WarConfig>().gameplay_pointsForAttack;
  // The bots leave alone any castle at or below this health: a maximum of 1000 and 30 percent give
  // 300. One hit may still take a castle from above the floor to below it.
  const int floor = MaxHp(call) * std::clamp(rules.botAttackFloorPercent, 0, 100) / 100;
  for (int b = 0; b < round.state.teams.Count(); ++b) {
    if (!round.state.teams[b].bot) continue;
    for (int k = round.state.teams[b].botAttacks; k < due; ++k) {
      // Listed anew for each attack, since the hit before may have brought a castle down to the
      // floor. Other bot clubs are targets as well.
      List<int> targets;
      for (int t = 0; t < round.state.teams.Count(); ++t) {
        if (t != b && round.state.teams[t].hp > floor) targets.Add(t);
      }
      if (targets.IsEmpty()) continue;
      // A generator for each attack, seeded by the round, the bot and the attack's number (bot 2,
      // attack 5 adds 267), so that the draw does not depend on how many calls the replay was
      // spread over.
      Random draw(static_cast<uint64_t>(round.seed) * 7919 + static_cast<uint64_t>(b * 131 + k));
      Team& to = round.state.teams[targets[draw.Next(targets.Count())]];
      Damage(call, to, damage);
      const Team& from = round.state.teams[b];
      LogAttack(call, round, from, to, damage, 0, "", from.name, start + every * (k + 1), false);
    }
    // Attacks without a target count as done and are not made up later. The larger value is kept
    // so that the counter never goes back.
    round.state.teams[b].botAttacks = std::max(round.state.teams[b].botAttacks, due);
  }
}

/// The dragon's stays: each club in the round's order, one after the other.
void PlanDragon(Call& call, Round& round) {
  const auto& dragon = call.Config<WarRules>().dragon;
  DateTime at = round.instance.active.start + OffsetOrZero(dragon.arrival);
  List<std::string> order = round.state.teams.Select([](const Team& t) { return t.clubId; });
  Random draw(static_cast<uint64_t>(round.seed));
  // Shuffles the clubs from the last place down to the second, swapping each with one at or before
  // it; the round's seed decides the order.
  for (int i = order.Count() - 1; i > 0; --i) std::swap(order[i], order[draw.Next(i + 1)]);
  for (const auto& clubId : order) {
    const DateTime end =
        std::min(at + TimeSpan::FromHours(dragon.stayHours), round.instance.active.end);
    if (at >= end) break;
    round.state.stays.Add(Stay{.clubId = clubId, .start = at, .end = end, .hp = dragon.hp});
    at = end;
  }
}

/// Whom the dragon burns at a tick of a stay: the fed dragon goes to the club's target.
std::string Victim(Call& call, const Stay& stay, DateTime tick) {
  const auto& dragon = call.Config<WarRules>().dragon;
  // All of it has to hold: the club chose to feed, the tribute is complete, a target is named and
  // the burn is not earlier than the last gift. Otherwise the dragon burns its host.
  if (stay.choice == "feed" && stay.Fed(dragon.feedQuantity) && !stay.target.empty() &&
      stay.fedAt <= tick) {
    return stay.target;
  }
  return stay.clubId;
}

void DragonTicks(Call& call, Round& round, DateTime upTo) {
  const auto& dragon = call.Config<WarRules>().dragon;
  // The same lower bound as in NextEvent; the two have to agree on the moments of the burns.
  const TimeSpan every = TimeSpan::FromSeconds(std::max(dragon.damageFrequencySeconds, 60));
  for (auto& stay : round.state.stays) {
    // The stays are in order of time, so the first one still to come ends the search.
    if (upTo < stay.start) break;
    if (!stay.started) {
      stay.started = true;
      // The log reads it as "come to your castle": only the club it comes to is told.
      Log(call, round, stay.clubId, "dragonStart", "dataDragonStart",
          Json::Object({{"onClubId", stay.clubId}}), stay.start);
    }
    const DateTime until = std::min(upTo, stay.end);
    const auto due = static_cast<int>((until - stay.start).Ticks() / every.Ticks());
    // A round formed during a stay: the hours before it burnt nobody, the club was not at war.
    const DateTime formed = std::min(round.state.formedAt, stay.end);
    // With a burn every 10 minutes, a stay from 12:00 and a round formed at 13:05, 6 burns are
    // skipped and the first that counts is the one at 13:10.
    const int before =
        formed > stay.start ? static_cast<int>((formed - stay.start).Ticks() / every.Ticks()) : 0;
    for (int k = std::max(stay.ticks, before); k < due; ++k) {
      const DateTime tick = stay.start + every * (k + 1);
      // A burn at the very moment of the beating no longer happens, and later ones cannot either,
      // hence the break.
      if (stay.beatenAt != DateTime::MinValue() && stay.beatenAt <= tick) break;
      Team* victim = round.state.Find(Victim(call, stay, tick));
      if (!victim) continue;
      Damage(call, *victim, dragon.damageValue);
      Log(call, round, victim->clubId, "dragonAttackCastle", "dataDragonAttackCastle",
          Json::Object({{"damage", dragon.damageValue}}), tick);
    }
    // Burns that were skipped because the dragon was beaten are counted too, so they do not come
    // back in a later replay.
    stay.ticks = std::max(stay.ticks, due);
    if (!stay.ended && upTo >= stay.end) {
      stay.ended = true;
      const bool beaten = stay.beatenAt != DateTime::MinValue();
      // A beating goes before a tribute, and "bored" is what remains when the stay ended with
      // neither.
      const bool bribed = !beaten && stay.choice == "feed" && stay.Fed(dragon.feedQuantity);
      const Json data = Json::Object({{"fromClubId", stay.clubId},
                                      {"toClubId", bribed ? stay.target : std::string()},
                                      {"reason", beaten   ? "injured"
                                                 : bribed ? "bribed"
                                                          : "bored"}});
      // The departure is told to every club of the round, unlike the arrival.
      for (const auto& team : round.state.teams) {
        Log(call, round, team.clubId, "dragonEnd", "dataDragonEnd", data, stay.end);
      }
    }
  }
}

/// The moment of the round's next event, whatever its kind: a repair that ends, a bot's attack, the
/// dragon's arrival, burn or leave. `MaxValue` when none is left.
DateTime NextEvent(Call& call, const Round& round) {
  DateTime next = DateTime::MaxValue();
  for (const auto& team : round.state.teams) {
    if (team.repairEnd != DateTime::MinValue()) next = std::min(next, team.repairEnd);
  }
  const auto& rules = call.Config<WarRules>();
  const TimeSpan every = TimeSpan::FromMinutes(std::max(rules.botAttackMinutes, 1));
  const DateTime start = std::max(round.instance.active.start, round.state.formedAt);
  for (const auto& team : round.state.teams) {
    // The next attack comes one interval after those done: after 2 attacks at 60 minutes it is due
    // 180 minutes after the start.
    if (team.bot) next = std::min(next, start + every * (team.botAttacks + 1));
  }
  const TimeSpan tick = TimeSpan::FromSeconds(std::max(rules.dragon.damageFrequencySeconds, 60));
  for (const auto& stay : round.state.stays) {
    if (stay.ended) continue;
    // The first stay that has not ended decides and the loop returns with it, since the stays
    // after it begin no sooner than it ends.
    if (!stay.started) return std::min(next, stay.start);
    // A beaten dragon burns no more, so only its departure is left.
    if (stay.beatenAt != DateTime::MinValue()) return std::min(next, stay.end);
    // The ticks before the round formed burnt nobody, as `DragonTicks` counts them.
    const DateTime formed = std::min(round.state.formedAt, stay.end);
    const int before =
        formed > stay.start ? static_cast<int>((formed - stay.start).Ticks() / tick.Ticks()) : 0;
    // The end of the stay is an event even when no burn falls on it, because the departure has to
    // be logged then.
    return std::min({next, stay.start + tick * (std::max(stay.ticks, before) + 1), stay.end});
  }
  return next;
}

/// Brings the round up to that moment event by event, in time order across the clubs and the
/// dragon, as if it had been followed all along: the log is written in the order things happened,
/// and each event finds the castles as the earlier ones left them.
void AdvanceTo(Call& call, Round& round, DateTime upTo) {
  DateTime reached = DateTime::MinValue();
  // The second condition ends the loop if the next event is not later than the one just handled,
  // so that an event which cannot be used up does not keep it running for ever.
  for (DateTime at = NextEvent(call, round); at <= upTo && at > reached;
       at = NextEvent(call, round)) {
    // Within one moment the order is fixed: repairs heal first, then the bots hit, then the dragon
    // burns. A castle whose repair ends at the time of an attack is therefore healed before the
    // blow.
    FinishRepairs(call, round, at);
    BotAttacks(call, round, at);
    DragonTicks(call, round, at);
    reached = at;
  }
  // Brings the counters up to the moment asked for, after the last event before it.
  FinishRepairs(call, round, upTo);
  BotAttacks(call, round, upTo);
  DragonTicks(call, round, upTo);
}

/// Brings the round up to now, or to its end.
void Advance(Call& call, Round& round) {
  // Nothing happens to the castles after the active window, however late the round is read.
  AdvanceTo(call, round, std::min(call.Now(), round.instance.active.end));
}

/// The clubs rank by castle health alone: castles of equal health share a place, and the next one
/// counts every club above it (1, 1, 3, 4), so that a tie pays each of its clubs the same chest.
void Rank(Round& round) {
  for (Team& team : round.state.teams) {
    const auto above = std::ranges::count_if(round.state.teams,
                                             [&](const Team& other) { return other.hp > team.hp; });
    team.rank = static_cast<int>(above) + 1;
  }
}

// ---- Forming a round.

Json LogoOf(Call& call, std::string_view clubId) {
  const auto text =
      call.Db().QueryValue("SELECT logo FROM clubs WHERE id = ?", std::string(clubId)).Text();
  // A missing or unreadable logo becomes an empty object, so the round can be formed without one.
  return Json::TryParse(text).ValueOr(Json::Object());
}

/// The club's round of the active instance, made when a member first opens the war: the club
/// meets the clubs of its division that have no round yet, and bot clubs make up the rest.
Optional<Round> EnsureRound(Call& call, const calendar::Instance& instance,
                            const std::string& clubId) {
  // The round is formed once, by whichever member comes first; the others get the stored one.
  if (const auto existing = RoundIdOf(call, instance.id, clubId); !existing.empty()) {
    return LoadRound(call, existing);
  }
  const std::string division = ClubDivision(call, clubId);
  // A club of a division that does not take part gets no round, and its members see the war as not
  // available.
  if (!call.Config<WarConfig>().divisionAllowed.Contains(division)) return {};
  const auto& rules = call.Config<WarRules>();
  calendar::Open(call, kEventType, instance);
  // The rounds formed so far number the new one: with two in this instance, the third's id is made
  // from the instance and "3".
  const int64_t count =
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM mw_rounds WHERE instance_id = ?", instance.id)
          .Int();
  // The mask keeps the seed within 31 bits and not negative. The result of std::hash may differ
  // between library builds, so the value is stored with the round and not computed again.
  Round round{
      .id = NewRoundId(instance.id, ToText(count + 1)),
      .instance = instance,
      .division = division,
      .seed = static_cast<int64_t>(std::hash<std::string>{}(instance.id + clubId) & 0x7fffffff)};
  List<std::string> free;
  for (const auto& row :
       call.Db().Query("SELECT id FROM clubs WHERE id != ? AND id NOT IN "
                       "(SELECT club_id FROM mw_round_clubs WHERE instance_id = ?) ORDER BY id",
                       clubId, instance.id)) {
    free.Add(row[0].Text());
  }
  // The caller's own club has to be in this list: Own and the rows written below know only the
  // clubs added here.
  for (const auto& id : DivisionMates(call, clubId, free, rules.clubsPerRound)) {
    const auto name = call.Db().QueryValue("SELECT name FROM clubs WHERE id = ?", id).Text();
    round.state.teams.Add(
        Team{.clubId = id, .name = name, .logo = LogoOf(call, id), .hp = MaxHp(call)});
  }
  // Fills the round up to its size. With 5 clubs to a round and 3 real ones, bots 1 and 2 are
  // added; their ids count from 1 and their names from index 0.
  for (int b = 0; round.state.teams.Count() < rules.clubsPerRound; ++b) {
    // Read again for each bot, so that the bots already added count among the logos in use.
    const auto worn = round.state.teams.Select([](const Team& team) { return team.logo; });
    round.state.teams.Add(
        Team{.clubId = BotClubId(round.id, b + 1),
             .name = BotClubName(rules.botClubNames, round.seed, b, Format("Bot {0}", b + 1)),
             .logo = BotClubLogo(round.seed + b, worn),
             .bot = true,
             .hp = MaxHp(call)});
  }
  round.state.formedAt = call.Now();
  // Needs the full list of teams, and has to come before the insert, which writes the plan of
  // stays as part of the state.
  PlanDragon(call, round);
  call.Db().Execute(
      "INSERT INTO mw_rounds(id, instance_id, instance, division, seed, state) "
      "VALUES(?, ?, ?, ?, ?, ?)",
      round.id, instance.id, KeptInstanceOf(instance), division, round.seed, ToJson(round.state));
  for (const auto& team : round.state.teams) {
    // Bots live only in the round's state. The table lists the real clubs, through which a member
    // finds the round, the chat room admits members and CloseRound finds whom to notify.
    if (team.bot) continue;
    call.Db().Execute("INSERT INTO mw_round_clubs(instance_id, club_id, round_id) VALUES(?, ?, ?)",
                      instance.id, team.clubId, round.id);
  }
  return round;
}

// ---- A player in a round.

struct Fighter {
  std::string target;
  int points = 0;
  int attacks = 0;
  int donations = 0;
  bool redeemed = false;
  LadderProgress ladder;
  Json lastMatch;
};

Fighter LoadFighter(Call& call, std::string_view roundId, std::string_view userId) {
  const auto row = call.Db().QueryRow(
      "SELECT target, points, attacks, wins, donations, redeemed, iap, free_redeemed, "
      "iap_redeemed, last_match FROM mw_players WHERE round_id = ? AND user_id = ?",
      std::string(roundId), std::string(userId));
  if (!row) return {};
  const auto& r = *row;
  // The numbers are the positions in the SELECT above. The wins, in position 3, belong to the
  // ladder while the donations, in position 4, do not, so a change of the column list has to be
  // followed here.
  return {.target = r[0].Text(),
          .points = static_cast<int>(r[1].Int()),
          .attacks = static_cast<int>(r[2].Int()),
          .donations = static_cast<int>(r[4].Int()),
          .redeemed = r[5].Int() != 0,
          .ladder = {.wins = static_cast<int>(r[3].Int()),
                     .iap = r[6].Int() != 0,
                     .freeRedeemed = FromJson<List<int>>(r[7].Text()),
                     .iapRedeemed = FromJson<List<int>>(r[8].Text())},
          .lastMatch = Json::TryParse(r[9].Text()).ValueOr(Json::Object())};
}

void SaveFighter(Call& call, std::string_view roundId, std::string_view userId,
                 std::string_view clubId, const Fighter& f) {
  // Writes the whole row, whether new or not, so it has to be given a Fighter that was loaded
  // before; one filled in by halves would reset the other figures.
  call.Db().Execute(
      "INSERT INTO mw_players(round_id, user_id, club_id, target, points, attacks, wins, "
      "donations, redeemed, iap, free_redeemed, iap_redeemed, last_match) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(round_id, user_id) DO UPDATE SET "
      "club_id = excluded.club_id, target = excluded.target, points = excluded.points, "
      "attacks = excluded.attacks, wins = excluded.wins, donations = excluded.donations, "
      "redeemed = excluded.redeemed, iap = excluded.iap, free_redeemed = excluded.free_redeemed, "
      "iap_redeemed = excluded.iap_redeemed, last_match = excluded.last_match",
      std::string(roundId), std::string(userId), std::string(clubId), f.target, f.points, f.attacks,
      f.ladder.wins, f.donations, f.redeemed ? 1 : 0, f.ladder.iap ? 1 : 0,
      ToJson(f.ladder.freeRedeemed), ToJson(f.ladder.iapRedeemed), f.lastMatch.ToString());
}

/// The caller's war now: the round shown, the caller's club in it and the caller's figures. A
/// visit settles the ended rounds first and brings the round up to now.
struct Visit {
  explicit Visit(Call& call) : player(call) {
    clubId = ClubStore(call).ClubOf(player.Id());
    instance = calendar::ShownNow(call, kEventType);
    // With no war shown or no club, the round stays empty, and every handler has to test for it
    // before using the round.
    if (!instance || clubId.empty()) return;
    const auto active = calendar::ActiveNow(call, kEventType);
    // Only the instance active now may form a round. One that is shown before or after its active
    // window is looked up, so a club that never opened the war gets no round once it is over.
    if (active && active->id == instance->id) {
      round = EnsureRound(call, *active, clubId);
    } else if (const auto id = RoundIdOf(call, instance->id, clubId); !id.empty()) {
      round = LoadRound(call, id);
    }
    if (!round) return;
    // From here on the castles and the dragon are as of now, so the handlers need no replay of
    // their own.
    Advance(call, *round);
    fighter = LoadFighter(call, round->id, player.Id());
    // Asked for separately, because a Fighter does not carry the club it fought for.
    const auto fought =
        call.Db().QueryRow("SELECT club_id FROM mw_players WHERE round_id = ? AND user_id = ?",
                           round->id, player.Id());
    if (fought && (*fought)[0].Text() != clubId) {
      // What the member won for another club of the round stays that club's: in this one the
      // member starts again.
      fighter.points = fighter.attacks = fighter.donations = 0;
      SaveFighter(call, round->id, player.Id(), clubId, fighter);
    }
  }

  // Tests the round too, so a handler that has seen true may use the round without another check.
  bool Active(Call& call) const {
    return round && round->instance.active.Contains(call.Now()) &&
           !calendar::IsSettled(call, kEventType, round->instance.id);
  }
  /// The paid track opens prizes while the round runs and, once it has ended, only while paid
  /// prizes that the member reached wait to be taken: bought then without any, it opens nothing.
  bool SellsPaidTrack(Call& call) const {
    return round &&
           (Active(call) || fighter.ladder.PaidWaiting(call.Config<WarRules>().ladder) > 0);
  }
  // Needs a round. It throws where the club has no castle in it, so the callers can work with a
  // reference.
  Team& Own() {
    Team* own = round->state.Find(clubId);
    if (!own) throw Conflict("The club is not in the round");
    return *own;
  }
  // Writes the round and the member's row together; without a round there is nothing to keep.
  void Save(Call& call) {
    if (!round) return;
    SaveRound(call, *round);
    SaveFighter(call, round->id, player.Id(), clubId, fighter);
  }

  Player player;
  std::string clubId;
  Optional<calendar::Instance> instance;
  Optional<Round> round;
  Fighter fighter;
};

// ---- The status, as the game reads it.

int GemsLimit(Call& call, Player& player) {
  // Each expansion held adds one to the base: a base of 5 and two expansions allow 7 gems.
  return call.Config<GemsRules>().gemsBaseLimit +
         static_cast<int>(player.Balance(kWalletExpansion));
}

/// The boost window of today that is open now or next; none once both have passed.
Optional<std::pair<DateTime, DateTime>> BoostWindow(Call& call, const Round& round) {
  const DateTime now = call.Now();
  const DateTime day = now.Date();
  // The windows are offsets from midnight of the present day and are tried in the order
  // configured, so they have to be listed by time for the first match to be the next one.
  for (const auto& window : call.Config<WarRules>().boostHours) {
    const DateTime start = day + OffsetOrZero(window.start);
    const DateTime end = day + OffsetOrZero(window.end);
    // A window counts only when the whole of it lies inside the war; one that the war's start or
    // end would cut is left out.
    if (now < end && start >= round.instance.active.start && end <= round.instance.active.end) {
      return std::make_pair(start, end);
    }
  }
  return {};
}

bool InBoost(Call& call, const Round& round) {
  const auto window = BoostWindow(call, round);
  // BoostWindow also gives a window that is still to come, so its start has to be tested here.
  return window && window->first <= call.Now() && call.Now() < window->second;
}

Json DragonStayJson(Call& call, const Stay& stay) {
  const auto& dragon = call.Config<WarRules>().dragon;
  return Json::Object({{"clubId", stay.clubId},
                       {"clubChoice", stay.choice},
                       {"clubChoiceTargetId", stay.target},
                       {"onClubStartTime", stay.start.ToString("O")},
                       {"onClubEndTime", stay.end.ToString("O")},
                       {"dragonHp", stay.hp},
                       {"ingredientsDonated", stay.feeds},
                       {"ingredientsDonator", ToJsonValue(stay.donors)},
                       {"clubChoiceEndedInTime",
                        stay.beatenAt != DateTime::MinValue() || stay.Fed(dragon.feedQuantity)}});
}

const Stay* CurrentStay(const Round& round, DateTime now) {
  for (const auto& stay : round.state.stays) {
    // The end is not part of a stay, so at the moment where two stays meet only the later one is
    // current.
    if (stay.start <= now && now < stay.end) return &stay;
  }
  return nullptr;
}

// The same search for handlers that change the stay; the pointer leads into the round, so the
// change is kept when the round is saved.
Stay* CurrentStay(Round& round, DateTime now) {
  for (auto& stay : round.state.stays) {
    if (stay.start <= now && now < stay.end) return &stay;
  }
  return nullptr;
}

Json DragonJson(Call& call, const Round& round) {
  const auto& dragon = call.Config<WarRules>().dragon;
  const DateTime now = call.Now();
  const auto& stays = round.state.stays;
  // Without any stay both moments are the war's end, which makes the status 0 until then and 3
  // afterwards.
  const DateTime start = stays.IsEmpty() ? round.instance.active.end : stays.First().start;
  const DateTime end = stays.IsEmpty() ? round.instance.active.end : stays.Last().end;
  const Stay* current = CurrentStay(round, now);
  // A dragon beaten rests for the rest of its stay, which stays the present one: its club is told
  // how the stay ended as it happens, the dragon leaves the castle, and it comes to the next club
  // at the stay's end.
  const bool beaten = current && current->beatenAt != DateTime::MinValue();
  // 0 idle, 1 resting after a beating, 2 at a club, 3 gone; between stays there is no pause.
  const int status = current ? (beaten ? 1 : 2) : now >= end ? 3 : 0;
  Json history = Json::Array();
  for (const auto& stay : stays) {
    // Only stays that are over; the current one is sent apart from them, so it does not appear
    // twice.
    if (stay.end <= now) history.Add(DragonStayJson(call, stay));
  }
  return Json::Object({{"start", start.ToString("O")},
                       {"end", end.ToString("O")},
                       {"cooldownEndTime", (beaten ? current->end : start).ToString("O")},
                       {"status", status},
                       {"config", Json::Object({{"dragonId", dragon.dragonId},
                                                {"hp", dragon.hp},
                                                {"damageValue", dragon.damageValue},
                                                {"damageFrequency", dragon.damageFrequencySeconds},
                                                {"hpRecovered", dragon.hpRecovered},
                                                {"feedQuantity", dragon.feedQuantity},
                                                {"feedCost", dragon.feedCost.Prize()},
                                                {"aboutToDragonTime", dragon.aboutToDragonTime}})},
                       {"current", current ? DragonStayJson(call, *current) : Json::Object()},
                       {"history", history}});
}

Json TeamJson(Call& call, const Team& team) {
  return Json::Object({{"clubId", team.clubId},
                       {"clubName", team.name},
                       {"clubLogo", team.logo},
                       {"castleHP", team.hp},
                       {"castleStatus", CastleStatus(call, team, call.Now())},
                       {"repairStartTime", team.repairStart.ToString("O")},
                       {"repairEndTime", team.repairEnd.ToString("O")},
                       {"rank", team.rank}});
}

// Picks by position, the order of writing, since the entries' own ids are not used for ordering
// anywhere.
std::string NewestLogId(Call& call, const Round& round, std::string_view clubId) {
  return call.Db()
      .QueryValue(
          "SELECT id FROM mw_log WHERE round_id = ? AND club_id = ? ORDER BY position "
          "DESC LIMIT 1",
          round.id, std::string(clubId))
      .Text();
}

Json MembersJson(Call& call, const Round& round, const std::string& clubId) {
  Json members = Json::Array();
  // The left join lists every member of the club, with zeros for those who have not opened the
  // war.
  for (const auto& row : call.Db().Query(
           "SELECT m.user_id, COALESCE(p.points, 0), COALESCE(p.donations, 0) "
           "FROM club_members m LEFT JOIN mw_players p ON p.user_id = m.user_id AND "
           "p.round_id = ? WHERE m.club_id = ? ORDER BY COALESCE(p.points, 0) DESC, m.user_id",
           round.id, clubId)) {
    // The member's record as the game reads a player's: its badge shows the name and the level.
    members.Add(Json::Object({{"userId", row[0].Text()},
                              {"points", row[1].Int()},
                              {"donations", row[2].Int()},
                              {"excluded", false},
                              {"inTeam", true},
                              {"userData", Player(call, row[0].Text()).PublicProfile()}}));
  }
  return members;
}

std::string WarStatusText(Call& call, const Visit& visit) {
  if (!visit.instance) return "";
  if (call.Now() < visit.instance->active.start) return "NotStarted";
  // A settled war reads as ended even if its active window has not passed.
  if (call.Now() >= visit.instance->active.end ||
      calendar::IsSettled(call, kEventType, visit.instance->id)) {
    return "Ended";
  }
  return "Active";
}

Json StatusJson(Call& call, Visit& visit) {
  const auto& rules = call.Config<WarRules>();
  // Starts as not available and changes only once a round is found, so the early return below
  // still gives a valid answer with the prizes.
  Json status = Json::Object({{"warAvailable", false}, {"warStatus", WarStatusText(call, visit)}});
  Json prizes = Json::Array();
  for (const auto& rank : rules.finalPrizes) {
    prizes.Add(Json::Object({{"rank", rank.rank}, {"prizes", PrizesJson(rank.prizes)}}));
  }
  status.Set("prizes", prizes);
  if (!visit.round) return status;
  Round& round = *visit.round;
  // Has to run before the teams are written out, since the visit may have changed their health.
  Rank(round);
  Json teams = Json::Array();
  for (const auto& team : round.state.teams) teams.Add(TeamJson(call, team));
  status.Set("warAvailable", true);
  status.Set("round", Json::Object({{"roundId", round.id},
                                    {"chatId", round.ChatId()},
                                    {"logId", round.LogId()},
                                    {"division", round.division},
                                    {"teams", teams},
                                    {"dragon", DragonJson(call, round)}}));
  const Team& own = visit.Own();
  Json repair = Json::Object({{"hpLessThan", MaxHp(call) * rules.repairBelowPercent / 100},
                              {"hpRecovered", rules.repairRecovered},
                              {"duration", Format("{0}h", rules.repairHours)},
                              {"blocksNeeded", rules.blocksNeeded},
                              {"blockCost", rules.blockCost.Prize()},
                              {"startTime", own.repairStart.ToString("O")},
                              {"endTime", own.repairEnd.ToString("O")},
                              {"blocksDonated", ToJsonValue(own.blocks)}});
  status.Set("team", Json::Object({{"roundId", round.id},
                                   {"members", MembersJson(call, round, visit.clubId)},
                                   {"repair", repair}}));
  const Fighter& f = visit.fighter;
  // A member who has not played yet gets damage 0, outcome -1 and empty ids.
  status.Set("player", Json::Object({{"lastMatchDamage", f.lastMatch["damage"].IntOr(0)},
                                     {"lastMatchOutcome", f.lastMatch["outcome"].IntOr(-1)},
                                     {"lastMatchId", f.lastMatch["matchId"].StringOr("")},
                                     {"lastAttackTo", f.lastMatch["target"].StringOr("")},
                                     {"totalAttacks", f.attacks},
                                     {"totalPoints", f.points},
                                     {"redeemed", f.redeemed},
                                     {"lastMessageId", NewestLogId(call, round, visit.clubId)},
                                     {"playerRedeemThresold", rules.playerRedeemThresold},
                                     {"gemsLimit", GemsLimit(call, visit.player)}}));
  status.Set("intermediatePrizes", f.ladder.StatusJson(rules.ladder));
  // The field is left out when no window remains today.
  if (const auto boost = BoostWindow(call, round)) {
    status.Set("boostTime", Json::Object({{"start", boost->first.ToString("O")},
                                          {"end", boost->second.ToString("O")},
                                          {"boostMultiplier", rules.boostMultiplier}}));
  }
  // The mine's and the gems' times are offsets from the war's start, unlike the boost windows,
  // which count from midnight.
  const DateTime start = round.instance.active.start;
  status.Set("gemsMineTime", calendar::WindowJson({start + OffsetOrZero(rules.gemsMine.start),
                                                   start + OffsetOrZero(rules.gemsMine.end)}));
  status.Set("gemsUseTime", calendar::WindowJson({start + OffsetOrZero(rules.gemsUse.start),
                                                  start + OffsetOrZero(rules.gemsUse.end)}));
  return status;
}

// The answer is built before this runs, and the save comes last, so whatever a handler changed up
// to here is stored.
Json Answer(Call& call, Visit& visit, Json answer) {
  visit.Save(call);
  return answer;
}

// ---- The calls.

Json GetStatus(Call& call) {
  Visit visit(call);
  Json status = StatusJson(call, visit);
  return Answer(call, visit, Json::Object({{"status", status}}));
}

// Needs a round. The caller's own club is no rival, and neither is a club outside the round.
bool IsRival(Visit& visit, std::string_view clubId) {
  return clubId != visit.clubId && visit.round->state.Find(clubId) != nullptr;
}

// A member may attack the dragon only at the own club's castle, after the club chose to attack and
// until the dragon is beaten.
bool DragonAttackable(Call& call, Visit& visit) {
  const Stay* stay = CurrentStay(*visit.round, call.Now());
  return stay && stay->clubId == visit.clubId && stay->choice == "attack" &&
         stay->beatenAt == DateTime::MinValue();
}

Json SetTarget(Call& call, const Json& request) {
  const auto target = request["clubTargetId"].StringOr("");
  Visit visit(call);
  bool accepted = false;
  // Active comes first because the tests below use the round. A refused target leaves the earlier
  // one in place.
  if (visit.Active(call) && target.size() <= kMaxTargetId) {
    accepted = target == kDragon ? DragonAttackable(call, visit) : IsRival(visit, target);
  }
  if (accepted) visit.fighter.target = target;
  return Answer(call, visit, Json::Object({{"result", accepted}}));
}

/// An id that the request names, empty when it names none; one of another kind, or too long for
/// any id, is refused.
std::string IdOf(const Json& request, std::string_view name) {
  const Json& value = request[std::string(name)];
  if (value.IsNull()) return "";
  if (!value.IsString() || value.AsString().size() > kMaxTargetId) {
    throw BadRequest(std::string(name) + " is not valid");
  }
  return value.AsString();
}

Json Refusal(Visit& visit, int code) {
  return Json::Object(
      {{"result", false}, {"errorCode", code}, {"userTransaction", visit.player.Transaction()}});
}

// A cost of 0 or less is free and succeeds. False means that nothing was taken, so the handlers
// can refuse without giving anything back.
bool Charge(Player& player, const IngredientCost& cost) {
  if (cost.value <= 0) return true;
  if (!player.CanAfford(cost.CurrencyId(), cost.value)) return false;
  player.Add(cost.CurrencyId(), -cost.value);
  return true;
}

/// The club-mates hear that the war changed, so that their open screens ask for it again.
void TellMates(Call& call, const std::string& clubId) {
  for (const auto& member :
       call.Db().Query("SELECT user_id FROM club_members WHERE club_id = ? AND user_id <> ? "
                       "ORDER BY user_id",
                       clubId, call.UserId())) {
    PushQuickNotifications(call, member[0].Text());
  }
}

Json RepairDonation(Call& call) {
  Visit visit(call);
  if (!visit.Active(call)) return Answer(call, visit, Refusal(visit, kDonationCompleted));
  const auto& rules = call.Config<WarRules>();
  Team& own = visit.Own();
  // Covers three cases: a castle healthy enough, one already under repair and one whose blocks are
  // complete.
  if (CastleStatus(call, own, call.Now()) != "toRepair" ||
      own.blocks.Count() >= rules.blocksNeeded) {
    return Answer(call, visit, Refusal(visit, kDonationCompleted));
  }
  const int mine = own.blocks.Count([&](const std::string& id) { return id == visit.player.Id(); });
  const int most = call.Config<WarConfig>().repairMaxDonationPlayer;
  // A limit of 0 or less means no limit. With a limit of 2, a member whose id is already there
  // twice is refused.
  if (most > 0 && mine >= most) return Answer(call, visit, Refusal(visit, kMaxReached));
  const bool completes = own.blocks.Count() + 1 >= rules.blocksNeeded;
  // Only the last block starts the repair, so only that one is refused for lack of time: with
  // repairs of 4 hours and 3 hours of war left, the block is not taken.
  if (completes &&
      call.Now() + TimeSpan::FromHours(rules.repairHours) > visit.round->instance.active.end) {
    return Answer(call, visit, Refusal(visit, kNotEnoughTime));
  }
  // The charge comes after all other refusals, so that a refused donation costs nothing.
  if (!Charge(visit.player, rules.blockCost)) {
    return Answer(call, visit, Refusal(visit, kNotEnoughIngredients));
  }
  own.blocks.Add(visit.player.Id());
  ++visit.fighter.donations;
  Log(call, *visit.round, visit.clubId, "donation", "dataDonation",
      Json::Object({{"playerId", visit.player.Id()},
                    {"playerName", SenderName(call, visit.player.Id())},
                    {"repairId", visit.round->id}}),
      call.Now());
  if (completes) {
    // The health does not rise here. FinishRepairs adds it when a visit reaches the end of the
    // repair, and until then the status is "repairing".
    own.repairStart = call.Now();
    own.repairEnd = call.Now() + TimeSpan::FromHours(rules.repairHours);
    Log(call, *visit.round, visit.clubId, "repair_started", "dataRepair",
        Json::Object({{"status", "started"}}), call.Now());
  }
  // The donor is left out, since the answer already tells of the change.
  TellMates(call, visit.clubId);
  return Answer(
      call, visit,
      Json::Object(
          {{"result", true}, {"errorCode", 0}, {"userTransaction", visit.player.Transaction()}}));
}

bool Decides(Call& call, std::string_view userId) {
  const auto role = RoleOf(call, userId);
  return std::find(std::begin(kDeciders), std::end(kDeciders), role) != std::end(kDeciders);
}

/// The dragon at the caller's castle now, which only a grade that decides may steer.
Stay* OwnStay(Call& call, Visit& visit) {
  if (!visit.Active(call)) return nullptr;
  Stay* stay = CurrentStay(*visit.round, call.Now());
  return stay && stay->clubId == visit.clubId ? stay : nullptr;
}

Json DragonChoice(Call& call, const Json& request) {
  const auto choice = request["choice"].StringOr("");
  Visit visit(call);
  if (!Decides(call, visit.player.Id())) throw Forbidden("The grade does not decide the dragon");
  Stay* stay = OwnStay(call, visit);
  if (!stay || (choice != "feed" && choice != "attack")) {
    return Answer(call, visit, Json::Object({{"result", false}, {"errorCode", kNoValidChoice}}));
  }
  // The choice is made once for each stay, and a second one is refused even if it is the same.
  if (stay->choice != "none") {
    return Answer(call, visit, Json::Object({{"result", false}, {"errorCode", kAlreadyChosen}}));
  }
  stay->choice = choice;
  TellMates(call, visit.clubId);
  return Answer(call, visit, Json::Object({{"result", true}, {"errorCode", 0}}));
}

Json DragonSetTarget(Call& call, const Json& request) {
  const auto target = request["targetClubId"].StringOr("");
  Visit visit(call);
  if (!Decides(call, visit.player.Id())) throw Forbidden("The grade does not decide the dragon");
  Stay* stay = OwnStay(call, visit);
  // A target is named once, after the choice to feed, and has to be another club of the round. It
  // may come before or after the tribute is complete, as Victim asks for both.
  const bool accepted = stay && stay->choice == "feed" && stay->target.empty() &&
                        target.size() <= kMaxTargetId && IsRival(visit, target);
  if (accepted) {
    stay->target = target;
    TellMates(call, visit.clubId);
  }
  // Built after the change, so the answer shows the new target, and built as well when the target
  // was refused.
  Json status = StatusJson(call, visit);
  return Answer(call, visit, Json::Object({{"result", accepted}, {"status", status}}));
}

Json DragonFeed(Call& call) {
  Visit visit(call);
  const auto& dragon = call.Config<WarRules>().dragon;
  Stay* stay = OwnStay(call, visit);
  // Once the tribute is complete further gifts are refused, so that nobody pays for nothing.
  if (!stay || stay->choice != "feed" || stay->Fed(dragon.feedQuantity)) {
    return Answer(call, visit, Refusal(visit, kDonationCompleted));
  }
  if (!Charge(visit.player, dragon.feedCost)) {
    return Answer(call, visit, Refusal(visit, kNotEnoughIngredients));
  }
  ++stay->feeds;
  // One entry for each gift, so a member who gives twice is listed twice.
  stay->donors.Add(visit.player.Id());
  // Set by the gift that completes the tribute: with a quantity of 10, by the tenth. Burns from
  // then on go to the target, while earlier ones stay with the host.
  if (stay->Fed(dragon.feedQuantity)) stay->fedAt = call.Now();
  for (const auto& team : visit.round->state.teams) {
    if (team.clubId != visit.clubId) continue;
    Log(call, *visit.round, team.clubId, "dragonDonation", "dataDragonDonation",
        Json::Object({{"playerId", visit.player.Id()},
                      {"playerName", SenderName(call, visit.player.Id())},
                      {"ingredientId", dragon.feedCost.ingredientId}}),
        call.Now());
  }
  TellMates(call, visit.clubId);
  return Answer(
      call, visit,
      Json::Object(
          {{"result", true}, {"errorCode", 0}, {"userTransaction", visit.player.Transaction()}}));
}

Json GetLog(Call& call, const Json& request) {
  Visit visit(call);
  Json messages = Json::Array();
  if (visit.round) {
    // At least one entry and at most 100, whatever is configured.
    const int limit = std::clamp(call.Config<WarConfig>().logMessageLimit, 1, 100);
    const auto after = IdOf(request, "lastMessageId");
    // Without an id the page starts at the newest entry, since every position lies below this
    // bound.
    int64_t before = INT64_MAX;
    if (!after.empty()) {
      // The id is looked up within the caller's own round and club, so an entry of another club's
      // log is answered as not found.
      const auto position = call.Db().QueryValue(
          "SELECT position FROM mw_log WHERE round_id = ? AND club_id = ? AND id = ?",
          visit.round->id, visit.clubId, after);
      if (position.IsNull()) throw NotFound("No such log entry");
      before = position.Int();
    }
    // Pages run back in time: the entries older than the one named, newest first. The last id of
    // one page asks for the next.
    for (const auto& row : call.Db().Query(
             "SELECT id, type, body, at FROM mw_log WHERE round_id = ? AND club_id = ? AND "
             "position < ? ORDER BY position DESC LIMIT ?",
             visit.round->id, visit.clubId, before, limit)) {
      Json entry = Json::TryParse(row[2].Text()).ValueOr(Json::Object());
      entry.Set("messageId", row[0].Text()).Set("type", row[1].Text()).Set("when", row[3].Text());
      messages.Add(std::move(entry));
    }
  }
  return Answer(call, visit, Json::Object({{"messages", messages}}));
}

/// Takes the restart that the purchase granted, once every rung has been redeemed both ways.
Json IntermediatePrizesReset(Call& call) {
  Visit visit(call);
  if (!visit.Active(call)) throw Conflict("The war is not being played");
  // Can change both the ladder and the player's items, so the status and the transaction are built
  // after it.
  visit.fighter.ladder.Restart(visit.player, kLadderResetItem, call.Config<WarRules>().ladder);
  Json status = StatusJson(call, visit);
  return Answer(
      call, visit,
      Json::Object({{"status", status}, {"userTransaction", visit.player.Transaction()}}));
}

/// Takes the paid track that the purchase granted; a track already unlocked takes nothing.
Json IntermediatePrizesIAPPurchase(Call& call) {
  Visit visit(call);
  if (!visit.round) throw Conflict("The player has no war");
  // A track already open passes, so that a repeated call is answered with the status and not with
  // a conflict.
  if (!visit.fighter.ladder.iap && !visit.SellsPaidTrack(call)) {
    throw Conflict("The paid track has no prize to open");
  }
  visit.fighter.ladder.OpenPaidTrack(visit.player, kPaidTrackItem);
  Json status = StatusJson(call, visit);
  return Answer(call, visit, Json::Object({{"status", status}}));
}

/// The paid track is bought once, while it has prizes to open, and not again while one bought
/// waits to be used.
bool MayBuy(Call& call, const PurchasableConfig& purchasable) {
  // The hook sees each purchase, and this one decides about the paid track alone; the others pass.
  if (purchasable.id != call.Config<WarConfig>().intermediatePrizeIAP) return true;
  const Visit visit(call);
  // An item already held means that a purchase is waiting to be used, which would make a second
  // one pointless.
  return !visit.fighter.ladder.iap && visit.player.Balance(kPaidTrackItem) == 0 &&
         visit.SellsPaidTrack(call);
}

/// A paid track's purchase is for the round shown as it starts: that one is kept with the
/// transaction, for the grant.
void KeepRoundOfTrackPurchase(Call& call, const PurchasableConfig& purchasable,
                              const std::string& transactionId) {
  if (purchasable.id != call.Config<WarConfig>().intermediatePrizeIAP) return;
  const Visit visit(call);
  // Without a round there is nothing to keep, and the purchase goes on with no round noted.
  if (!visit.round) return;
  // The club is kept too, because PaidTrackOfItsRound saves the member's row with the club of that
  // time and not with the present one.
  KeepRoundOfPaidTrack(call, kEventType, transactionId, {visit.round->id, visit.clubId},
                       visit.round->instance.id);
}

/// The paid track bought is its round's. Granted once that round is no longer shown, it opens
/// there at once and pays every paid prize that the member reached, since no screen shows that
/// round any more; it never opens the next round's track. While the round is shown, the game
/// opens it with what was bought, as ever.
void PaidTrackOfItsRound(Call& call, PurchaseGrant& grant) {
  if (grant.purchasable.id != call.Config<WarConfig>().intermediatePrizeIAP) return;
  const auto shown = calendar::ShownNow(call, kEventType);
  // Passes an empty id when no war is shown. No result means that the purchase is left for
  // IntermediatePrizesIAPPurchase to use.
  const auto round = PaidTrackRoundNoLongerShown(call, kEventType, grant, shown ? shown->id : "");
  if (!round) return;
  // Loaded by the id kept with the purchase and not through a Visit, which knows only the war
  // shown now.
  Fighter fighter = LoadFighter(call, round->roundId, call.UserId());
  const auto& ladder = call.Config<WarRules>().ladder;
  // On false nothing is written back to the member's row.
  if (!fighter.ladder.OpenAndPayPaidTrack(grant.player, kPaidTrackItem, ladder)) return;
  SaveFighter(call, round->roundId, call.UserId(), round->clubId, fighter);
}

/// A rung of the ladder once, or the final chest of the club's rank once.
Redemption Redeem(Call& call, const Json& data) {
  Visit visit(call);
  if (!visit.round) return {};
  const auto& rules = call.Config<WarRules>();
  Fighter& f = visit.fighter;
  List<WarPrize> paid;
  // The same reward serves the ladder and the final chest, and the request's data tells which is
  // meant. A rung can be taken while the war runs, the chest only after it.
  if (LadderProgress::NamesRung(data)) {
    auto rung = f.ladder.Take(rules.ladder, data);
    if (!rung) return {};
    paid = *rung;
  } else {
    const bool ended = call.Now() >= visit.round->instance.active.end;
    // The chest needs the war's end, an unused flag and enough points; PayWhatWasLeft applies the
    // same threshold and flag.
    if (!ended || f.redeemed || f.points < rules.playerRedeemThresold) return {};
    // The stored place may be older than the last change of health, so it is worked out again
    // before the prize is chosen.
    Rank(*visit.round);
    const auto* prizes = PrizesOfRank(rules.finalPrizes, visit.Own().rank);
    if (!prizes) return {};
    // Set on the visit's own Fighter, so that the save below writes it together with the round.
    f.redeemed = true;
    paid = prizes->prizes;
  }
  PayPrizes(visit.player, paid);
  visit.Save(call);
  return {.redeemed = true, .data = PrizesJson(paid)};
}

Json HistoryStats(Call& call, const Json& request) {
  const auto clubId = IdOf(request, "clubId");
  WarHistory history(clubId);
  for (const auto& row :
       call.Db().Query("SELECT r.id FROM mw_round_clubs c JOIN mw_rounds r ON r.id = c.round_id "
                       "WHERE c.club_id = ? ORDER BY r.id",
                       clubId)) {
    auto round = LoadRound(call, row[0].Text());
    // A war still running is left out of the history, as its places may yet change.
    if (!round || call.Now() < round->instance.active.end) continue;
    // Worked out on the loaded copy for this answer; the round is not saved.
    Rank(*round);
    for (const auto& team : round->state.teams) {
      history.AddTeam({.clubId = team.clubId,
                       .rank = team.rank,
                       .score = team.hp,
                       .won = team.rank == 1,
                       .name = team.name,
                       .logo = team.logo.ToString(),
                       .bot = team.bot});
    }
    history.EndWar(round->instance.active.start, round->instance.active.end);
  }
  return history.ToJson();
}

// ---- The war's matches.

bool IsWarMatch(Call& call, const MatchReport& match) {
  return call.Config<WarConfig>().IsWarTable(match.stakes.tableId);
}

/// A war table opens only while the round is played, for a member with a target that suits it.
bool Admits(Call& call, const MatchReport& match) {
  // Matches at other tables are no concern of the war and are let through.
  if (!IsWarMatch(call, match)) return true;
  if (match.matchId.size() <= kShortestMatchId) return false;
  Visit visit(call);
  if (!visit.Active(call) || visit.fighter.target.empty()) return false;
  const bool dragonTable = match.stakes.tableId == call.Config<WarConfig>().tableIdDragon;
  // The table and the target have to agree: the dragon's table takes only a member whose target is
  // the dragon, and the other war tables only one whose target is a club.
  if (dragonTable != (visit.fighter.target == kDragon)) return false;
  // The target was chosen in an earlier call, so it is tested again: the dragon may have left or
  // been beaten since.
  return dragonTable ? DragonAttackable(call, visit) : IsRival(visit, visit.fighter.target);
}

bool GemsUsable(Call& call, Visit& visit) {
  const auto& rules = call.Config<WarRules>();
  const DateTime start = visit.round->instance.active.start;
  const DateTime now = call.Now();
  // A gem can be used only while the member's own castle is being repaired, within the hours set
  // from the war's start.
  return start + OffsetOrZero(rules.gemsUse.start) <= now &&
         now <= start + OffsetOrZero(rules.gemsUse.end) && Repairing(visit.Own(), now);
}

/// Keeps what the match is played for, and spends the gem that it asks to use.
void Started(Call& call, const MatchReport& match, Json&) {
  if (!IsWarMatch(call, match)) return;
  Visit visit(call);
  if (!visit.round) return;
  bool gems = false;
  // A gem is spent as the match starts and is not given back if the match is lost. If it cannot be
  // used, the match goes on without it.
  if (match.request["options"]["useGems"].BoolOr(false) && GemsUsable(call, visit) &&
      visit.player.CanAfford(kGems, 1)) {
    visit.player.Add(kGems, -1);
    gems = true;
  }
  const auto& config = call.Config<WarConfig>();
  // The boost is fixed by the time the match starts, so one that ends during the match still
  // counts. Outside the window the table's multiplier is not used.
  const int multiplier =
      InBoost(call, *visit.round) ? std::max(config.BoostOf(match.stakes.tableId), 1) : 1;
  // Keeps the target with the match, so that choosing another one during play does not move the
  // damage to a different castle.
  call.Db().Execute(
      "INSERT OR IGNORE INTO mw_matches(user_id, match_id, round_id, target, multiplier, "
      "use_gems) VALUES(?, ?, ?, ?, ?, ?)",
      visit.player.Id(), match.matchId, visit.round->id, visit.fighter.target, multiplier,
      gems ? 1 : 0);
}

void MineGem(Call& call, Visit& visit) {
  const auto& rules = call.Config<WarRules>();
  const DateTime start = visit.round->instance.active.start;
  const DateTime now = call.Now();
  if (now < start + OffsetOrZero(rules.gemsMine.start) ||
      now >= start + OffsetOrZero(rules.gemsMine.end)) {
    return;
  }
  Player& player = visit.player;
  // At the limit not even a partial gem is given, so none are saved up beyond a full wallet.
  if (player.Balance(kGems) >= GemsLimit(call, player)) return;
  player.Add(kPartialGems, 1);
  // With 3 partial gems to a gem, the third win takes the 3 and adds one whole gem.
  if (player.Balance(kPartialGems) >= rules.partialGemsPerGem) {
    player.Add(kPartialGems, -rules.partialGemsPerGem);
    player.Add(kGems, 1);
  }
}

void HitDragon(Call& call, Visit& visit) {
  Stay* stay = CurrentStay(*visit.round, call.Now());
  // The dragon may have moved on or been beaten by a club-mate while the match was played; the win
  // then does it no harm.
  if (!stay || stay->clubId != visit.clubId || stay->beatenAt != DateTime::MinValue()) return;
  // Each win takes one point of the dragon's health, whatever the multiplier kept with the match.
  stay->hp = std::max(stay->hp - 1, 0);
  Log(call, *visit.round, visit.clubId, "dragonUserAttack", "dataDragonUserAttack",
      Json::Object({{"playerId", visit.player.Id()},
                    {"playerName", SenderName(call, visit.player.Id())},
                    {"damage", 1}}),
      call.Now());
  if (stay->hp > 0) return;
  stay->beatenAt = call.Now();
  // Reached once for each stay, by the hit that brings the health to 0, since later hits leave at
  // the check above. The club's castle gets the health.
  Heal(call, visit.Own(), call.Config<WarRules>().dragon.hpRecovered);
}

/// A match's damage, gems, ladder wins and log entry, once per match.
void Ended(Call& call, const MatchReport& match, Json&) {
  if (!IsWarMatch(call, match)) return;
  const auto kept = call.Db().QueryRow(
      "SELECT round_id, target, multiplier, use_gems FROM mw_matches WHERE user_id = ? AND "
      "match_id = ? AND counted = 0",
      call.UserId(), match.matchId);
  // Nothing is found for a match that Started did not keep or that was counted before.
  if (!kept) return;
  // Marked before anything is paid out, so that a repeated report finds no row. A match that comes
  // too late for its round is used up as well.
  call.Db().Execute("UPDATE mw_matches SET counted = 1 WHERE user_id = ? AND match_id = ?",
                    call.UserId(), match.matchId);
  Visit visit(call);
  // The round has to be the one in which the match began; a member who has since moved to a club
  // of another round counts nothing.
  if (!visit.Active(call) || visit.round->id != (*kept)[0].Text()) return;
  const auto& config = call.Config<WarConfig>();
  const std::string target = (*kept)[1].Text();
  const int multiplier = static_cast<int>((*kept)[2].Int());
  const bool gems = (*kept)[3].Int() != 0;
  Fighter& f = visit.fighter;
  // Each finished match is an attack, a lost one too; the ladder counts wins alone.
  ++f.attacks;
  int damage = 0;
  const bool won = match.outcome == MatchOutcome::Won;
  const bool drawn = match.outcome == MatchOutcome::Draw;
  if (won) ++f.ladder.wins;
  if (target == kDragon) {
    if (won) HitDragon(call, visit);
  } else if (Team* to = visit.round->state.Find(target); to && (won || drawn)) {
    // With 100 for a win, 40 for a draw and a multiplier of 2, this gives 200 or 80. The gem's
    // power is added afterwards and is not multiplied: a power of 50 makes the win 250.
    damage =
        (won ? config.gameplay_pointsForAttack : config.gameplay_pointsForAttack_Draw) * multiplier;
    int repair = 0;
    // A gem works only with a win; a draw or a loss has spent it for nothing.
    if (won && gems) {
      damage += call.Config<GemsRules>().gemsAttackingPower;
      repair = call.Config<GemsRules>().gemsHealingPower;
      Heal(call, visit.Own(), repair);
    }
    // The castle stops at 0, so the damage logged and reported may be more than the health it
    // lost.
    Damage(call, *to, damage);
    // One point for each win or draw against a castle, whatever the damage. These points decide
    // who may have the final chest; beating the dragon adds none.
    ++f.points;
    LogAttack(call, *visit.round, visit.Own(), *to, damage, repair, visit.player.Id(),
              SenderName(call, visit.player.Id()), call.Now(), won && gems);
  }
  if (won) MineGem(call, visit);
  f.lastMatch = Json::Object({{"damage", damage},
                              {"outcome", static_cast<int>(match.outcome)},
                              {"matchId", match.matchId},
                              {"target", target}});
  // Comes before the notifications, so that a screen that asks at once finds the new state.
  visit.Save(call);
  // The attacker's mates and the castle's defenders see the hill change on their open screens.
  TellMates(call, visit.clubId);
  // The damage is above 0 only when the target is a club, so the dragon's name is never looked up
  // as one.
  if (damage > 0) TellMates(call, target);
}

// ---- The rest of the game's hooks.

/// Each player's count of "MedievalWar": 1 while a war of the player's club is to be shown, due
/// since it came to be shown.
Json QuickNotification(Call& call, const std::string& userId) {
  // Stays empty for a player without a club or in a division that does not take part.
  Optional<DateTime> since;
  if (const auto instance = calendar::VisibleNow(call, kEventType)) {
    const std::string clubId = ClubStore(call).ClubOf(userId);
    if (!clubId.empty() &&
        call.Config<WarConfig>().divisionAllowed.Contains(ClubDivision(call, clubId))) {
      since = instance->visible.start;
    }
  }
  return QuickNotificationSince(kQuickNotification, since);
}

/// The round's chat room takes the round's members alone, and every message as the war's own.
bool InRoom(Call& call, const std::string& room, const std::string& userId) {
  // The room's id is the prefix followed by the round's id, as Round::ChatId builds it, so the
  // room has to begin with that prefix.
  const std::string roundId = room.substr(kChatPrefix.size());
  const std::string clubId = ClubStore(call).ClubOf(userId);
  // The present club decides, so a member who leaves for a club outside the round loses the room
  // at once.
  return !clubId.empty() &&
         call.Db()
                 .QueryValue(
                     "SELECT COUNT(*) FROM mw_round_clubs WHERE round_id = ? AND club_id = ?",
                     roundId, clubId)
                 .Int() > 0;
}

/// The final chest of each member who earned it and did not come for it while the war's end was
/// shown: paid at the close, once.
void PayWhatWasLeft(Call& call, Round& round) {
  const auto& rules = call.Config<WarRules>();
  // Collected before the first payment, because the loop below writes to the table being read.
  List<std::pair<std::string, std::string>> owed;
  for (const auto& row : call.Db().Query(
           "SELECT user_id, club_id FROM mw_players WHERE round_id = ? AND redeemed = 0 AND "
           "points >= ? ORDER BY user_id",
           round.id, rules.playerRedeemThresold)) {
    owed.Add({row[0].Text(), row[1].Text()});
  }
  for (const auto& [userId, clubId] : owed) {
    // The club is the one kept with the points, so a member who has since changed clubs is paid
    // for the club fought for.
    const Team* team = round.state.Find(clubId);
    const auto* prizes = team ? PrizesOfRank(rules.finalPrizes, team->rank) : nullptr;
    if (!prizes) continue;
    Fighter f = LoadFighter(call, round.id, userId);
    // Set and saved before the payment, and a rank without a prize is skipped above without being
    // marked.
    f.redeemed = true;
    SaveFighter(call, round.id, userId, clubId, f);
    Player player(call, userId);
    PayPrizes(player, prizes->prizes);
  }
}

void CloseRound(Call& call, const calendar::Instance& instance) {
  for (const auto& row :
       call.Db().Query("SELECT id FROM mw_rounds WHERE instance_id = ? ORDER BY id", instance.id)) {
    auto round = LoadRound(call, row[0].Text());
    if (!round) continue;
    // The order matters from here: the last events change the health, the health decides the
    // places, and the places decide the chests.
    AdvanceTo(call, *round, instance.active.end);
    Rank(*round);
    SaveRound(call, *round);
    PayWhatWasLeft(call, *round);
    // Goes to all present members of the round's clubs, whether they fought or not.
    for (const auto& member : call.Db().Query(
             "SELECT m.user_id FROM club_members m JOIN mw_round_clubs c ON c.club_id = m.club_id "
             "WHERE c.round_id = ? ORDER BY m.user_id",
             round->id)) {
      PushQuickNotifications(call, member[0].Text());
    }
  }
}

// Admits tells a dragon match from a castle match by the table alone, so one table for both would
// leave no way to attack a castle there. Runs as the server starts.
void CheckConfig(Call& call) {
  const auto& config = call.Config<WarConfig>();
  if (!config.tableId.empty() && config.tableIdDragon == config.tableId) {
    throw ConfigError("The dragon needs a table of its own in \"medievalWar\"");
  }
}

}  // namespace

void BoostTable::Fields(Archive& field) {
  field("boostMultiplier", boostMultiplier);
  field("tableId", tableId);
}

void WarConfig::Fields(Archive& field) {
  field("tableId", tableId);
  field("tableIdDragon", tableIdDragon);
  field("tableIdsBoost", tableIdsBoost);
  field("gameplay_maxHp", gameplay_maxHp);
  field("gameplay_pointsForAttack", gameplay_pointsForAttack);
  field("gameplay_pointsForAttack_Draw", gameplay_pointsForAttack_Draw);
  field("repairMaxDonationPlayer", repairMaxDonationPlayer);
  field("logMessageLimit", logMessageLimit);
  field("divisionAllowed", divisionAllowed);
  field("warBombMaxQuantity", warBombMaxQuantity);
  field("virtualGoodCurrency", virtualGoodCurrency);
  field("intermediatePrizeIAP", intermediatePrizeIAP);
}

void WarConfig::Validate() const {
  if (tableId.empty() || tableIdDragon.empty()) throw FormatError("The war needs its tables");
  // An attack may be worth 0, but a castle needs health, since the repair limit and the bots'
  // floor are shares of it.
  if (gameplay_maxHp <= 0 || gameplay_pointsForAttack < 0 || gameplay_pointsForAttack_Draw < 0) {
    throw FormatError("The castles need health and the attacks their damage");
  }
}

bool WarConfig::IsWarTable(std::string_view id) const {
  // An empty id belongs to no war table, even if a configured row leaves its own id empty.
  return !id.empty() &&
         (id == tableId || id == tableIdDragon ||
          tableIdsBoost.Any([&](const BoostTable& row) { return row.tableId == id; }));
}

int WarConfig::BoostOf(std::string_view id) const {
  const auto row = tableIdsBoost.Find([&](const BoostTable& r) { return r.tableId == id; });
  // A table without a row multiplies by 1, so its damage stays as it is.
  return row ? row->boostMultiplier : 1;
}

void IngredientCost::Fields(Archive& field) {
  field("ingredientId", ingredientId);
  field("value", value);
}

Json IngredientCost::Prize() const {
  return Json::Object(
      {{"type", "FoodTruckIngredient"}, {"ingredientId", ingredientId}, {"value", value}});
}

void OffsetWindow::Fields(Archive& field) {
  field("start", start);
  field("end", end);
}

void DragonRules::Fields(Archive& field) {
  field("dragonId", dragonId);
  field("arrival", arrival);
  field("stayHours", stayHours);
  field("hp", hp);
  field("damageValue", damageValue);
  field("damageFrequencySeconds", damageFrequencySeconds);
  field("hpRecovered", hpRecovered);
  field("feedQuantity", feedQuantity);
  field("feedCost", feedCost);
  field("aboutToDragonTime", aboutToDragonTime);
}

void WarRules::Fields(Archive& field) {
  field("clubsPerRound", clubsPerRound);
  field("repairBelowPercent", repairBelowPercent);
  field("blocksNeeded", blocksNeeded);
  field("blockCost", blockCost);
  field("repairHours", repairHours);
  field("repairRecovered", repairRecovered);
  field("dragon", dragon);
  field("boostHours", boostHours);
  field("boostMultiplier", boostMultiplier);
  field("gemsMine", gemsMine);
  field("gemsUse", gemsUse);
  field("partialGemsPerGem", partialGemsPerGem);
  field("playerRedeemThresold", playerRedeemThresold);
  field("botAttackMinutes", botAttackMinutes);
  field("botAttackFloorPercent", botAttackFloorPercent);
  field("botClubNames", botClubNames);
  field("ladder", ladder);
  field("finalPrizes", finalPrizes);
  field("broadcast", broadcast);
}

void WarRules::Validate() const {
  // Two clubs at least, so that there is a rival to attack.
  if (clubsPerRound < 2 || clubsPerRound > 8) throw FormatError("A round needs 2 to 8 clubs");
  // With no blocks needed the donations would be refused as complete from the start, and no repair
  // could begin.
  if (blocksNeeded <= 0 || repairHours <= 0) throw FormatError("A repair needs blocks and time");
  // At 0 each win would reach the amount needed and give a whole gem.
  if (partialGemsPerGem <= 0) throw FormatError("A gem needs its partial gems");
  // A tribute of 0 would count as paid at once, and stays without length would leave PlanDragon
  // with no stay at all.
  if (dragon.hp <= 0 || dragon.feedQuantity <= 0 || dragon.stayHours <= 0) {
    throw FormatError("The dragon needs health, a tribute and a stay");
  }
  broadcast.Validate();
}

void InstallMedievalWar(ServerBuilder& server) {
  // CloseRound is handed to the calendar with the schedule, under the same event type that the
  // visits ask for.
  calendar::UseCalendar<WarSchedule>(server, kEventType, CloseRound);
  server.Config<WarConfig>("medievalWar");
  server.Config<GemsRules>("gems");
  server.Config<WarRules>("medievalWarRules");
  // The log's position grows with each insert and gives the order in which GetLog pages. The keys
  // keep a club to one round in each war, a member to one row in each round and a match to one row
  // for each player.
  server.Schema("medievalWar", {R"(
    CREATE TABLE mw_rounds(
      id TEXT PRIMARY KEY,
      instance_id TEXT NOT NULL,
      instance TEXT NOT NULL,
      division TEXT NOT NULL,
      seed INTEGER NOT NULL,
      state TEXT NOT NULL);
    CREATE INDEX mw_rounds_by_instance ON mw_rounds(instance_id);
    CREATE TABLE mw_round_clubs(
      instance_id TEXT NOT NULL,
      club_id TEXT NOT NULL,
      round_id TEXT NOT NULL REFERENCES mw_rounds(id),
      PRIMARY KEY(instance_id, club_id)) WITHOUT ROWID;
    CREATE INDEX mw_round_clubs_by_round ON mw_round_clubs(round_id);
    CREATE TABLE mw_players(
      round_id TEXT NOT NULL REFERENCES mw_rounds(id),
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      club_id TEXT NOT NULL,
      target TEXT NOT NULL,
      points INTEGER NOT NULL,
      attacks INTEGER NOT NULL,
      wins INTEGER NOT NULL,
      donations INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      iap INTEGER NOT NULL,
      free_redeemed TEXT NOT NULL,
      iap_redeemed TEXT NOT NULL,
      last_match TEXT NOT NULL,
      PRIMARY KEY(round_id, user_id)) WITHOUT ROWID;
    CREATE TABLE mw_matches(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      match_id TEXT NOT NULL,
      round_id TEXT NOT NULL,
      target TEXT NOT NULL,
      multiplier INTEGER NOT NULL,
      use_gems INTEGER NOT NULL,
      counted INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY(user_id, match_id)) WITHOUT ROWID;
    CREATE TABLE mw_log(
      position INTEGER PRIMARY KEY AUTOINCREMENT,
      round_id TEXT NOT NULL,
      club_id TEXT NOT NULL,
      id TEXT NOT NULL,
      type TEXT NOT NULL,
      body TEXT NOT NULL,
      at TEXT NOT NULL);
    CREATE INDEX mw_log_by_club ON mw_log(round_id, club_id, position))",
                                // The store keeps each purchase's round.
                                "DROP TABLE IF EXISTS mw_track_purchases"});
  server.OnStart(CheckConfig);
  server.Rpc("MedievalWar_GetStatus", GetStatus);
  server.Rpc("MedievalWar_SetTarget", SetTarget);
  server.Rpc("MedievalWar_RepairDonation", RepairDonation);
  server.Rpc("MedievalWar_DragonChoice", DragonChoice);
  server.Rpc("MedievalWar_DragonSetTarget", DragonSetTarget);
  server.Rpc("MedievalWar_DragonFeed", DragonFeed);
  server.Rpc("MedievalWar_GetLog", GetLog);
  server.Rpc("MedievalWar_IntermediatePrizesReset", IntermediatePrizesReset);
  server.Rpc("MedievalWar_IntermediatePrizesIAPPurchase", IntermediatePrizesIAPPurchase);
  server.Rpc("MedievalWar_GetHistoryStats", HistoryStats);
  server.Use<RewardKinds>().handlers.Add(std::string(kReward), Redeem);
  // The three hooks work as a chain: Started writes the row that Ended needs, so a match that
  // skips Started counts for nothing in the war.
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().started.push_back(Started);
  server.Use<MatchHooks>().ended.push_back(Ended);
  server.Use<QuickNotifications>().makers.push_back(QuickNotification);
  // MayBuy decides before the purchase, the next hook keeps its round, and the last acts when it
  // is granted, which may be after the round is gone.
  server.Use<PurchaseHooks>().starting.push_back(MayBuy);
  server.Use<PurchaseHooks>().opened.push_back(KeepRoundOfTrackPurchase);
  server.Use<PurchaseHooks>().granted.push_back(PaidTrackOfItsRound);
  // Rooms are matched to the war by the prefix, which Round::ChatId and InRoom use as well.
  server.Use<ChatRooms>().owners.push_back({.prefix = std::string(kChatPrefix),
                                            .isMember = InRoom,
                                            .messageType = std::string(kChatType)});
  InstallMedievalWarBroadcast(server);
}

}  // namespace tresk::server
