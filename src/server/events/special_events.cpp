#include "server/events/special_events.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "server/calendar/calendar.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr std::string_view kEventType = "specialEvent";
constexpr size_t kMaxEventIdLength = 64;
constexpr int kTopEntries = 10;
constexpr int kAround = 2;
constexpr int kMaxPrizes = 100;
constexpr int kMaxMatches = 1000;

struct SpecialEventSchedule : calendar::Schedule {};

/// One kind of event that the schedule's `customData` names: its screens' bundle, its tables and
/// what each place wins. Entry is free, as the screens show no fee; a win scores a point ("Won").
struct SpecialEventKind {
  void Fields(Archive& field) {
    field("name", name);
    field("assets", assets);
    field("tables", tables);
    field("maxMatches", maxMatches);
    field("prizes", prizes);
  }
  void Validate() const {
    if (name.empty() || assets.empty()) throw FormatError("A ticketed event needs its bundle");
    if (tables.IsEmpty()) throw FormatError("A ticketed event needs a table");
    if (maxMatches < 1 || maxMatches > kMaxMatches) {
      throw FormatError("A ticketed event's matches are counted");
    }
    if (prizes.Count() > kMaxPrizes) throw FormatError("A ticketed event has too many places");
    for (const auto& place : prizes) {
      for (const Amount& prize : place) {
        if (prize.value <= 0 || prize.type.empty()) throw FormatError("A prize needs an amount");
      }
    }
  }

  std::string name;
  std::string assets;
  List<std::string> tables;
  int maxMatches = 10;
  /// By place, from the first.
  List<List<Amount>> prizes;
};

/// The server-only "specialEvents": the kinds of event that the schedule's rounds take.
struct SpecialEventKinds {
  void Fields(Archive& field) { field("events", events); }
  void Validate() const {
    for (const auto& kind : events) kind.Validate();
  }

  const SpecialEventKind* Find(std::string_view name) const {
    const int at =
        events.FindIndex([&](const SpecialEventKind& kind) { return kind.name == name; });
    return at >= 0 ? &events[at] : nullptr;
  }
  bool IsEventTable(std::string_view tableId) const {
    return events.Any([&](const SpecialEventKind& kind) { return kind.tables.Contains(tableId); });
  }

  List<SpecialEventKind> events;
};

/// One player's entry in one round.
struct Entry {
  std::string userId;
  int score = 0;
  int played = 0;
  bool redeemed = false;
  /// From 1, in the round's ranking.
  int rank = 0;
};

/// A round of the schedule and the kind of event that it is.
struct Round {
  const calendar::Instance& instance;
  const SpecialEventKind& kind;

  /// Joined from the start of its showing to the end of its play.
  calendar::Window JoinWindow() const {
    return {instance.visible.start, std::max(instance.visible.start, instance.active.end)};
  }
  const List<Amount>* PrizeOf(int rank) const {
    return rank >= 1 && rank <= kind.prizes.Count() ? &kind.prizes[rank - 1] : nullptr;
  }
};

/// The entries of a round by rank: the most points first, then the fewest matches, then the
/// earliest to join. One who has played no match yet has no place.
List<Entry> Ranking(Call& call, std::string_view instanceId) {
  List<Entry> entries;
  for (const Row& row :
       call.Db().Query("SELECT user_id, score, played, redeemed FROM special_event_entries"
                       " WHERE instance_id = ?"
                       " ORDER BY played > 0 DESC, score DESC, played ASC, joined_at ASC, user_id",
                       instanceId)) {
    const int played = static_cast<int>(row[2].Int());
    entries.Add({.userId = row[0].Text(),
                 .score = static_cast<int>(row[1].Int()),
                 .played = played,
                 .redeemed = row[3].Int() != 0,
                 .rank = played > 0 ? entries.Count() + 1 : 0});
  }
  return entries;
}

Optional<Entry> EntryOf(const List<Entry>& ranking, std::string_view userId) {
  const int at = ranking.FindIndex([&](const Entry& entry) { return entry.userId == userId; });
  if (at < 0) return {};
  return ranking[at];
}

Json CurrenciesJson(const List<Amount>* amounts) {
  return Json::Object({{"currencies", amounts ? ToJsonValue(*amounts) : Json::Array()},
                       {"virtualGoods", Json::Array()}});
}

/// `SpecialEvent` as the caller sees it.
Json EventJson(Call& call, const Round& round, const List<Entry>& ranking) {
  const DateTime now = call.Now();
  const auto entry = EntryOf(ranking, call.UserId());
  const bool joined = entry.HasValue();
  const bool playing = round.instance.active.Contains(now);
  const bool over = now >= round.instance.active.end;
  Json prizes = Json::Array();
  for (const auto& place : round.kind.prizes) prizes.Add(CurrenciesJson(&place));
  Json event = Json::Object({
      {"_id", round.instance.id},
      {"masterEvent", round.kind.name},
      {"assets", round.kind.assets},
      {"visibleWindow", calendar::WindowJson(round.instance.visible)},
      {"joinWindow", calendar::WindowJson(round.JoinWindow())},
      {"playWindow", calendar::WindowJson(round.instance.active)},
      {"fee", Json::Object({{"currencies", Json::Array()}, {"virtualGood", ""}})},
      {"autoJoin", false},
      {"tables", ToJsonValue(round.kind.tables)},
      {"matchFee", Json::Object({{"type", "Regular"}, {"value", Json::Array()}})},
      {"maxMatches", round.kind.maxMatches},
      {"pointsType", "Won"},
      {"prizes", prizes},
      {"joinedCount", ranking.Count()},
      {"isFree", true},
      {"isJoined", joined},
      {"canJoin", !joined && round.JoinWindow().Contains(now)},
      {"canPlay", joined && playing && entry->played < round.kind.maxMatches},
      {"canRedeem", joined && over && !entry->redeemed && round.PrizeOf(entry->rank)},
  });
  if (joined) {
    event.Set("userData", Json::Object({{"rank", entry->rank},
                                        {"score", entry->score},
                                        {"prizes", CurrenciesJson(round.PrizeOf(entry->rank))},
                                        {"played", entry->played},
                                        {"redeemed", entry->redeemed}}));
  }
  return event;
}

/// The round shown now, whose kind the configuration has; none between rounds.
Optional<calendar::Instance> ShownRound(Call& call) {
  auto instance = calendar::ShownNow(call, kEventType);
  if (!instance || !call.Config<SpecialEventKinds>().Find(instance->customData)) return {};
  return instance;
}

/// The round that the request names, which must be the one shown now.
calendar::Instance NamedRound(Call& call, const Json& request) {
  const Json& id = request["eventId"];
  if (!id.IsString() || id.StringOr("").empty() || id.StringOr("").size() > kMaxEventIdLength) {
    throw BadRequest("eventId is not valid");
  }
  auto instance = ShownRound(call);
  if (!instance || instance->id != id.StringOr("")) throw NotFound("No such special event");
  return *instance;
}

Round RoundOf(Call& call, const calendar::Instance& instance) {
  return {instance, *call.Config<SpecialEventKinds>().Find(instance.customData)};
}

Json EntryJson(Call& call, const Round& round, const Entry& entry) {
  return Json::Object({{"userId", entry.userId},
                       {"score", entry.score},
                       {"rank", entry.rank},
                       {"user", Player(call, entry.userId).PublicProfile()},
                       {"played", entry.played},
                       {"prizes", CurrenciesJson(round.PrizeOf(entry.rank))}});
}

/// The first places, then those who joined and have not played yet, up to the first ten in all;
/// and the caller's neighbours when they stand below them. A caller with no place yet who stands
/// beyond the first ten closes the first chunk, after a gap when others stand between: the game
/// keeps a later chunk's rows only when they rank below the last of the first, which a row with no
/// place never does.
Json LeaderboardJson(Call& call, const Round& round, const List<Entry>& ranking) {
  Json top = Json::Array();
  Json aroundMe = Json::Array();
  for (int at = 0; at < ranking.Count() && at < kTopEntries; ++at) {
    top.Add(EntryJson(call, round, ranking[at]));
  }
  const int myIndex =
      ranking.FindIndex([&](const Entry& entry) { return entry.userId == call.UserId(); });
  if (myIndex >= kTopEntries && ranking[myIndex].rank < 1) {
    if (myIndex > kTopEntries) {
      top.Add(Json::Object(
          {{"userId", ""}, {"score", -1}, {"rank", -1}, {"user", Json()}, {"played", -1}}));
    }
    top.Add(EntryJson(call, round, ranking[myIndex]));
  }
  if (const auto mine = EntryOf(ranking, call.UserId()); mine && mine->rank > kTopEntries) {
    for (const Entry& entry : ranking) {
      if (entry.rank >= 1 && std::abs(entry.rank - mine->rank) <= kAround)
        aroundMe.Add(EntryJson(call, round, entry));
    }
  }
  return Json::Object({{"top", top}, {"aroundMe", aroundMe}, {"bottom", Json::Array()}});
}

Json GetEvents(Call& call) {
  Json events = Json::Array();
  if (const auto instance = ShownRound(call)) {
    events.Add(EventJson(call, RoundOf(call, *instance), Ranking(call, instance->id)));
  }
  return Json::Object({{"events", events}});
}

Json GetEvent(Call& call, const Json& request) {
  const auto instance = NamedRound(call, request);
  const Round round = RoundOf(call, instance);
  const auto ranking = Ranking(call, instance.id);
  const Json& wanted = request["getLeaderboard"];
  const bool withBoard =
      wanted.IsBool() ? wanted.BoolOr(false) : EqualsIgnoreCase(wanted.StringOr("false"), "true");
  return Json::Object(
      {{"eventData", EventJson(call, round, ranking)},
       {"leaderboard", withBoard ? LeaderboardJson(call, round, ranking) : Json()}});
}

/// Enters the caller, once, while the round takes entries.
Json JoinEvent(Call& call, const Json& request) {
  const auto instance = NamedRound(call, request);
  const Round round = RoundOf(call, instance);
  if (!round.JoinWindow().Contains(call.Now())) throw Conflict("The event takes no entries now");
  if (EntryOf(Ranking(call, instance.id), call.UserId())) throw Conflict("Already joined");
  calendar::Open(call, kEventType, instance);
  call.Db().Execute(
      "INSERT INTO special_event_entries(user_id, instance_id, joined_at, score, played, redeemed)"
      " VALUES(?, ?, ?, 0, 0, 0)",
      call.UserId(), instance.id, call.Now().Ticks());
  return Json::Object({{"updatedEvent", EventJson(call, round, Ranking(call, instance.id))}});
}

void MarkRedeemed(Call& call, std::string_view userId, std::string_view instanceId) {
  call.Db().Execute(
      "UPDATE special_event_entries SET redeemed = 1 WHERE user_id = ? AND instance_id = ?", userId,
      instanceId);
}

/// Pays the caller's place once its play is over.
Json RedeemPrize(Call& call, const Json& request) {
  const auto instance = NamedRound(call, request);
  const Round round = RoundOf(call, instance);
  if (call.Now() < instance.active.end) throw Conflict("The event is still being played");
  const auto entry = EntryOf(Ranking(call, instance.id), call.UserId());
  const List<Amount>* prize = entry ? round.PrizeOf(entry->rank) : nullptr;
  if (!prize || entry->redeemed) throw Conflict("No prize to collect");
  Player player(call);
  PayAmounts(player, *prize);
  MarkRedeemed(call, call.UserId(), instance.id);
  return Json::Object({{"userTransaction", player.Transaction()},
                       {"updatedEvent", EventJson(call, round, Ranking(call, instance.id))}});
}

/// The caller's entry in the round played now at that table, while it has matches left.
Optional<Entry> Playing(Call& call, const MatchReport& match, Optional<calendar::Instance>& round) {
  if (!call.Config<SpecialEventKinds>().IsEventTable(match.stakes.tableId)) return {};
  round = calendar::PlayedNow(call, kEventType);
  const auto* kind = round ? call.Config<SpecialEventKinds>().Find(round->customData) : nullptr;
  if (!kind || !kind->tables.Contains(match.stakes.tableId)) return {};
  auto entry = EntryOf(Ranking(call, round->id), call.UserId());
  if (!entry || entry->played >= kind->maxMatches) return {};
  return entry;
}

/// An event's table opens only to those who joined its round, while it is played and they have
/// matches left.
bool Admits(Call& call, const MatchReport& match) {
  if (!call.Config<SpecialEventKinds>().IsEventTable(match.stakes.tableId)) return true;
  Optional<calendar::Instance> round;
  return Playing(call, match, round).HasValue();
}

/// The start's answer carries the event, so that the game keeps it as the one played for.
void AnswerStart(Call& call, const MatchReport& match, Json& answer) {
  Optional<calendar::Instance> round;
  if (!Playing(call, match, round)) return;
  answer.Set("EventData", EventJson(call, RoundOf(call, *round), Ranking(call, round->id)));
}

/// A match counts for the round played when it ends: a point a win.
void CountMatch(Call& call, const MatchReport& match, Json& answer) {
  Optional<calendar::Instance> round;
  if (!Playing(call, match, round)) return;
  call.Db().Execute(
      "UPDATE special_event_entries SET played = played + 1, score = score + ?"
      " WHERE user_id = ? AND instance_id = ?",
      match.outcome == MatchOutcome::Won ? 1 : 0, call.UserId(), round->id);
  answer.Set("EventData", EventJson(call, RoundOf(call, *round), Ranking(call, round->id)));
}

/// Once a round is over, each place that was not collected is paid.
void CloseRound(Call& call, const calendar::Instance& instance) {
  const auto* kind = call.Config<SpecialEventKinds>().Find(instance.customData);
  if (!kind) return;
  const Round round{instance, *kind};
  for (const Entry& entry : Ranking(call, instance.id)) {
    const List<Amount>* prize = round.PrizeOf(entry.rank);
    if (!prize || entry.redeemed) continue;
    Player player(call, entry.userId);
    PayAmounts(player, *prize);
    MarkRedeemed(call, entry.userId, instance.id);
  }
}

}  // namespace

void InstallSpecialEvents(ServerBuilder& server) {
  calendar::UseCalendar<SpecialEventSchedule>(server, kEventType, CloseRound);
  server.Config<SpecialEventKinds>("specialEvents");
  server.Schema("specialEvents", {R"(
    CREATE TABLE special_event_entries(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      instance_id TEXT NOT NULL,
      joined_at INTEGER NOT NULL,
      score INTEGER NOT NULL,
      played INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      PRIMARY KEY(user_id, instance_id)) WITHOUT ROWID;
    CREATE INDEX special_event_entries_by_round ON special_event_entries(instance_id))"});
  server.Rpc("SE_GetEvents", GetEvents);
  server.Rpc("SE_GetEvent", GetEvent);
  server.Rpc("SE_JoinEvent", JoinEvent);
  server.Rpc("SE_RedeemPrize", RedeemPrize);
  server.Use<MatchHooks>().admitting.push_back(Admits);
  server.Use<MatchHooks>().started.push_back(AnswerStart);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
}

}  // namespace tresk::server
