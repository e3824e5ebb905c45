#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "journeys/club_journeys.h"
#include "journeys/friend_journeys.h"
#include "journeys/rough_play.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/optional.h"

// What the journeys that kill the game and its server share: the instants of the kills, drawn
// from TRESK_KILLS_SEED, how many rounds of them TRESK_KILLS_ROUNDS asks for, and reads of the
// server's database beside the running server.
namespace tresk::kills {

inline int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? TryParseInt(text).ValueOr(fallback) : fallback;
}

inline int Seed() { return FromEnvironment("TRESK_KILLS_SEED", 1); }
inline int Rounds() { return FromEnvironment("TRESK_KILLS_ROUNDS", 6); }

/// Runs a query of a server's database beside the running server, handing each row to `row`.
inline void Query(const std::string& database, const std::string& sql,
                  const List<std::string>& args, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    throw Error("Cannot open " + database);
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw Error(error + " in " + sql);
  }
  for (int i = 0; i < args.Count(); ++i) {
    sqlite3_bind_text(statement, i + 1, args[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

/// One number that a query of a server's database gives.
inline int64_t Count(const std::string& database, const std::string& sql,
                     const List<std::string>& args) {
  Optional<int64_t> value;
  Query(database, sql, args, [&](sqlite3_stmt* statement) {
    if (!value) value = sqlite3_column_int64(statement, 0);
  });
  return value.ValueOr(0);
}

/// The row of the last match that the server's database holds, after which `MatchesSince` counts.
inline int64_t LastMatchRow(const std::string& database) {
  return Count(database, "SELECT COALESCE(MAX(rowid), 0) FROM played_matches", {});
}

/// How many of the player's matches after the row `after` the condition `where` holds for.
inline int64_t MatchesSince(const std::string& database, const std::string& userId, int64_t after,
                            const std::string& where) {
  return Count(database,
               "SELECT COUNT(*) FROM played_matches WHERE user_id = ? AND rowid > ? AND " + where,
               {userId, ToText(after)});
}

/// The texts of the first column of every row that a query gives.
inline List<std::string> Texts(const std::string& database, const std::string& sql,
                               const List<std::string>& args) {
  List<std::string> texts;
  Query(database, sql, args, [&](sqlite3_stmt* statement) {
    const auto* text = sqlite3_column_text(statement, 0);
    texts.Add(text ? reinterpret_cast<const char*>(text) : "");
  });
  return texts;
}

inline int64_t Balance(const std::string& database, const std::string& userId,
                       const std::string& currency) {
  return Count(database, "SELECT amount FROM balances WHERE user_id = ? AND currency = ?",
               {userId, currency});
}

/// All that a player holds, every currency summed: what a prize of several currencies adds to.
inline int64_t AllHeld(const std::string& database, const std::string& userId) {
  return Count(database, "SELECT COALESCE(SUM(amount), 0) FROM balances WHERE user_id = ?",
               {userId});
}

/// The coins that the player's piggy banks hold, read once the server has made anew a piggy whose
/// period is over.
inline int64_t PiggyCoins(Player& player, const std::string& database, const std::string& userId) {
  club_journeys::Call(player, "Piggy_GetData", Json::Parse(R"({"piggyIds": [""]})"));
  return Count(database, "SELECT COALESCE(SUM(coins), 0) FROM piggy_banks WHERE user_id = ?",
               {userId});
}

/// The shares of the match that the piggy banks keep, to be taken back should it be refunded.
inline int64_t PiggySharesOf(const std::string& database, const std::string& userId,
                             const std::string& matchId) {
  return Count(database,
               "SELECT COUNT(*) FROM piggy_match_shares WHERE user_id = ? AND match_id = ?",
               {userId, matchId});
}

/// The id of the player's last match that the server's database holds.
inline std::string LastMatchId(const std::string& database, const std::string& userId) {
  const List<std::string> ids = Texts(
      database, "SELECT match_id FROM played_matches WHERE user_id = ? ORDER BY rowid DESC LIMIT 1",
      {userId});
  return ids.IsEmpty() ? "" : ids[0];
}

inline void ExpectTheNetworkToFail(Player& player) {
  for (const char* text : kNetworkFailures) player.Expect(text);
  player.Expect("RpcAsync(");
  // A session does not outlive the hours skipped between donations; it is refreshed.
  player.Expect("Auth token expired");
}

/// Starts the player at home on `date`: a first start moves the clock there, so that the game
/// that plays starts on it, with the network's failures that the kills bring expected.
inline void StartAtHomeOn(Player& player, const std::string& date) {
  ExpectTheNetworkToFail(player);
  player.Start();
  player.Do("clock " + date);
  player.Kill();
  player.StartAtHome();
}

/// Starts every player of `online` at home, with the kills' failures expected, adds their ids and
/// names to `ids` and `names`, and makes the first two friends, `home` taking each back home.
inline void StartAsFriends(Online& online, List<std::string>& ids, List<std::string>& names,
                           void (*home)(Player&)) {
  online.StartAtHome();
  for (Player* player : online.All()) {
    ExpectTheNetworkToFail(*player);
    const Json user = club_journeys::Call(*player, "OpenApp")["user"];
    ids.Add(user["id"].AsString());
    names.Add(user["name"].AsString());
  }
  friend_journeys::BeFriends(online[0], online[1], names[1], home);
}

/// Where a kill falls around a call that the game makes.
enum class Instant {
  /// The call is held back on the device, and never reaches the server.
  Held,
  /// The server does it, and its answer is lost on the way back.
  Unanswered,
  /// Somewhere within a second and a half of the tap.
  Soon,
};

inline Instant DrawInstant(std::mt19937& random) { return static_cast<Instant>(random() % 3); }

inline const char* NameOf(Instant instant) {
  switch (instant) {
    case Instant::Held:
      return "held";
    case Instant::Unanswered:
      return "unanswered";
    case Instant::Soon:
      return "soon";
  }
  return "";
}

/// What a round does, as its log line and a failure tell it, with whom it kills: 0 the game, 1
/// the server, 2 both; or nobody, with none.
inline std::string Told(int round, std::string_view action, Instant instant,
                        Optional<int> victim = {}) {
  std::string what =
      Format("seed {0}, round {1}: {2}, {3}", Seed(), round, std::string(action), NameOf(instant));
  if (victim)
    what += Format(", killed {0}", *victim == 0 ? "game" : *victim == 1 ? "server" : "both");
  std::cout << what << std::endl;
  return what;
}

/// Arranges the instant for the call, before the tap that makes it.
inline void Arrange(Player& player, Instant instant, const std::string& call) {
  if (instant == Instant::Held) player.Do("stall " + call);
  if (instant == Instant::Unanswered) player.Do("lose " + call);
}

/// After the tap: the time until the kill.
inline void WaitToKill(Player& player, Instant instant, std::mt19937& random) {
  player.Step(instant == Instant::Soon ? (random() % 16) / 10.0 : 1);
}

/// Makes the call as the player, killed at the instant, without waiting for its answer.
inline void Send(Player& player, Instant instant, const std::string& call, const Json& request,
                 std::mt19937& random) {
  Arrange(player, instant, call);
  player.Do("send " + call + " " + request.ToString());
  WaitToKill(player, instant, random);
}

/// Kills the actor's game (0), the server (1) or both (2), and starts again what was killed; a
/// game that lives on has its held and lost calls go through again. A game started again comes
/// home, or, not `atHome`, goes wherever its start leads, as a first run's does.
inline void KillAndStart(ServerProcess& server, Player& actor, int victim, bool atHome = true) {
  if (victim != 0) server.Kill();
  if (victim != 1) actor.Kill();
  if (victim != 0) server.Start();
  if (victim != 1) {
    if (atHome) {
      actor.StartAtHome();
    } else {
      actor.Start();
    }
  } else {
    actor.Do("heal");
  }
}
inline void KillAndStart(Online& online, Player& actor, int victim) {
  KillAndStart(online.server, actor, victim);
}

/// The tap on `tap`, which makes the call, killed at the instant as `KillAndStart` has it; it ends
/// a few seconds after what was killed has started again.
inline void TapAroundAKill(ServerProcess& server, Player& actor, const std::string& tap,
                           const std::string& call, Instant instant, int victim,
                           std::mt19937& random) {
  Arrange(actor, instant, call);
  actor.Tap(tap);
  WaitToKill(actor, instant, random);
  KillAndStart(server, actor, victim);
  actor.Step(3);
}

/// The store's dialog of a purchase under way paid or declined, killed at the instant as
/// `KillAndStart` has it; it ends once the store has handed back what a killed server left
/// unconfirmed.
inline void AnswerTheStoreAroundAKill(ServerProcess& server, Player& actor, bool paid,
                                      Instant instant, int victim, std::mt19937& random) {
  actor.Tap(paid ? "Accept" : "Decline");
  WaitToKill(actor, instant, random);
  KillAndStart(server, actor, victim);
  // A store purchase whose completion failed stays unconfirmed until the game's next start,
  // where the store hands it back a little after the start.
  if (victim == 1) {
    actor.Kill();
    actor.StartAtHome();
  }
  actor.Step(25);
  actor.Step(3);
}

/// A store purchase that the tap on `buy` starts, its dialog paid or declined around a kill
/// (`AnswerTheStoreAroundAKill`).
inline void BuyAroundAKill(ServerProcess& server, Player& actor, const std::string& buy, bool paid,
                           Instant instant, int victim, std::mt19937& random) {
  Arrange(actor, instant, "Purchasing_CompletePurchase");
  actor.Tap(buy);
  actor.WaitFor("SystemDialog");
  AnswerTheStoreAroundAKill(server, actor, paid, instant, victim, random);
}

}  // namespace tresk::kills
