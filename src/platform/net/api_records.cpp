/*
 * Gives an Archive the JSON key of each record member, one call for each pair, so that a record's
 * whole shape stands in one list. The keys are the server's spelling: a member can be renamed
 * freely, while changing a key's text cuts the member off from the answer.
 */
#include "platform/net/api_records.h"

#include "platform/base/archive.h"

namespace tresk::net {

// The client does not read call answers through these keys: it fills an ApiRpc from the id it
// asked for and the body as it came.
void ApiRpc::Fields(Archive& field) {
  field("id", Id);
  field("payload", Payload);
}

void ApiUser::Fields(Archive& field) {
  field("id", Id);
  field("username", Username);
  field("displayName", DisplayName);
  field("avatarUrl", AvatarUrl);
  field("langTag", LangTag);
  field("location", Location);
  field("timezone", Timezone);
  field("createTime", CreateTime);
  field("facebookId", FacebookId);
  field("facebookInstantGameId", FacebookInstantGameId);
  field("appleId", AppleId);
  field("gamecenterId", GamecenterId);
  field("googleId", GoogleId);
}

// The ApiUser goes in whole under "user", so its keys belong to an object of their own and do not
// sit beside "customId".
void ApiAccount::Fields(Archive& field) {
  field("user", User);
  field("customId", CustomId);
  field("devices", Devices);
}

void ApiNotification::Fields(Archive& field) {
  field("id", Id);
  field("code", Code);
  field("subject", Subject);
  field("content", Content);
  field("senderId", SenderId);
  field("createTime", CreateTime);
  field("persistent", Persistent);
}

void ApiNotificationList::Fields(Archive& field) {
  field("notifications", Notifications);
  field("cacheableCursor", CacheableCursor);
}

void ApiChannelMessage::Fields(Archive& field) {
  field("channelId", ChannelId);
  field("messageId", MessageId);
  field("code", Code);
  field("senderId", SenderId);
  field("username", Username);
  field("content", Content);
  field("createTime", CreateTime);
  field("updateTime", UpdateTime);
  field("persistent", Persistent);
  field("roomName", RoomName);
  field("groupId", GroupId);
  field("userIdOne", UserIdOne);
  field("userIdTwo", UserIdTwo);
}

void ApiChannelMessageList::Fields(Archive& field) {
  field("messages", Messages);
  field("nextCursor", NextCursor);
  field("prevCursor", PrevCursor);
  field("cacheableCursor", CacheableCursor);
}

void ApiMatch::Fields(Archive& field) {
  field("matchId", MatchId);
  field("authoritative", Authoritative);
  field("label", Label);
  field("size", Size);
}

void ApiMatchList::Fields(Archive& field) { field("matches", Matches); }

void ApiStorageObject::Fields(Archive& field) {
  field("collection", Collection);
  field("key", Key);
  field("userId", UserId);
  // Handed over as text; the JSON inside it is not parsed here.
  field("value", Value);
  field("version", Version);
}

}  // namespace tresk::net
