/*
 * Counts the coins of won matches as points, closes each round and serves its results. A win that
 * counts joins the player to a group and adds to their score there; when the round closes,
 * CloseGroup ranks the group at its end, stores each player's result as JSON in their member row
 * and moves their league. The status call and the redeem work from that stored result, while
 * leaderboards rank the group anew at each call. Boosters are held as currency balances, which
 * closing reads and then empties.
 */
#include "server/competitions/leagues/leagues.h"

#include <algorithm>

#include "platform/base/format.h"
#include "server/competitions/leagues/league_groups.h"
#include "server/competitions/leagues/league_rules.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/purchasing.h"
#include "server/rewards/rewards.h"
#include "server/settlement/replay.h"
#include "server/settlement/settlement.h"

namespace tresk::server::leagues {
namespace {

constexpr int kAsyncJoinEventCode = 15001;
constexpr std::string_view kHint = "NewLeagueRounds";
/// The material of the first table, whose coins count for no league.
constexpr std::string_view kFirstTable = "Table_0";
constexpr int kChampions = 10;

// Whatever number the player's data holds, the answer is a league of the present ladder.
int LeagueOf(Call& call, std::string_view userId) {
  return call.Config<LeagueLadder>().Clamped(Player(call, userId).DataInt("league"));
}

/// The round's window, played or not, for an answer that has no round of the player's.
calendar::Window WindowNow(Call& call) {
  return calendar::ScheduleOf(call, kEventType).Upcoming(call.Now(), 1).First().active;
}

/// A player's result of the latest round that closed with them in it.
struct LastResult {
  Group group;
  // The JSON that CloseGroup stored, with its redeemed flag brought up to date.
  Json status;
  bool redeemed = false;
};

// A member row without a result belongs to a round that has not closed for this player, so it is
// passed over. The latest is the one whose group ended last, whenever its result was written.
Optional<LastResult> LastResultOf(Call& call, std::string_view userId) {
  const auto row = call.Db().QueryRow(
      "SELECT m.group_id, m.result, m.redeemed FROM league_members m "
      "JOIN league_groups g ON g.id = m.group_id WHERE m.user_id = ? AND m.result IS NOT NULL "
      "ORDER BY g.active_end DESC LIMIT 1",
      userId);
  if (!row) return {};
  LastResult last{GroupById(call, (*row)[0].Text()), Json::Parse((*row)[1].Text()),
                  (*row)[2].Int() != 0};
  // CloseGroup writes the JSON with redeemed false and Redeem changes only the column, so the
  // column is the one to believe and is copied in here.
  last.status.Edit("result").Set("redeemed", last.redeemed);
  return last;
}

/// `LeaguePlayerDataResult` before any round has closed with the player in it.
Json NoResult(int league) {
  // The same keys as the status that CloseGroup stores, since GetStatusLast answers with either; a
  // key added to one belongs in the other.
  return Json::Object({{"instanceId", ""},
                       {"league", league},
                       {"processed", false},
                       {"result", Json::Object({{"redeemable", false},
                                                {"redeemed", false},
                                                {"promotion", 0},
                                                {"reason", ""},
                                                {"rank", 0},
                                                {"score", 0},
                                                {"prizes", Json::Array()},
                                                {"processedTime", ""}})}});
}

// The calls.

Json GetStatusLast(Call& call) {
  calendar::PlayedNow(call, kEventType);
  if (const auto last = LastResultOf(call, call.UserId())) {
    return Json::Object({{"status", last->status},
                         {"startTime", last->group.active.start.ToString("O")},
                         {"endTime", last->group.active.end.ToString("O")}});
  }
  const calendar::Window window = WindowNow(call);
  return Json::Object({{"status", NoResult(LeagueOf(call, call.UserId()))},
                       {"startTime", window.start.ToString("O")},
                       {"endTime", window.end.ToString("O")}});
}

/// The player's group of the round played now, or with `previous` of the last round closed, as
/// `LeagueRoundStatus`. Without one, the leaderboard is empty.
Json GetLeaderboard(Call& call, const Json& request) {
  // A missing or null value counts as false; anything else that is not a boolean is refused.
  const Json& previous = request["previous"];
  if (!previous.IsNull() && !previous.IsBool()) throw BadRequest("previous is not valid");
  const auto round = calendar::PlayedNow(call, kEventType);
  Optional<Group> group;
  // With `previous` and no closed result the group stays empty, even while a round is being
  // played, and the answer is the empty board below.
  if (previous.BoolOr(false)) {
    if (const auto last = LastResultOf(call, call.UserId())) group = last->group;
  } else if (round) {
    group = GroupOf(call, call.UserId(), round->id);
  }
  if (!group) {
    return Json::Object(
        {{"leaderboard", Json::Array()},
         {"roundInfo", RoundInfoOf(call, LeagueOf(call, call.UserId()), WindowNow(call))}});
  }
  // Time stops at the group's end, so the board of a past round is ranked at the same moment that
  // CloseGroup used.
  const List<Standing> standings =
      StandingsOf(call, *group, std::min(call.Now(), group->active.end));
  return Json::Object({{"leaderboard", EntriesOf(call, *group, standings, standings.Count())},
                       {"roundInfo", RoundInfoOf(call, group->level, group->active)}});
}

/// The best rows of a league's last closed round over all its groups, as `LRChampionsData`.
Json GetChampions(Call& call, const Json& request) {
  const int league = IntOf(request["league"], "league", -1);
  if (!call.Config<LeagueLadder>().IsLeague(league)) throw BadRequest("No such league");
  calendar::PlayedNow(call, kEventType);
  // Each group is ranked at its end, bots included, so `participants` counts the bots' places too.
  const List<GroupPlace> places = Groups(call).LastSettledPlaces(
      kEventType, league,
      [&](const Group& group) { return StandingsOf(call, group, group.active.end); });
  if (places.IsEmpty()) return Json::Object({{"participants", 0}, {"leaderboard", Json::Array()}});
  const List<GroupPlace> best = BestPlaces(places, kChampions);
  Json leaderboard = Json::Array();
  for (int i = 0; i < best.Count(); ++i) {
    // Every entry is built with its own group and that group's row count, as the best places come
    // from different groups. The rank is then replaced by the place over all of them: the winner
    // of one group with the third best score shows 3, not 1.
    Json entry = EntriesOf(call, best[i].group, {best[i].standing}, best[i].rows)[0];
    leaderboard.Add(entry.Set("rank", i + 1));
  }
  return Json::Object({{"participants", places.Count()}, {"leaderboard", leaderboard}});
}

/// Pays the prizes of the last result, once.
Redemption Redeem(Call& call, const Json&) {
  calendar::PlayedNow(call, kEventType);
  const auto last = LastResultOf(call, call.UserId());
  if (!last || last->redeemed) return {.redeemed = false, .data = Json::Array()};
  const Json& prizes = last->status["result"]["prizes"];
  // A result without prizes returns before the update, so its column stays 0.
  if (prizes.Count() == 0) return {.redeemed = false, .data = Json::Array()};
  Player player(call);
  // The amounts are those stored at closing, so a later change of the league's prizes does not
  // alter what this result pays.
  PayAmounts(player, FromJsonValue<List<Amount>>(prizes));
  // This mark is what makes the next call for the same result return without paying.
  call.Db().Execute("UPDATE league_members SET redeemed = 1 WHERE user_id = ? AND group_id = ?",
                    call.UserId(), last->group.id);
  return {.redeemed = true, .data = prizes};
}

// Points.

/// Only a win counts, at a table of the catalogue that is not for training nor the first one,
/// and not an invited match: online, only one that its players searched for.
bool Counts(Call& call, const MatchReport& match) {
  const Stakes& stakes = match.stakes;
  if (match.outcome != MatchOutcome::Won || stakes.isTraining || stakes.material == kFirstTable) {
    return false;
  }
  if (!match.request["inviteUserId"].StringOr("").empty()) return false;
  if (!stakes.isOnline) return true;
  // An online match must also be found among the relayed ones under this id and for this player,
  // and have a match code; without either it earns no points.
  const auto relayed = FindRelayedMatchOf(call, match.matchId, call.UserId());
  return relayed && !relayed->matchCode.empty();
}

/// The coins that this call has paid so far: the table's prize, and what a video multiplied.
int64_t CoinsWon(Call& call) {
  const Json transaction = Player(call).Transaction();
  // A missing delta counts as 0 and so does a negative one: a call that leaves the player 200
  // coins down gives 0 points.
  return std::max<int64_t>(0, transaction["currencies"]["currency.coins"]["delta"].Int64Or(0));
}

// Joining comes after every check, so a match that earns nothing takes no place in a group. The
// push follows AddScore, so that a hint made from the standings has the new points in it.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  const auto round = calendar::PlayedNow(call, kEventType);
  if (!round || !Counts(call, match)) return;
  const int64_t points = CoinsWon(call);
  if (points <= 0) return;
  const Group group = Join(call, call.UserId(), *round, LeagueOf(call, call.UserId()));
  AddScore(call, call.UserId(), group, points);
  PushQuickNotifications(call);
}

/// "NewLeagueRounds": the player's place in the group of the round played now, as
/// `League_HintData`, due since the round began; none before the first points.
Json Hint(Call& call, const std::string& userId) {
  const auto round = calendar::ActiveNow(call, kEventType);
  const auto group = round ? GroupOf(call, userId, round->id) : Optional<Group>();
  if (!group) return QuickNotificationSince(kHint, {});
  const List<Standing> standings = StandingsOf(call, *group, call.Now());
  const int rank =
      standings.First([&](const Standing& row) { return row.entrantId == userId; }).rank;
  const int status = MovesOf(call, group->level).StatusOf(rank, standings.Count());
  return QuickNotificationSince(
      kHint, round->active.start, 1,
      Json::Object({{"rank", rank}, {"promotionStatus", status}}).ToString());
}

// Boosters.

bool IsBooster(Call& call, const std::string& purchasableId) {
  const auto& ladder = call.Config<LeagueLadder>();
  return purchasableId == ladder.guaranteePurchasing || purchasableId == ladder.promotionPurchasing;
}

bool HoldsBooster(Call& call, const Player& player) {
  const auto& ladder = call.Config<LeagueLadder>();
  return player.Balance(ladder.guaranteeCurrency) > 0 ||
         player.Balance(ladder.promotionCurrency) > 0;
}

/// One booster at a time.
bool MayBuy(Call& call, const PurchasableConfig& purchasable) {
  // Holding either booster blocks buying both kinds, until closing empties the balances. Other
  // purchases pass without a look at the balances.
  return !IsBooster(call, purchasable.id) || !HoldsBooster(call, Player(call));
}

// Closing.

struct Outcome {
  // Steps on the ladder: 1 up, -1 down, 0 to stay.
  int promotion = 0;
  // One of "score", "booster" or "inactive".
  std::string reason = "score";
};

// The order of the checks decides. A player without points stays put, whatever they hold. A
// promotion booster then beats even a place that goes down, but at the top of the ladder it has no
// effect and the later checks apply. Of 30 rows with 5 up and 5 down, rank 28 moves 1 with a
// promotion booster, 0 with only a guarantee and -1 with neither. The reason stays "score" when
// the place alone would have gone up.
Outcome OutcomeOf(const Moves& moves, const Standing& row, int rows, bool promotionBooster,
                  bool guarantee) {
  if (row.score <= 0) return {0, "inactive"};
  const int status = moves.StatusOf(row.rank, rows);
  if (promotionBooster && moves.nextLeague >= 0) return {1, status > 0 ? "score" : "booster"};
  if (status < 0 && guarantee) return {0, "booster"};
  return {status, "score"};
}

void UseUp(Player& player, const std::string& currency) {
  // Takes the whole balance, not one unit, and writes nothing when none is held.
  if (const int64_t held = player.Balance(currency); held > 0) player.Add(currency, -held);
}

void CloseGroup(Call& call, const Group& group) {
  const auto& ladder = call.Config<LeagueLadder>();
  const auto& rounds = call.Config<LeagueRounds>();
  const Moves moves = MovesOf(call, group.level);
  const List<Standing> standings = StandingsOf(call, group, group.active.end);
  for (const Standing& row : standings) {
    // Bots have no player to update, yet they keep their ranks and count in the rows: with 3
    // players among 30 rows, the places that go down are still counted from the 30th.
    if (row.bot >= 0) continue;
    Player player(call, row.entrantId);
    const Outcome outcome =
        OutcomeOf(moves, row, standings.Count(), player.Balance(ladder.promotionCurrency) > 0,
                  player.Balance(ladder.guaranteeCurrency) > 0);
    // Both balances go only after the outcome has been read from them, and they go for every
    // player of the group, also where no booster made a difference.
    UseUp(player, ladder.promotionCurrency);
    UseUp(player, ladder.guaranteeCurrency);
    const Json prizes = PrizesOf(call, group.level, row.rank);
    const Json status =
        Json::Object({{"instanceId", group.id},
                      {"league", group.level},
                      {"processed", true},
                      {"result", Json::Object({{"redeemable", prizes.Count() > 0},
                                               {"redeemed", false},
                                               {"promotion", outcome.promotion},
                                               {"reason", outcome.reason},
                                               {"rank", row.rank},
                                               {"score", row.score},
                                               {"prizes", prizes},
                                               {"processedTime", call.Now().ToString("O")}})}});
    // From here on the result is no longer null, which is how LastResultOf tells that the round
    // has closed for this player.
    call.Db().Execute("UPDATE league_members SET result = ? WHERE user_id = ? AND group_id = ?",
                      status.ToString(), row.entrantId, group.id);
    if (outcome.promotion != 0) {
      // Neighbour gives -1 past either end, so this relies on moves that never point off the
      // ladder.
      player.SetData("league", ToText(ladder.Neighbour(group.level, outcome.promotion)));
    }
    // The winner of the top league earns a championship badge, which the profile counts.
    if (row.rank == 1 && row.score > 0 && group.level == ladder.Ordered().Last()) {
      // Bots were skipped above, so when a bot ranks first nobody in the group earns the badge.
      player.SetData("scudetti", ToText(player.DataInt("scudetti") + 1));
    }
    PushQuickNotifications(call, row.entrantId);
    Notify(call, row.entrantId,
           {.code = kAsyncJoinEventCode,
            .content = Json::Object(
                {{"eventType", kEventType}, {"asyncJoinConfig", rounds.asyncJoinConfig}})});
  }
}

/// Each group of the round, once the round has ended.
void CloseRound(Call& call, const calendar::Instance& round) {
  for (const Group& group : Groups(call).OfRound(round.id)) CloseGroup(call, group);
}

/// Every league of the ladder has its rounds' rules.
void CheckRounds(Call& call) {
  const auto& rounds = call.Config<LeagueRounds>();
  for (const int league : call.Config<LeagueLadder>().Ordered()) {
    // Without this check TierOf would answer with its fallback, and the league would play without
    // moves or prizes. Tiers of leagues that are not on the ladder are let through.
    if (!rounds.leagues.Any([&](const LeagueTier& tier) { return tier.league == league; })) {
      throw ConfigError(Format("\"leagueRounds\" has no rules of league {0}", league));
    }
  }
}

}  // namespace

void InstallLeagues(ServerBuilder& server) {
  calendar::UseCalendar<LeagueSchedule>(server, kEventType, CloseRound);
  server.Config<LeagueLadder>("league");
  server.Config<LeagueRounds>("leagueRounds");
  AddGroupSchema(server);
  server.OnStart(CheckRounds);
  server.Rpc("League_GetStatusLast", GetStatusLast);
  server.Rpc("League_GetLeaderboard", GetLeaderboard);
  server.Rpc("League_GetChampions", GetChampions);
  server.Use<RewardKinds>().handlers.Add("LeagueReward", Redeem);
  // The place among these hooks matters: CoinsWon sees only what the call has paid by the time
  // CountMatch runs.
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<QuickNotifications>().makers.push_back(Hint);
  server.Use<PurchaseHooks>().starting.push_back(MayBuy);
}

}  // namespace tresk::server::leagues
