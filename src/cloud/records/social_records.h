/*
 * Holds plain records for searching players, for conversations and for notifications, whose Fields
 * methods hand their members to an Archive.
 */
#pragma once

#include <cstdint>
#include <string>

#include "backend/records/queries.h"
#include "data/user/tresk_user.h"

namespace tresk::cloud {

struct SearchPlayersRequest {
  void Fields(Archive& field);

  std::string searchTerm;
  int limit = 0;
  std::string cursor;
};

struct SearchPlayersResponse {
  void Fields(Archive& field);

  List<Ref<data::TreskUser>> players;
  bool canFetchMore = false;
  std::string cursor;
};

struct Message {
  void Fields(Archive& field);

  std::string dateTime;
  std::string id;
  std::string content;
  std::string from;
  std::string to;
  bool seen = false;
};

struct Conversation {
  void Fields(Archive& field);

  Ref<data::TreskUser> friend_;
  Message lastMessage;
};

struct Notification {
  void Fields(Archive& field);

  std::string id;
  Ref<data::TreskUser> receiver;
  std::string dateTime;
};

// Adds no members, so the inherited Fields covers it whole; the separate type tells it from a
// currency notification in GetNotificationsResponse.
struct FriendRequestNotification : Notification {};

struct ReceivedCurrencyNotification : Notification {
  // Hides the base's version rather than overriding it: a call through a Notification reference
  // visits just the base's three fields.
  void Fields(Archive& field);

  int64_t amount = 0;
  std::string type;
};

struct GetNotificationsResponse
    : backend::GetNotificationsResponse<FriendRequestNotification, ReceivedCurrencyNotification> {};

}  // namespace tresk::cloud
