/*
 * Declares the chat's server calls and the records they exchange. Each function returns a promise
 * of the typed answer. Requests and answers describe themselves through Fields, and members keep
 * the defaults given here until something fills them. The broadcast calls identify their broadcast
 * by the notificationId that GetBroadcastNotifications delivers.
 */
#pragma once

#include <string>

#include "chat/emoji/emoji_deck.h"
#include "cloud/records/notification_status.h"
#include "foundation/async/promise.h"
#include "platform/base/date_time.h"

namespace tresk::chat {

// The emoji deck: an answer's deck replaces the local one.
Promise<EmojiDeck_Response> GetEmojiDeck();
// Answers with the full deck after the change, not just the slot.
Promise<EmojiDeck_Response> SetEmojiDeck(int64_t slotId, int64_t emojiId,
                                         const std::string& emojiPackId = {});
Promise<EmojiStore_Response> GetEmojiStore();

// The sweep celebrations.
struct TreskAnimation_SetAnimation : ServerCallData {
  void Fields(Archive& field);

  int64_t treskId = 0;
};

struct TreskAnimationSetAnimation_Response {
  void Fields(Archive& field) { field("confirm", confirm); }

  bool confirm = false;
};

struct TreskAnimationStoreData_Response {
  void Fields(Archive& field) {
    field("confirm", confirm);
    field("store", store);
  }

  bool confirm = false;
  // Handed on as the text received; nothing here parses it.
  std::string store;
};

Promise<TreskAnimationSetAnimation_Response> TreskAnimation_SetTreskAnimation(int64_t treskId);
Promise<TreskAnimationStoreData_Response> TreskAnimation_GetStoreData();

// Broadcasts, and the status that the server keeps of every other notification.
struct LocalizedNotificationContent {
  void Fields(Archive& field);

  // The language of this title and text. A broadcast holds a list of such entries, so a reader has
  // to pick one.
  std::string language;
  std::string title;
  std::string text;
};

struct BroadcastNotificationData {
  void Fields(Archive& field);

  std::string notificationId;
  List<LocalizedNotificationContent> content;
  /// Prizes as the server describes them.
  List<Json> rewards;
  // Either end may be absent, so test each before using its date.
  Optional<DateTime> from;
  Optional<DateTime> to;
  bool read = false;
  bool claimed = false;
};

// Only the envelope of the answer; GetBroadcastNotifications returns the list inside it.
struct GetBroadcastNotificationsResult {
  void Fields(Archive& field) { field("notificationsResult", notificationsResult); }

  List<BroadcastNotificationData> notificationsResult;
};

// Shared by reading, deleting and claiming. Callers build it as BroadcastEventRequest{id}, so
// notificationId must stay the first member.
struct BroadcastEventRequest {
  void Fields(Archive& field) { field("notificationId", notificationId); }

  std::string notificationId;
};

// The answer to both reading and deleting a broadcast. Claiming does not use it.
struct BroadcastEventResult {
  void Fields(Archive& field);

  bool completed = false;
  std::string error;
  List<Json> rewards;
};

Promise<List<BroadcastNotificationData>> GetBroadcastNotifications();
Promise<BroadcastEventResult> ReadBroadcastNotification(const std::string& id);
Promise<BroadcastEventResult> DeleteBroadcastNotification(const std::string& id);
/// Whether the broadcast's rewards were paid, and which.
Promise<bool> ClaimBroadcastNotification(const std::string& id);
}  // namespace tresk::chat
