/*
 * Loads the broadcasts from the server, converts them for the notification list and keeps the
 * result until the first of their windows ends. Reading and deleting share one path, `Change`,
 * which drops the kept list whenever it may no longer match the server. Failed requests are logged
 * and turned into an empty list or false, so callers of these calls get a plain value.
 */
#include "chat/broadcasts/broadcast_manager.h"

#include "foundation/time/now_provider.h"
#include "platform/base/log.h"

namespace tresk::chat {

LocalizedNotificationContent LocalizedContent::Get(std::string_view language) const {
  const auto in = [&](std::string_view name) {
    return content.Find([&](const LocalizedNotificationContent& each) {
      return each.language == name && !each.text.empty();
    });
  };
  for (const std::string_view name :
       {language, std::string_view("en"), std::string_view("English")}) {
    // An entry without text is passed over here, even in the language asked for; only the last
    // fallback can return one.
    if (const auto found = in(name)) return *found;
  }
  return content.IsEmpty() ? LocalizedNotificationContent{} : content[0];
}

// A broadcast without an end never closes, and the instant of the end already counts as closed.
bool BroadcastMessageNotification::Closed() const { return to && TrustedUtcNow() >= *to; }

BroadcastMessageNotification BroadcastManager::ConvertToNotification(
    const BroadcastNotificationData& data) {
  return {.id = data.notificationId,
          .read = data.read,
          .redeem = data.claimed,
          .content = {data.content},
          .rewards = data.rewards,
          .created = data.from ? data.from->ToString("G", Culture::Current()) : std::string(),
          .from = data.from,
          .to = data.to};
}

Promise<List<BroadcastMessageNotification>> BroadcastManager::LoadNotifications() {
  // Without any end among the broadcasts, the list is kept until a change resets it.
  if (notificationCache_ && (!cacheEnds_ || TrustedUtcNow() < *cacheEnds_)) {
    co_return *notificationCache_;
  }
  // Dropped before the request, so a failed load leaves nothing old behind.
  notificationCache_.Reset();
  const auto loaded = co_await Settled(GetBroadcastNotifications());
  if (!loaded) {
    LogException(loaded.Error());
    co_return List<BroadcastMessageNotification>();
  }
  cacheEnds_.Reset();
  for (const auto& each : loaded.Value()) {
    // With ends at 10:00 and 12:00 this keeps 10:00, so a call from then on loads again even
    // though the second broadcast is still open.
    if (each.to && (!cacheEnds_ || *each.to < *cacheEnds_)) cacheEnds_ = *each.to;
  }
  notificationCache_ = loaded.Value().Select(&BroadcastManager::ConvertToNotification);
  co_return *notificationCache_;
}

void BroadcastManager::ElaborateNewNotification(const Json& /*notification*/) {
  LogError("[BroadcastManager] No new broadcast notification should be received.");
}

// Only the id is used, so a caller may pass a notification with nothing else filled in.
Promise<bool> BroadcastManager::ReadNotification(BroadcastMessageNotification notification) {
  return Change(notification.id, true);
}

Promise<bool> BroadcastManager::DeleteNotification(BroadcastMessageNotification notification) {
  return Change(notification.id, false);
}

Task<bool> BroadcastManager::StillListed(std::string id) {
  // Asks the server rather than the kept list, which may still hold the broadcast in question.
  const auto listed = co_await Settled(GetBroadcastNotifications());
  // Unknown: taken as listed, so that the refusal stands.
  if (!listed) co_return true;
  co_return listed.Value().Any(
      [&](const BroadcastNotificationData& each) { return each.notificationId == id; });
}

// Returns true only when the server confirms the change. The id is taken by value because it is
// needed again after the coroutine has been suspended.
Promise<bool> BroadcastManager::Change(std::string id, bool read) {
  const auto answer =
      co_await Settled(read ? ReadBroadcastNotification(id) : DeleteBroadcastNotification(id));
  if (!answer) {
    // The server may have done it all the same, its answer lost: the next load asks it.
    LogException(answer.Error());
    notificationCache_.Reset();
    co_return false;
  }
  if (!answer.Value().completed) {
    // A delete refused for a broadcast that the server no longer lists, as one whose earlier
    // delete lost its answer, is no fault: the list, built again, goes without it.
    if (!read && !co_await StillListed(id)) {
      LogWarning("[BroadcastManager] The broadcast {0} is gone already: {1}", id,
                 answer.Value().error);
      notificationCache_.Reset();
      co_return false;
    }
    LogError(std::string(read ? "[BroadcastManager] error during read: "
                              : "[BroadcastManager] error during delete: ") +
             answer.Value().error);
    // A plain refusal changed nothing on the server, so the kept list stays.
    co_return false;
  }
  notificationCache_.Reset();
  co_return true;
}

}  // namespace tresk::chat
