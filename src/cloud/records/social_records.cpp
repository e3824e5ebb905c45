/*
 * Binds the members of the player search, messaging and notification records to their archive
 * names.
 */
#include "cloud/records/social_records.h"

#include "platform/base/archive.h"

namespace tresk::cloud {

void SearchPlayersRequest::Fields(Archive& field) {
  field("searchTerm", searchTerm);
  field("limit", limit);
  field("cursor", cursor);
}

void SearchPlayersResponse::Fields(Archive& field) {
  field("players", players);
  field("canFetchMore", canFetchMore);
  field("cursor", cursor);
}

void Message::Fields(Archive& field) {
  field("dateTime", dateTime);
  field("id", id);
  field("content", content);
  field("from", from);
  field("to", to);
  field("seen", seen);
}

void Conversation::Fields(Archive& field) {
  // `friend` is a C++ keyword, so the member carries an underscore that its archive name does not.
  field("friend", friend_);
  field("lastMessage", lastMessage);
}

void Notification::Fields(Archive& field) {
  field("id", id);
  field("receiver", receiver);
  field("dateTime", dateTime);
}

void ReceivedCurrencyNotification::Fields(Archive& field) {
  // Without this call the base's id, receiver and date would be left out of the archive.
  Notification::Fields(field);
  field("amount", amount);
  field("type", type);
}

}  // namespace tresk::cloud
