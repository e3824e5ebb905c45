/*
 * Keeps each player's tombola counters and draws in the database and pays them out through server
 * calls. CountMatch raises played after a finished match, Redeem pays a stored draw and adds its
 * golden count to the status, and RedeemGolden trades that count for the chest. Redeem and
 * Unredeemed both run tombola::SettleStarted before they read the draws. The handlers hold no
 * counter in memory between calls: each change is a LoadStatus, an edit and a SaveStatus.
 */
#include "server/tombola/tombola.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "rules/config/tombola_rules.h"
#include "server/core/refusals.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/minigames/minigames.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"
#include "server/settlement/settlement.h"
#include "server/tombola/hall.h"
#include "server/tombola/tickets.h"

namespace tresk::server {
namespace {

using rules::TombolaAmount;
using rules::TombolaRules;
constexpr std::string_view kStartFormat = TombolaRules::kStartFormat;

// A start of 64 characters still passes and one of 65 is refused, before the client's text reaches
// a query.
constexpr size_t kMaxStartTime = 64;

/// Experience raises the level with it; coins and tokens are balances.
void PayCurrency(Player& player, std::string_view id, int64_t amount) {
  if (id == "xp") {
    player.AddExperience(amount);
  } else {
    player.Add(id, amount);
  }
}

struct Status {
  int64_t played = 0;
  int64_t golden = 0;
};

// A player without a row reads as zero for both counters, so nothing has to create the row
// beforehand.
Status LoadStatus(Call& call, const std::string& userId) {
  const auto row =
      call.Db().QueryRow("SELECT played, golden FROM tombola_status WHERE user_id = ?", userId);
  if (!row) return {};
  return {.played = (*row)[0].Int(), .golden = (*row)[1].Int()};
}

// Writes both columns each time, so a caller has to start from LoadStatus and change only its own
// counter; a fresh Status would wipe the other one. The upsert relies on user_id being the table's
// primary key.
void SaveStatus(Call& call, const std::string& userId, const Status& status) {
  call.Db().Execute(
      "INSERT INTO tombola_status(user_id, played, golden) VALUES(?, ?, ?) ON CONFLICT(user_id) "
      "DO UPDATE SET played = excluded.played, golden = excluded.golden",
      userId, status.played, status.golden);
}

/// Pays a played draw once; any other start, or a second redeem, answers `Redeemed` false.
Json Redeem(Call& call, const Json& request) {
  const std::string startTime = request["startTimeAt"].StringOr("");
  if (startTime.empty() || startTime.size() > kMaxStartTime)
    throw BadRequest("startTimeAt is a draw's start");
  Player player(call);
  // Comes before the query, so that whatever it settles is already visible there.
  tombola::SettleStarted(call);
  // The redeemed = 0 condition is what makes a repeat find no row and pay nothing.
  const auto row = call.Db().QueryRow(
      "SELECT pays, golden FROM tombola_draws WHERE user_id = ? AND start_time = ? AND redeemed = "
      "0",
      call.UserId(), startTime);
  bool redeemed = false;
  if (row) {
    const Json owed = Json::Parse((*row)[0].Text());
    for (const auto& [id, amount] : owed.Members()) PayCurrency(player, id, amount.AsInt64());
    // The draw's golden numbers join the count only here, so an unredeemed draw does not yet bring
    // the chest closer.
    Status status = LoadStatus(call, call.UserId());
    status.golden += (*row)[1].Int();
    SaveStatus(call, call.UserId(), status);
    call.Db().Execute("UPDATE tombola_draws SET redeemed = 1 WHERE user_id = ? AND start_time = ?",
                      call.UserId(), startTime);
    redeemed = true;
  }
  return Json::Object({{"userTransaction", player.Transaction()},
                       {"Redeemed", redeemed},
                       {"Data", Json::Object()}});
}

/// The newest draw that the player has not redeemed, while it may still be recovered: a draw
/// whose answer was lost is known to the server alone.
Json Unredeemed(Call& call) {
  const auto& rules = call.Config<TombolaRules>();
  tombola::SettleStarted(call);
  // The limit is compared with start_time as text, so both have to be written in the same format,
  // and that format has to sort in order of time.
  const std::string since =
      call.Now().AddSeconds(-rules.recoverRedeemTimeLimit).ToString(kStartFormat);
  const auto row = call.Db().QueryRow(
      "SELECT start_time, pays, golden FROM tombola_draws WHERE user_id = ? AND redeemed = 0 AND "
      "start_time >= ? ORDER BY start_time DESC LIMIT 1",
      call.UserId(), since);
  if (!row) return Json();
  const Json pays = Json::Parse((*row)[1].Text());
  // Only these three currencies are reported, and one that the draw does not pay reads as 0;
  // Redeem pays every entry stored in pays.
  return Json::Object({{"startTime", (*row)[0].Text()},
                       {"coins", pays["coins"].Int64Or(0)},
                       {"tokens", pays["tokens"].Int64Or(0)},
                       {"xp", pays["xp"].Int64Or(0)},
                       {"golden", (*row)[2].Int()}});
}

Json GetStatus(Call& call) {
  const Status status = LoadStatus(call, call.UserId());
  return Json::Object({{"played", status.played},
                       {"golden", status.golden},
                       {"unredeemed", Unredeemed(call)},
                       {"seat", tombola::HeldSeat(call)},
                       {"config", tresk::ToJsonValue(call.Config<TombolaRules>())}});
}

Json PrizesOf(const List<TombolaAmount>& amounts) {
  Json prizes = Json::Array();
  for (const auto& amount : amounts) {
    prizes.Add(Json::Object({{"type", amount.Kind()}, {"value", amount.value}}));
  }
  return prizes;
}

/// The golden numbers' chest, once the target is held; the count starts again from 0.
Redemption RedeemGolden(Call& call, const Json&) {
  const auto& rules = call.Config<TombolaRules>();
  Status status = LoadStatus(call, call.UserId());
  // Short of the target, it leaves before anything is paid or saved. Past it, the surplus goes
  // too: with a target of 10, a player holding 13 ends at 0, not 3.
  if (status.golden < rules.goldenNumbers.target) return {};
  Player player(call);
  for (const auto& amount : rules.goldenNumbers.prizes) {
    PayCurrency(player, amount.CurrencyId(), amount.value);
  }
  status.golden = 0;
  SaveStatus(call, call.UserId(), status);
  return {.redeemed = true, .data = PrizesOf(rules.goldenNumbers.prizes)};
}

/// Every finished match counts towards a free card, which comes while fewer than the most are
/// held.
void CountMatch(Call& call, const MatchReport& match, Json&) {
  if (match.outcome == MatchOutcome::Unfinished) return;
  const auto& rules = call.Config<TombolaRules>();
  Status status = LoadStatus(call, call.UserId());
  // The match is counted before the comparison: with matchesForFreeCard at 3, the third finished
  // match makes played 3, sets it back to 0 and may give the card.
  if (++status.played >= rules.matchesForFreeCard) {
    status.played = 0;
    Player player(call);
    // At the limit no card is given, yet played has already been reset, so the next card again
    // takes the full number of matches.
    if (player.Balance("tombola.freeCard") < rules.maxFreeCards) player.Add("tombola.freeCard", 1);
  }
  SaveStatus(call, call.UserId(), status);
}

/// The hub's cell: the golden numbers towards their chest.
Json HubStatus(Call& call) {
  const auto& rules = call.Config<TombolaRules>();
  const Status status = LoadStatus(call, call.UserId());
  // Capped for display only: 12 held with a target of 10 shows 10, while the stored count stays
  // 12.
  return MinigameStatusJson("tombola", rules.goldenNumbers.target,
                            std::min(status.golden, int64_t{rules.goldenNumbers.target}),
                            PrizesOf(rules.goldenNumbers.prizes));
}

}  // namespace

void InstallTombola(ServerBuilder& server) {
  server.Config<TombolaRules>("tombola");
  // The key of tombola_draws allows one draw per player and start time, which is why Redeem can
  // find and mark a draw by those two values alone.
  server.Schema("tombola", {R"(
    CREATE TABLE tombola_status(
      user_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      played INTEGER NOT NULL,
      golden INTEGER NOT NULL);
    CREATE TABLE tombola_draws(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      start_time TEXT NOT NULL,
      card_type TEXT NOT NULL,
      quantity INTEGER NOT NULL,
      pays TEXT NOT NULL,
      golden INTEGER NOT NULL,
      redeemed INTEGER NOT NULL,
      PRIMARY KEY(user_id, start_time));
  )",
                            R"(
    CREATE TABLE tombola_seats(
      start_time TEXT NOT NULL,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      seat INTEGER NOT NULL,
      card_type TEXT NOT NULL,
      league INTEGER NOT NULL,
      cards TEXT NOT NULL,
      golden TEXT NOT NULL,
      PRIMARY KEY(start_time, user_id));
  )"});
  server.Rpc("Tombola_Play", tombola::Play);
  server.Rpc("Tombola_Redeem", Redeem);
  server.Rpc("Tombola_GetStatus", GetStatus);
  // Registered under a reward name and not as a call of its own, so it answers a Redemption where
  // the Rpc handlers answer Json.
  server.Use<RewardKinds>().handlers.Add("TombolaGoldenNumbersReward", RedeemGolden);
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Use<MinigameStatuses>().makers.Add("tombola", HubStatus);
  InstallTickets(server);
}

}  // namespace tresk::server
