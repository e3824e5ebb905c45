#pragma once

#include <string>
#include <string_view>

#include "chat/operations/chat_operations.h"

namespace tresk::chat {

/// A broadcast's title and text in each of its languages.
struct LocalizedContent {
  /// The entry of `language` that has a text, else English's ("en" or "English"), else the first
  /// entry; empty without entries.
  LocalizedNotificationContent Get(std::string_view language) const;

  List<LocalizedNotificationContent> content;
};

/// A broadcast as the notification list shows it.
struct BroadcastMessageNotification {
  static constexpr int kType = 20001;

  std::string id;
  bool read = false;
  bool delete_ = false;
  bool redeem = false;
  LocalizedContent content;
  List<Json> rewards;
  /// The start of its window as the player reads dates; empty without one.
  std::string created;
  Optional<DateTime> from;
  Optional<DateTime> to;

  /// Its window has closed by the clock: the server no longer lists it, nor pays its prizes.
  bool Closed() const;
};

/// The source of broadcasts for the notification list: it loads them once, and again after a
/// broadcast is read or deleted (or its answer did not come), or once the window of one that it
/// keeps has closed, so that a gift whose days are over is not offered. A load that fails is not
/// kept, so the next one asks again.
class BroadcastManager : public RefCounted {
 public:
  Promise<List<BroadcastMessageNotification>> LoadNotifications();
  /// Broadcasts never arrive live.
  void ElaborateNewNotification(const Json& notification);
  Promise<bool> ReadNotification(BroadcastMessageNotification notification);
  Promise<bool> DeleteNotification(BroadcastMessageNotification notification);

  static BroadcastMessageNotification ConvertToNotification(const BroadcastNotificationData& data);

 private:
  Promise<bool> Change(std::string id, bool read);
  /// Whether the server lists the broadcast still, or cannot say.
  Task<bool> StillListed(std::string id);

  Optional<List<BroadcastMessageNotification>> notificationCache_;
  /// The first end of a window among the broadcasts kept.
  Optional<DateTime> cacheEnds_;
};

}  // namespace tresk::chat
