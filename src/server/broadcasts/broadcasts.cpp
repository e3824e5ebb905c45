/*
 * Serves the configured broadcasts with each player's marks, pays their gifts, and keeps a
 * separate status for notifications. Visible decides for reading, deleting and claiming whether a
 * broadcast is within its window and not deleted by the player. Marks are then read, changed and
 * written back whole to broadcast_marks. The Notifications calls use notification_status instead,
 * whose rows last until the expiry that the client sends. Changes in either table end with
 * NotifyStatusChanged for the player.
 */
#include "server/broadcasts/broadcasts.h"

#include "platform/base/format.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "server/rewards/rewards.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxIdLength = 128;
constexpr std::string_view kExpiryFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

// Payment goes by `shortCode` and `value`; `type` only travels to the client with them.
struct Reward {
  void Fields(Archive& field) {
    field("type", type);
    field("shortCode", shortCode);
    field("value", value);
  }

  std::string type = "Currency";
  std::string shortCode;
  int64_t value = 0;
};

/// One message to every player. Its window is `from` to `to`, or the days after the server first
/// started when `daysFromFirstStart` is set; either end may be open.
struct Broadcast {
  void Fields(Archive& field) {
    field("id", id);
    field("content", content);
    field("rewards", rewards);
    field("from", from);
    field("to", to);
    field("daysFromFirstStart", daysFromFirstStart);
  }

  std::string id;
  Json content = Json::Array();
  List<Reward> rewards;
  Optional<DateTime> from;
  Optional<DateTime> to;
  Optional<int> daysFromFirstStart;
};

struct Broadcasts {
  void Fields(Archive& field) { field("broadcasts", broadcasts); }

  List<Broadcast> broadcasts;
};

// Reads the row that NoteFirstStart writes at server start, so it depends on that having run.
DateTime FirstStart(Call& call) {
  return DateTime::Parse(call.Db().QueryValue("SELECT first_start FROM server_start").Text());
}

/// The window of a broadcast, its ends resolved.
std::pair<Optional<DateTime>, Optional<DateTime>> WindowOf(Call& call, const Broadcast& broadcast) {
  // The day count takes precedence: when it is set, `from` and `to` are ignored. A count of 7
  // gives a window that closes exactly seven days after the first start, at the same time of day.
  if (!broadcast.daysFromFirstStart) return {broadcast.from, broadcast.to};
  const DateTime start = FirstStart(call);
  return {start, start + TimeSpan::FromDays(*broadcast.daysFromFirstStart)};
}

bool IsOpen(Call& call, const Broadcast& broadcast) {
  const auto [from, to] = WindowOf(call, broadcast);
  // The start is inclusive and the end exclusive, so one broadcast can take over from another at
  // the same instant without both being open. A missing end sets no limit on its side.
  return (!from || *from <= call.Now()) && (!to || call.Now() < *to);
}

struct Marks {
  bool read = false;
  bool deleted = false;
  bool claimed = false;
};

// A player without a row has touched nothing yet, which reads as all three marks unset. Rows
// therefore appear only with the first change.
Marks MarksOf(Call& call, const std::string& id) {
  const auto row = call.Db().QueryRow(
      "SELECT read, deleted, claimed FROM broadcast_marks WHERE user_id = ? AND id = ?",
      call.UserId(), id);
  if (!row) return {};
  return {(*row)[0].Int() != 0, (*row)[1].Int() != 0, (*row)[2].Int() != 0};
}

// REPLACE writes the whole row, so the caller has to start from MarksOf and change that. Fresh
// Marks with only `read` set would wipe a stored claim, and the gift could be paid again.
void SetMarks(Call& call, const std::string& id, const Marks& marks) {
  call.Db().Execute(
      "REPLACE INTO broadcast_marks(user_id, id, read, deleted, claimed) VALUES(?, ?, ?, ?, ?)",
      call.UserId(), id, marks.read, marks.deleted, marks.claimed);
}

/// The broadcast that the player may see now, or none.
Optional<Broadcast> Visible(Call& call, const std::string& id) {
  for (const Broadcast& broadcast : call.Config<Broadcasts>().broadcasts) {
    // The first entry with the id decides, even when it is closed, so ids have to be unique in the
    // configuration.
    if (broadcast.id != id) continue;
    if (!IsOpen(call, broadcast) || MarksOf(call, id).deleted) return {};
    return broadcast;
  }
  return {};
}

Json RewardsJson(const List<Reward>& rewards) { return ToJsonValue(rewards); }

Json GetNotifications(Call& call) {
  auto list = Json::Array();
  for (const Broadcast& broadcast : call.Config<Broadcasts>().broadcasts) {
    const Marks marks = MarksOf(call, broadcast.id);
    // The same two tests as in Visible, so a listed broadcast is one that the other calls accept
    // at that moment.
    if (!IsOpen(call, broadcast) || marks.deleted) continue;
    const auto [from, to] = WindowOf(call, broadcast);
    auto entry = Json::Object({{"notificationId", broadcast.id},
                               {"content", broadcast.content},
                               {"rewards", RewardsJson(broadcast.rewards)},
                               {"read", marks.read},
                               {"claimed", marks.claimed}});
    // An open end is left out of the entry instead of being sent as an empty value.
    if (from) entry.Set("from", from->ToString("O"));
    if (to) entry.Set("to", to->ToString("O"));
    list.Add(entry);
  }
  return Json::Object({{"notificationsResult", list}});
}

Json EventResult(bool completed, std::string_view error = {}) {
  return Json::Object({{"completed", completed}, {"error", error}, {"rewards", Json::Array()}});
}

// Shared path of reading and deleting. A broadcast that the player cannot see is refused before
// anything is written or notified. `change` sets its mark on the stored ones, so the other marks
// survive. It is a plain function pointer, so the lambdas passed in cannot capture anything.
Json Change(Call& call, const Json& request, void (*change)(Marks&)) {
  const auto id = request["notificationId"].StringOr("");
  if (!Visible(call, id)) return EventResult(false, "No such broadcast");
  Marks marks = MarksOf(call, id);
  change(marks);
  SetMarks(call, id, marks);
  NotifyStatusChanged(call, call.UserId());
  return EventResult(true);
}

Json ReadNotification(Call& call, const Json& request) {
  return Change(call, request, [](Marks& marks) { marks.read = true; });
}

/// A broadcast whose gift is still to be taken stays, as its gift would go with it.
Json DeleteNotification(Call& call, const Json& request) {
  const auto id = request["notificationId"].StringOr("");
  // Only a visible broadcast with an unclaimed gift is stopped here. An unknown id falls through
  // to Change, which gives the error for it.
  if (const auto broadcast = Visible(call, id);
      broadcast && !broadcast->rewards.IsEmpty() && !MarksOf(call, id).claimed) {
    return EventResult(false, "Its gift is not taken yet");
  }
  return Change(call, request, [](Marks& marks) { marks.deleted = true; });
}

/// Pays and marks in the one transaction of the call, so a claim is paid once or not at all.
Redemption ClaimBroadcast(Call& call, const Json& data) {
  const auto id = data["notificationId"].StringOr("");
  const auto broadcast = Visible(call, id);
  if (!broadcast) return {};
  Marks marks = MarksOf(call, id);
  // A repeated claim gets the same unredeemed answer as an unknown or closed broadcast, before the
  // player's inventory is touched.
  if (marks.claimed) return {};
  Player player(call);
  for (const Reward& reward : broadcast->rewards) player.Add(reward.shortCode, reward.value);
  player.PushInventory();
  // Claiming marks the broadcast as read too. The claimed mark is also what lets
  // DeleteNotification remove a broadcast with a gift.
  marks.claimed = marks.read = true;
  SetMarks(call, id, marks);
  NotifyStatusChanged(call, call.UserId());
  return {.redeemed = true, .data = RewardsJson(broadcast->rewards)};
}

// Clears this player's rows only, so another player's expired rows stay until that player's next
// status call. A row whose expiry equals the current second is already gone.
void DropExpiredStatuses(Call& call) {
  call.Db().Execute("DELETE FROM notification_status WHERE user_id = ? AND expiry <= ?",
                    call.UserId(), call.Now().ToUnixSeconds());
}

// Expired rows are deleted first, so the query itself needs no test of the expiry.
Json GetNotificationsStatus(Call& call) {
  DropExpiredStatuses(call);
  auto list = Json::Array();
  for (const auto& row : call.Db().Query("SELECT id, read, deleted, claimed FROM "
                                         "notification_status WHERE user_id = ? ORDER BY id",
                                         call.UserId())) {
    list.Add(Json::Object({{"id", row[0].Text()},
                           {"read", row[1].Int() != 0},
                           {"deleted", row[2].Int() != 0},
                           {"claimed", row[3].Int() != 0}}));
  }
  return Json::Object({{"notificationsStatus", list}});
}

/// A notification that the server keeps for this player, or a broadcast that the player sees.
bool IsKnown(Call& call, const std::string& id) {
  return call.Db()
             .QueryRow("SELECT 1 FROM notifications WHERE user_id = ? AND id = ?", call.UserId(),
                       id)
             .HasValue() ||
         Visible(call, id).HasValue();
}

// `column` never becomes part of the SQL: it picks one of three fixed statements, and a value
// other than "read" or "deleted" means claimed. The id has to be known and the expiry readable
// before a row is written, which keeps clients from filling the table with made-up ids.
Json SetStatus(Call& call, const Json& request, std::string_view column) {
  const auto id = request["notificationId"].StringOr("");
  if (id.empty() || id.size() > kMaxIdLength) {
    return Json::Object({{"completed", false}, {"error", "notificationId is not valid"}});
  }
  if (!IsKnown(call, id)) {
    return Json::Object({{"completed", false}, {"error", "No such notification"}});
  }
  const auto expiry = DateTime::TryParseExact(request["expiry"].StringOr(""), kExpiryFormat);
  if (!expiry) return Json::Object({{"completed", false}, {"error", "expiry is not valid"}});
  // This has to come before the insert. An expired row would otherwise survive it, and the update
  // would extend its expiry and bring its old marks back.
  DropExpiredStatuses(call);
  // Adds a row without marks if there is none; an existing row keeps its marks, which REPLACE
  // would reset. The update after it gives both cases the new expiry.
  call.Db().Execute(
      "INSERT OR IGNORE INTO notification_status(user_id, id, read, deleted, claimed, expiry) "
      "VALUES(?, ?, 0, 0, 0, ?)",
      call.UserId(), id, expiry->ToUnixSeconds());
  call.Db().Execute("UPDATE notification_status SET expiry = ? WHERE user_id = ? AND id = ?",
                    expiry->ToUnixSeconds(), call.UserId(), id);
  if (column == "read") {
    call.Db().Execute("UPDATE notification_status SET read = 1 WHERE user_id = ? AND id = ?",
                      call.UserId(), id);
  } else if (column == "deleted") {
    call.Db().Execute("UPDATE notification_status SET deleted = 1 WHERE user_id = ? AND id = ?",
                      call.UserId(), id);
  } else {
    call.Db().Execute("UPDATE notification_status SET claimed = 1 WHERE user_id = ? AND id = ?",
                      call.UserId(), id);
  }
  // An expiry that has already passed is accepted, but its row is removed again here, and the call
  // still reports success.
  DropExpiredStatuses(call);
  NotifyStatusChanged(call, call.UserId());
  return Json::Object({{"completed", true}, {"error", ""}});
}

// The fixed id 1 allows a single row, and IGNORE keeps the earliest time through later starts.
// Windows counted from the first start would move if it were overwritten.
void NoteFirstStart(Call& call) {
  call.Db().Execute("INSERT OR IGNORE INTO server_start(id, first_start) VALUES(1, ?)",
                    call.Now().ToString("O"));
}

}  // namespace

void InstallBroadcasts(ServerBuilder& server) {
  server.Schema("broadcasts", {R"(
    CREATE TABLE server_start(id INTEGER PRIMARY KEY, first_start TEXT NOT NULL);
    CREATE TABLE broadcast_marks(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      id TEXT NOT NULL,
      read INTEGER NOT NULL,
      deleted INTEGER NOT NULL,
      claimed INTEGER NOT NULL,
      PRIMARY KEY(user_id, id));
    CREATE TABLE notification_status(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      id TEXT NOT NULL,
      read INTEGER NOT NULL,
      deleted INTEGER NOT NULL,
      claimed INTEGER NOT NULL,
      expiry INTEGER NOT NULL,
      PRIMARY KEY(user_id, id)))"});
  server.Config<Broadcasts>("broadcasts");
  server.OnStart(NoteFirstStart);
  server.Rpc("Broadcast_GetNotifications", GetNotifications);
  server.Rpc("Broadcast_ReadNotification", ReadNotification);
  server.Rpc("Broadcast_DeleteNotification", DeleteNotification);
  // Claims have no call of their own here: they arrive as a kind of reward, by this name.
  server.Use<RewardKinds>().handlers.Add("BroadcastReward", ClaimBroadcast);
  server.Rpc("Notifications_GetNotificationsStatus", GetNotificationsStatus);
  server.Rpc("Notifications_ReadNotification",
             [](Call& call, const Json& request) { return SetStatus(call, request, "read"); });
  server.Rpc("Notifications_DeleteNotification",
             [](Call& call, const Json& request) { return SetStatus(call, request, "deleted"); });
  server.Rpc("Notifications_ClaimNotification",
             [](Call& call, const Json& request) { return SetStatus(call, request, "claimed"); });
}

}  // namespace tresk::server
