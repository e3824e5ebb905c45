/*
 * Pushes notifications to players and keeps the persistent ones in a table, from which the inbox
 * is listed page by page and deleted. Quick notifications take another path: they are made afresh
 * from the registered makers and sent as one list, by push, when a socket connects and in the
 * open-app answer. They are not stored, so a missed push is made good by the next full list.
 */
#include "server/notifications/notifications.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/open_app/open_app.h"

namespace tresk::server {
namespace {

constexpr int kMaxPage = 100;
/// Tells the player's inbox that a status changed, so that it builds its list again.
constexpr int kStatusChanged = 88888;

Json ListNotifications(Call& call, const Json& request) {
  const auto cursor = request["cacheableCursor"].StringOr("");
  // The cursor is the position of the last row already given, and an empty one starts before the
  // first. With rows 5, 8 and 9 and a limit of 2, the first page answers "8" and the next gives
  // row 9. An empty page hands the same cursor back.
  auto position = cursor.empty() ? Optional<int64_t>(0) : TryParseInt64(cursor);
  if (!position) throw BadRequest("Malformed cursor");
  // A limit of 500 becomes 100, and 0 becomes 1.
  const int limit = std::clamp(IntOf(request["limit"], "limit", 1), 1, kMaxPage);

  auto notifications = Json::Array();
  for (const auto& row : call.Db().Query("SELECT position, json FROM notifications "
                                         "WHERE user_id = ? AND position > ? "
                                         "ORDER BY position LIMIT ?",
                                         call.UserId(), *position, limit)) {
    position = row[0].Int();
    notifications.Add(Json::Parse(row[1].Text()));
  }
  return Json::Object({{"notifications", notifications}, {"cacheableCursor", ToText(*position)}});
}

void DeleteNotifications(Call& call, const Json& request) {
  for (const auto& id : request["ids"].Items()) {
    // Matching the user as well keeps callers to their own rows; an id that is not among them
    // deletes nothing.
    call.Db().Execute("DELETE FROM notifications WHERE user_id = ? AND id = ?", call.UserId(),
                      id.AsString());
  }
}

}  // namespace

Json QuickNotificationJson(std::string_view type, int64_t count, DateTime scheduled, Json data) {
  return Json::Object({{"type", type},
                       {"notification", Json::Object({{"count", count},
                                                      {"scheduled", scheduled.ToString("O")},
                                                      {"data", std::move(data)}})}});
}

Json QuickNotificationSince(std::string_view type, const Optional<DateTime>& since, int64_t count,
                            Json data) {
  // The entry is still sent, with `count` ignored, because the client takes the list whole.
  if (!since) {
    return Json::Object(
        {{"type", type},
         {"notification",
          Json::Object({{"count", 0}, {"scheduled", ""}, {"data", std::move(data)}})}});
  }
  return QuickNotificationJson(type, count, *since, std::move(data));
}

std::string Notify(Call& call, std::string_view userId, const Notification& notification) {
  // The row, the push and the return value share this id, so a client can delete by it what it was
  // pushed.
  const auto id = call.NewId();
  const auto json = Json::Object({{"id", id},
                                  {"code", notification.code},
                                  {"subject", notification.subject},
                                  {"content", notification.content.ToString()},
                                  {"senderId", notification.senderId},
                                  {"createTime", call.Now().ToString("O")},
                                  {"persistent", notification.persistent}});
  // Stored before it is pushed: if the insert throws, the player is not told of a notification
  // that the inbox lacks.
  if (notification.persistent) {
    call.Db().Execute("INSERT INTO notifications(user_id, id, json) VALUES(?, ?, ?)", userId, id,
                      json.ToString());
  }
  call.Push(userId, "Notification", json);
  return id;
}

void NotifyStatusChanged(Call& call, std::string_view userId) {
  // Not persistent, so the signal itself adds no row to the inbox.
  Notify(call, userId, {.code = kStatusChanged, .subject = "NotificationStatus"});
}

namespace {

// The client's code for its quick notifications.
constexpr int kQuickNotificationsCode = 12000;

Json AllQuickNotifications(Call& call, const std::string& userId) {
  Json all = Json::Array();
  // Makers get `userId` and not the caller's id, since the list may be for another player.
  for (const auto& make : call.Use<QuickNotifications>().makers) all.Add(make(call, userId));
  return all;
}

}  // namespace

void PushQuickNotifications(Call& call) { PushQuickNotifications(call, call.UserId()); }

void PushQuickNotifications(Call& call, const std::string& userId) {
  Notify(call, userId,
         {.code = kQuickNotificationsCode,
          .content = Json::Object({{"notifications", AllQuickNotifications(call, userId)}})});
}

void InstallNotifications(ServerBuilder& server) {
  // The makers are looked up when a player opens the app, so features installed after this one are
  // included too.
  server.Use<OpenAppHooks>().opened.push_back([](Call& call, Json& answer) {
    answer.Set("notificationsHooks", AllQuickNotifications(call, call.UserId()));
  });
  // What was told while the player's socket was down is lost with it, as a club left then: a
  // socket that opens hears them all again.
  server.OnConnect([](Call& call) { PushQuickNotifications(call); });
  // AUTOINCREMENT keeps the position of a deleted row from being used again. Without it, a new
  // notification could take the place of the deleted newest one, and a client whose cursor had
  // passed that position would miss it.
  server.Schema("notifications", {R"(
    CREATE TABLE notifications(
      position INTEGER PRIMARY KEY AUTOINCREMENT,
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      id TEXT NOT NULL,
      json TEXT NOT NULL);
    CREATE INDEX notifications_by_user ON notifications(user_id, position))"});
  server.Api("ListNotifications", ListNotifications);
  server.Api("DeleteNotifications", DeleteNotifications);
}

}  // namespace tresk::server
