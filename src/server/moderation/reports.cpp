/*
 * Takes players' reports of one another, stores each as a row, and bans the chat of a player whom
 * enough different reporters accuse of chat abuse. ReportUser checks the request, then the
 * per-target and daily limits, and only then inserts and counts. The limits go by calendar day,
 * while the ban counts over a sliding 24 hours.
 */
#include "server/accounts/accounts.h"
#include "server/core/refusals.h"
#include "server/core/server_builder.h"
#include "server/moderation/moderation.h"

namespace tresk::server {
namespace {

/// The part of the "banHammer" configuration that the server keeps to.
struct ReportRules {
  void Fields(Archive& field) { field("maxReportsPerDayPerUser", maxReportsPerDayPerUser); }

  int maxReportsPerDayPerUser = 5;
};

constexpr std::string_view kChatAbuse = "CHAT_ABUSE";
// Stored with the report, but it brings no ban here.
constexpr std::string_view kCheatingSuspect = "CHEATING_SUSPECT";
// So many different players reporting chat abuse within a day ban the chat for a day.
constexpr int kChatAbuseReporters = 3;
constexpr TimeSpan kChatAbuseWindow = TimeSpan::FromHours(24);
constexpr TimeSpan kChatAbuseBan = TimeSpan::FromHours(24);

// Ticks at which the server's current day began. A report at 23:50 therefore no longer counts
// against the limits at 00:10.
int64_t StartOfDay(Call& call) { return call.Now().Date().Ticks(); }

// An ordinary answer that carries a reason, for refusals a well-formed request can meet; malformed
// requests throw BadRequest instead.
Json Refused(std::string_view why) {
  return Json::Object({{"result", false}, {"errorMessage", why}});
}

// Counts reporters, not reports: one player may report the same target at 23:50 and again at
// 00:10, both inside the window, and still counts once.
void BanChatAfterEnoughReports(Call& call, const std::string& target) {
  const int64_t reporters =
      call.Db()
          .QueryValue(
              "SELECT COUNT(DISTINCT reporter) FROM reports WHERE target = ? AND chat_abuse = 1 "
              "AND at > ?",
              target, (call.Now() - kChatAbuseWindow).Ticks())
          .Int();
  // Without the IsBanned check, a fourth reporter would add a second ban over the first. The
  // reports that led to a ban have left the window by the time it ends, so they cannot bring
  // another by themselves.
  if (reporters >= kChatAbuseReporters && !IsBanned(call, target, BanKind::Chat)) {
    PlaceBan(call, target, BanKind::Chat, kChatAbuseBan);
  }
}

/// One report a day of each player by each reporter, and so many reports a day in all.
Json ReportUser(Call& call, const Json& request) {
  const std::string target = request["playerId"].StringOr("");
  if (target.empty() || target == call.UserId()) throw BadRequest("playerId is not valid");
  const auto& types = request["reportTypes"];
  // Two is the number of known types. The same type given twice passes and sets its flag once.
  if (!types.IsArray() || types.Items().empty() || types.Items().size() > 2) {
    throw BadRequest("reportTypes is not valid");
  }
  bool chatAbuse = false;
  bool cheating = false;
  for (const Json& type : types.Items()) {
    const auto name = type.StringOr("");
    if (name == kChatAbuse) {
      chatAbuse = true;
    } else if (name == kCheatingSuspect) {
      cheating = true;
    } else {
      throw BadRequest("Unknown report type");
    }
  }

  // A seat that no account holds (a bot's) is a refusal the player is told of, not a failure.
  if (!FindAccount(call, target)) return Refused("unknown_player");
  // Tested before the daily limit, so a player who has reached it still hears "already_reported"
  // for a repeated target.
  if (call.Db().QueryRow("SELECT 1 FROM reports WHERE reporter = ? AND target = ? AND at >= ?",
                         call.UserId(), target, StartOfDay(call))) {
    return Refused("already_reported");
  }
  // Counts the reports stored before this one: with a limit of 5, the fifth passes (4 >= 5 is
  // false) and the sixth is refused.
  if (ReportsFiledToday(call, call.UserId()) >=
      call.Config<ReportRules>().maxReportsPerDayPerUser) {
    return Refused("reached_max_reports");
  }
  call.Db().Execute(
      "INSERT INTO reports(reporter, target, at, chat_abuse, cheating) VALUES(?, ?, ?, ?, ?)",
      call.UserId(), target, call.Now().Ticks(), chatAbuse, cheating);
  // Must follow the insert, so that the count includes this report.
  if (chatAbuse) BanChatAfterEnoughReports(call, target);
  return Json::Object({{"result", true}});
}

}  // namespace

// Counts reports against all targets together; the open-app answer sends the same number as
// "dailyReports".
int ReportsFiledToday(Call& call, std::string_view userId) {
  return static_cast<int>(
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM reports WHERE reporter = ? AND at >= ?", userId,
                      StartOfDay(call))
          .Int());
}

void InstallReports(ServerBuilder& server) {
  server.Schema("reports", {R"(
    CREATE TABLE reports(
      reporter TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      target TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      at INTEGER NOT NULL,
      chat_abuse INTEGER NOT NULL,
      cheating INTEGER NOT NULL);
    CREATE INDEX reports_by_reporter ON reports(reporter, at);
    CREATE INDEX reports_by_target ON reports(target, at))"});
  server.Config<ReportRules>("banHammer");
  server.Rpc("UserBan_ReportUser", ReportUser);
}

}  // namespace tresk::server
