/*
 * Wraps the server calls for emoji decks, sweep celebrations and broadcasts in typed functions.
 * Both deck calls pass through KeepDeck, which updates the local deck before the caller sees the
 * answer; the store calls leave it alone. The Fields methods name the members of each record, and
 * those quoted names are the keys shared with the server.
 */
#include "chat/operations/chat_operations.h"

#include "cloud/operations.h"

namespace tresk::chat {

namespace {

// Returns the answer unchanged, so callers can chain on it as on the plain call. Without a deck
// service only the local update is skipped.
Promise<EmojiDeck_Response> KeepDeck(Promise<EmojiDeck_Response> call) {
  return call.Then(kNoOwner, [](const EmojiDeck_Response& answer) {
    if (const auto deck = ServiceLocator::EmojiDeck()) deck->SetDeck(answer.deck);
    return answer;
  });
}

}  // namespace

Promise<EmojiDeck_Response> GetEmojiDeck() {
  return KeepDeck(cloud::Call<EmojiDeck_Response>("Emoji_GetDeck"));
}

// The local deck does not change when this is called. It changes when the answer comes, and then
// as a whole, not just in the slot that was set.
Promise<EmojiDeck_Response> SetEmojiDeck(int64_t slotId, int64_t emojiId,
                                         const std::string& emojiPackId) {
  Emoji_SetDeck request;
  request.slotId = slotId;
  request.emojiId = emojiId;
  request.emojiPackId = emojiPackId;
  return KeepDeck(cloud::Call<EmojiDeck_Response>("Emoji_SetDeck", request));
}

Promise<EmojiStore_Response> GetEmojiStore() {
  return cloud::Call<EmojiStore_Response>("Emoji_GetStore");
}

void TreskAnimation_SetAnimation::Fields(Archive& field) {
  // The base's fields go first, so the request also carries what every ServerCallData holds.
  ServerCallData::Fields(field);
  field("treskId", treskId);
}

Promise<TreskAnimationSetAnimation_Response> TreskAnimation_SetTreskAnimation(int64_t treskId) {
  TreskAnimation_SetAnimation request;
  request.treskId = treskId;
  return cloud::Call<TreskAnimationSetAnimation_Response>("TreskAnimation_SetTreskAnimation",
                                                          request);
}

Promise<TreskAnimationStoreData_Response> TreskAnimation_GetStoreData() {
  return cloud::Call<TreskAnimationStoreData_Response>("TreskAnimation_GetStore");
}

void LocalizedNotificationContent::Fields(Archive& field) {
  field("language", language);
  field("title", title);
  field("text", text);
}

// A member added to the struct must be listed here too, or it is neither read nor written.
void BroadcastNotificationData::Fields(Archive& field) {
  field("notificationId", notificationId);
  field("content", content);
  field("rewards", rewards);
  field("from", from);
  field("to", to);
  field("read", read);
  field("claimed", claimed);
}

void BroadcastEventResult::Fields(Archive& field) {
  field("completed", completed);
  field("error", error);
  field("rewards", rewards);
}

// Unwraps the answer's single member, so callers get the plain list.
Promise<List<BroadcastNotificationData>> GetBroadcastNotifications() {
  return cloud::Call<GetBroadcastNotificationsResult>("Broadcast_GetNotifications")
      .Then(kNoOwner, [](const GetBroadcastNotificationsResult& answer) {
        return answer.notificationsResult;
      });
}

Promise<BroadcastEventResult> ReadBroadcastNotification(const std::string& id) {
  return cloud::Call<BroadcastEventResult>("Broadcast_ReadNotification", BroadcastEventRequest{id});
}

Promise<BroadcastEventResult> DeleteBroadcastNotification(const std::string& id) {
  return cloud::Call<BroadcastEventResult>("Broadcast_DeleteNotification",
                                           BroadcastEventRequest{id});
}

// Claims through the reward redemption call instead of a Broadcast_ one, and passes on only its
// Redeemed flag. The rewards themselves do not reach the caller.
Promise<bool> ClaimBroadcastNotification(const std::string& id) {
  return cloud::RedeemRewardNew<BroadcastEventRequest, List<Json>>("BroadcastReward",
                                                                   BroadcastEventRequest{id})
      .Then(kNoOwner, [](const auto& answer) { return answer.Redeemed; });
}

}  // namespace tresk::chat
