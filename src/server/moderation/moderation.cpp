/*
 * Joins two sources of bans, the "sanctions" configuration and the placed_bans table, into one
 * list of the bans that hold now; both IsBanned and the open-app answer are drawn from that list.
 * Whether a ban is active is worked out from the clock at each call, so a temporary ban lapses
 * without any row being changed. PlaceBan writes to the table, and InstallModeration registers the
 * table, the configuration, the reports and the open-app hook.
 */
#include "server/moderation/moderation.h"

#include "platform/base/format.h"
#include "server/accounts/credentials.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

/// One ban, placed on an account or on every account of a device.
struct Sanction {
  void Fields(Archive& field) {
    field("userId", userId);
    field("deviceId", deviceId);
    field("type", type);
    field("status", status);
    field("start", start);
    field("end", end);
  }

  std::string userId;
  std::string deviceId;
  std::string type;
  std::string status;
  DateTime start;
  // Needed by a temporary ban, which IsActive ignores without it; a permanent ban holds whether or
  // not it is set.
  Optional<DateTime> end;
};

struct Sanctions {
  void Fields(Archive& field) { field("sanctions", sanctions); }

  List<Sanction> sanctions;
};

// These names are stored in placed_bans and compared with configured types, so a changed name
// would no longer match rows already written.
constexpr std::string_view TypeName(BanKind kind) {
  switch (kind) {
    case BanKind::Chat:
      return "CHAT";
    case BanKind::HelpDesk:
      return "HELP_DESK";
    case BanKind::App:
      return "APP";
  }
  return "";
}

// The account comes first: once userId is set, deviceId is not looked at. A sanction with neither
// applies to nobody.
bool AppliesTo(Call& call, const Sanction& sanction, std::string_view userId) {
  if (!sanction.userId.empty()) return sanction.userId == userId;
  if (sanction.deviceId.empty()) return false;
  return call.Db()
      .QueryRow("SELECT 1 FROM credentials WHERE method = ? AND id = ? AND user_id = ?",
                kDevice.name, sanction.deviceId, userId)
      .HasValue();
}

/// A kind or status that names nothing bans nothing, and a temporary ban ends with its end.
bool IsActive(const Sanction& sanction, DateTime now) {
  if (sanction.type != "CHAT" && sanction.type != "HELP_DESK" && sanction.type != "APP") {
    return false;
  }
  if (sanction.status == "ACTIVE_PERMANENT") return sanction.start <= now;
  if (sanction.status != "ACTIVE_TEMP" || !sanction.end) return false;
  // The start is included and the end is not: a ban from 10:00 to 12:00 holds at 10:00 and is over
  // at 12:00.
  return sanction.start <= now && now < *sanction.end;
}

/// The bans that the server's own rules have placed on the player.
List<Sanction> PlacedOn(Call& call, std::string_view userId) {
  List<Sanction> placed;
  for (const auto& row : call.Db().Query(
           "SELECT type, start, end FROM placed_bans WHERE user_id = ? ORDER BY start", userId)) {
    // The table has no status column, as each placed ban has an end; the status is filled in here
    // so that IsActive can judge these like configured ones.
    placed.Add({.userId = std::string(userId),
                .type = row[0].Text(),
                .status = "ACTIVE_TEMP",
                .start = DateTime::FromTicks(row[1].Int(), DateTimeKind::Utc),
                .end = DateTime::FromTicks(row[2].Int(), DateTimeKind::Utc)});
  }
  return placed;
}

// Configured bans come before placed ones, an order DurationOf depends on. IsActive is tested
// first, which spares lapsed sanctions the device query in AppliesTo.
List<Sanction> ActiveOn(Call& call, std::string_view userId) {
  auto active = call.Config<Sanctions>().sanctions.Where([&](const Sanction& sanction) {
    return IsActive(sanction, call.Now()) && AppliesTo(call, sanction, userId);
  });
  for (const Sanction& placed : PlacedOn(call, userId)) {
    if (IsActive(placed, call.Now())) active.Add(placed);
  }
  return active;
}

// Seconds from start to end of the first active ban of the type, not the time left: a 24-hour ban
// gives 86400 until it lapses. Both no ban and a permanent one give 0; the status in banData tells
// them apart.
double DurationOf(const List<Sanction>& active, std::string_view type) {
  const auto ban = active.Where([&](const Sanction& s) { return s.type == type; }).At(0);
  if (!ban || ban->status == "ACTIVE_PERMANENT" || !ban->end) return 0;
  return (*ban->end - ban->start).TotalSeconds();
}

void AddUserBan(Call& call, Json& answer) {
  const auto active = ActiveOn(call, call.UserId());
  auto banData = Json::Array();
  for (const Sanction& ban : active) {
    auto option = Json::Object(
        {{"type", ban.type}, {"status", ban.status}, {"banStartTime", ban.start.ToString("O")}});
    if (ban.end && ban.status != "ACTIVE_PERMANENT")
      option.Set("banEndTime", ban.end->ToString("O"));
    banData.Add(option);
  }
  const int filed = ReportsFiledToday(call, call.UserId());
  answer.Set("userBan", Json::Object({{"banData", banData},
                                      {"reportData", Json::Object({{"dailyReports", filed}})},
                                      {"chatBanDuration", DurationOf(active, "CHAT")},
                                      {"appBanDuration", DurationOf(active, "APP")}}));
  Player player(call);
  for (const auto& [key, type] : {std::pair{"ban.chat", "CHAT"}, std::pair{"ban.app", "APP"},
                                  std::pair{"ban.hd", "HELP_DESK"}}) {
    const bool banned = active.Any([&](const Sanction& s) { return s.type == type; });
    const std::string value = banned ? "true" : "false";
    // Written only on a change, so opening the app with the same bans leaves the user data alone.
    // IsBanned does not read these values.
    if (player.Data(key) != value) player.SetData(key, value);
  }
}

}  // namespace

bool IsBanned(Call& call, std::string_view userId, BanKind kind) {
  return ActiveOn(call, userId).Any([&](const Sanction& sanction) {
    return sanction.type == TypeName(kind);
  });
}

// Adds a row without looking for a ban that already holds, so a caller that wants no overlap asks
// IsBanned first.
void PlaceBan(Call& call, std::string_view userId, BanKind kind, TimeSpan length) {
  call.Db().Execute("INSERT INTO placed_bans(user_id, type, start, end) VALUES(?, ?, ?, ?)", userId,
                    TypeName(kind), call.Now().Ticks(), (call.Now() + length).Ticks());
}

void InstallModeration(ServerBuilder& server) {
  server.Schema("moderation", {R"(
    CREATE TABLE placed_bans(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      type TEXT NOT NULL,
      start INTEGER NOT NULL,
      end INTEGER NOT NULL);
    CREATE INDEX placed_bans_by_user ON placed_bans(user_id))"});
  server.Config<Sanctions>("sanctions");
  InstallReports(server);
  server.Use<OpenAppHooks>().opened.push_back(AddUserBan);
}

}  // namespace tresk::server
