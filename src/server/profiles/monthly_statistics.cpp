/*
 * Adds up each player's matches in counters per month, and sends a summary of every month that has
 * ended. CountMatch runs as a match-ended hook and writes monthly_counters. Once a minute
 * SummariseEndedMonths looks there for past months that have no row in monthly_summaries, and
 * SummariseMonth notifies each player who has counters in them. The two tables are all that links
 * counting and summarising.
 */
#include <algorithm>

#include "platform/base/format.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/profiles/profile_parts.h"
#include "server/settlement/settlement.h"

namespace tresk::server {
namespace {

constexpr int kStatisticsMonth = 18010;
// The most that one match can add to a figure taken from the request: 50,000 counts as 10,000, and
// -3 becomes 0, which Count then skips.
constexpr int64_t kMaxFigure = 10'000;

/// The counters of the summary, and the figure of the match report that adds to each; those
/// without one are counted from the outcome.
constexpr std::pair<const char*, const char*> kFigures[] = {{"treske", "treske"},
                                                            {"settebello", "goldSeven"},
                                                            {"denari", "golds"},
                                                            {"primiera", "primiera"},
                                                            {"carte", "cards"}};
// These must match the keys that CountMatch writes. A counter that is not listed here is stored
// but does not appear in the summary.
constexpr const char* kPersonal[] = {"match", "coins", "treske", "settebello", "wins",
                                     "draws", "losts", "denari", "primiera",   "carte"};
constexpr const char* kGlobal[] = {"coins", "treske"};

// The year comes first and the month is padded to two digits, so the order of the text is the
// order of time. The SQL that compares and sorts months relies on this.
std::string MonthOf(DateTime date) { return date.ToString("yyyy-MM"); }

// The first amount inserts the row and later ones add to it: 3 and then 2 leave 5. Zero and
// negative amounts write nothing, so a missing row stands for zero.
void Count(Call& call, const std::string& month, std::string_view key, int64_t amount) {
  if (amount <= 0) return;
  call.Db().Execute(
      "INSERT INTO monthly_counters(user_id, month, key, value) VALUES(?, ?, ?, ?) "
      "ON CONFLICT(user_id, month, key) DO UPDATE SET value = value + excluded.value",
      call.UserId(), month, key, amount);
}

void CountMatch(Call& call, const MatchReport& match, Json&) {
  const std::string month = MonthOf(call.Now());
  Count(call, month, "match", 1);
  const char* outcome = match.outcome == MatchOutcome::Won    ? "wins"
                        : match.outcome == MatchOutcome::Draw ? "draws"
                                                              : "losts";
  Count(call, month, outcome, 1);
  // Only gains count: a match that leaves a coin delta of -500 takes nothing off the month's
  // coins.
  const auto coins = Player(call).Transaction()["currencies"]["currency.coins"]["delta"].Int64Or(0);
  Count(call, month, "coins", coins);
  for (const auto& [key, figure] : kFigures) {
    Count(call, month, key,
          std::clamp<int64_t>(match.request["matchResult"][figure].Int64Or(0), 0, kMaxFigure));
  }
}

OrderedMap<std::string, int64_t> CountersOf(Call& call, std::string_view userId,
                                            const std::string& month) {
  OrderedMap<std::string, int64_t> counters;
  for (const auto& row :
       call.Db().Query("SELECT key, value FROM monthly_counters WHERE user_id = ? AND month = ?",
                       userId, month)) {
    counters.Set(row[0].Text(), row[1].Int());
  }
  return counters;
}

// One row of any key is enough, since CountMatch writes "match" for each match it counts.
bool Played(Call& call, std::string_view userId, const std::string& month) {
  return call.Db()
      .QueryRow("SELECT 1 FROM monthly_counters WHERE user_id = ? AND month = ? LIMIT 1", userId,
                month)
      .HasValue();
}

std::string Figure(int64_t value) { return Format("{0:n0}", value); }

/// The change against the month before: a percentage of a count there was, else the count itself.
Json Field(int64_t value, Optional<int64_t> before) {
  Json field = Json::Object({{"value", Figure(value)}});
  // No value before means that the player did not play that month, which differs from having
  // played and counted 0.
  if (!before) return field.Set("change", "NA").Set("direction", 0);
  const int64_t difference = value - *before;
  const int direction = difference > 0 ? 1 : difference < 0 ? -1 : 0;
  std::string change;
  // From 100 to 150 gives "+50%", and from 100 to 80 gives "-20%", whose sign comes from the
  // number itself. From 0 to 7 there is nothing to divide by, so the change is "+7".
  if (*before > 0) {
    change = Format("{0}{1:0}%", difference > 0 ? "+" : "",
                    static_cast<double>(difference) * 100 / static_cast<double>(*before));
  } else {
    change = Format("{0}{1}", difference > 0 ? "+" : "", Figure(difference));
  }
  return field.Set("change", change).Set("direction", direction);
}

Json Summary(Call& call, const std::string& userId, DateTime month, const Json& global) {
  const auto counters = CountersOf(call, userId, MonthOf(month));
  const std::string before = MonthOf(month.AddMonths(-1));
  const bool hasPrevious = Played(call, userId, before);
  const auto previous = CountersOf(call, userId, before);
  Json personal = Json::Object();
  for (const char* key : kPersonal) {
    // In a month that was played, a counter without a row is compared as 0; "NA" is left for
    // players with no month before.
    personal.Set(key,
                 Field(counters.GetOr(key),
                       hasPrevious ? Optional<int64_t>(previous.GetOr(key)) : Optional<int64_t>()));
  }
  // The month is passed in as its first day, so this is the 15th, which stays within the month
  // when shown in another time zone.
  return Json::Object({{"date", month.AddDays(14).ToString("O")},
                       {"hasPreviousMonth", hasPrevious},
                       {"personal", personal},
                       {"global", global},
                       {"created", call.Now().ToString("O")}});
}

/// Each player who played in a month gets its summary once the month has ended, every such month
/// in turn, the oldest first, however far the clock has jumped.
void SummariseMonth(Call& call, DateTime ended) {
  const std::string month = MonthOf(ended);
  // This row marks the month as done. The month is the primary key, so summarising it a second
  // time fails here, before anyone is notified.
  call.Db().Execute("INSERT INTO monthly_summaries(month) VALUES(?)", month);

  // Worked out once per month, as every player's summary carries the same totals. The sum over no
  // rows is NULL, which COALESCE turns into 0.
  Json global = Json::Object();
  for (const char* key : kGlobal) {
    global.Set(key, Figure(call.Db()
                               .QueryValue("SELECT COALESCE(SUM(value), 0) FROM monthly_counters "
                                           "WHERE month = ? AND key = ?",
                                           month, key)
                               .Int()));
  }
  for (const auto& row : call.Db().Query(
           "SELECT DISTINCT user_id FROM monthly_counters WHERE month = ? ORDER BY user_id",
           month)) {
    const std::string userId = row[0].Text();
    Notify(call, userId,
           {.code = kStatisticsMonth,
            .content = Summary(call, userId, ended, global),
            .persistent = true});
  }
}

// The current month is left out because it can still grow. A month that already has its summary
// row is not picked again, even if counters are added to it later.
void SummariseEndedMonths(Call& call) {
  const DateTime now = call.Now();
  const std::string current = MonthOf(now);
  for (const auto& row : call.Db().Query(
           "SELECT DISTINCT month FROM monthly_counters WHERE month < ? AND month NOT IN "
           "(SELECT month FROM monthly_summaries) ORDER BY month",
           current)) {
    // The stored text has no day, so "-01" completes it to the first of the month, read as UTC.
    SummariseMonth(call, DateTime::ParseExact(row[0].Text() + "-01", "yyyy-MM-dd",
                                              DateStyle::AssumeUniversal));
  }
}

}  // namespace

void InstallMonthlyStatistics(ServerBuilder& server) {
  // The primary key of monthly_counters is the conflict that Count's upsert relies on. Deleting an
  // account deletes its counters, so they also drop out of the global totals of months not yet
  // summarised.
  server.Schema("monthlyStatistics", {R"(
    CREATE TABLE monthly_counters(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      month TEXT NOT NULL,
      key TEXT NOT NULL,
      value INTEGER NOT NULL,
      PRIMARY KEY(user_id, month, key)) WITHOUT ROWID;
    CREATE TABLE monthly_summaries(month TEXT PRIMARY KEY))"});
  server.Use<MatchHooks>().ended.push_back(CountMatch);
  server.Every(TimeSpan::FromMinutes(1), SummariseEndedMonths);
}

}  // namespace tresk::server
