/*
 * Plain value types for the server's answers, whose Fields methods name their members to an
 * Archive. Times and JSON contents stay the text that came, and parsing them is left to whoever
 * uses the record. Fields is not const, so that an archive can write into the members.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"

namespace tresk {
// A declaration is enough here, since Fields takes a reference; the definition is included where
// the bodies are.
class Archive;
}

// What the game server answers over HTTP. Each key is its field's name in camelCase.
namespace tresk::net {

using TextMap = OrderedMap<std::string, std::string>;

/// The answer to a call by id.
struct ApiRpc {
  void Fields(Archive& field);

  // Id stands before Payload because the client builds this as ApiRpc{id, body}. Both are strings,
  // so swapped members would still compile.
  std::string Id;
  std::string Payload;
};

struct ApiUser {
  void Fields(Archive& field);

  std::string Id;
  std::string Username;
  std::string DisplayName;
  std::string AvatarUrl;
  std::string LangTag;
  std::string Location;
  std::string Timezone;
  std::string CreateTime;
  std::string FacebookId;
  std::string FacebookInstantGameId;
  std::string AppleId;
  std::string GamecenterId;
  std::string GoogleId;
};

struct ApiAccount {
  void Fields(Archive& field);

  // Held by value, which needs ApiUser to be defined above.
  ApiUser User;
  std::string CustomId;
  List<std::string> Devices;
};

/// Its content is JSON text.
struct ApiNotification {
  void Fields(Archive& field);

  std::string Id;
  // Numbers and flags get a starting value in these records, as they would otherwise be
  // indeterminate in one made without initializers.
  int Code = 0;
  std::string Subject;
  std::string Content;
  std::string SenderId;
  std::string CreateTime;
  bool Persistent = false;
};

struct ApiNotificationList {
  void Fields(Archive& field);

  List<ApiNotification> Notifications;
  std::string CacheableCursor;
};

struct ApiChannelMessage {
  void Fields(Archive& field);

  std::string ChannelId;
  std::string MessageId;
  int Code = 0;
  std::string SenderId;
  std::string Username;
  std::string Content;
  std::string CreateTime;
  std::string UpdateTime;
  bool Persistent = false;
  std::string RoomName;
  std::string GroupId;
  std::string UserIdOne;
  std::string UserIdTwo;
};

struct ApiChannelMessageList {
  void Fields(Archive& field);

  List<ApiChannelMessage> Messages;
  std::string NextCursor;
  std::string PrevCursor;
  std::string CacheableCursor;
};

/// A match in a listing.
struct ApiMatch {
  void Fields(Archive& field);

  std::string MatchId;
  bool Authoritative = false;
  std::string Label;
  int Size = 0;
};

struct ApiMatchList {
  void Fields(Archive& field);

  List<ApiMatch> Matches;
};

/// Its value is JSON text.
struct ApiStorageObject {
  void Fields(Archive& field);

  std::string Collection;
  std::string Key;
  std::string UserId;
  std::string Value;
  std::string Version;
};

}  // namespace tresk::net
