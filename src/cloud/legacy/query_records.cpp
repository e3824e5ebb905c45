/*
 * Names the fields under which the records of the previous backend pass through an Archive. Each
 * Fields method hands its members to the archive one by one, and a derived record first runs the
 * Fields of its base, so the shared fields come ahead of its own. The quoted keys are the outside
 * form of a record: renaming a member is harmless, changing its key is not.
 */
#include "cloud/legacy/query_records.h"

#include "platform/base/archive.h"
#include "platform/base/text.h"

namespace tresk::cloud {

void UserChangeResult::Fields(Archive& field) { field("userDelta", userDelta); }

void ShouldMigrateUserResult::Fields(Archive& field) { field("shouldMigrate", shouldMigrate); }

void ShouldMigrateUser::Fields(Archive& field) {
  // Without this call the fields that all server calls share would be left out of the record.
  ServerCallData::Fields(field);
  field("social", social);
  field("socialId", socialId);
}

void UpdateStats::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("stats", stats);
}

void FetchProductListResult::Fields(Archive& field) { field("products", products); }

void FetchProductList::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("platform", platform);
}

void Purchase::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("productId", productId);
  field("platform", platform);
  field("price", price);
  field("currCode", currCode);
  field("receipt", receipt);
}

void SendMessageResult::Fields(Archive& field) { field("messageTime", messageTime); }

void SendMessage::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("targetUserId", targetUserId);
  field("content", content);
}

void GetConversationResult::Fields(Archive& field) { field("result", result); }

void GetConversation::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("friendId", friendId);
  field("since", since);
}

void FriendChange::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("friendId", friendId);
}

void GetSpecialEventsResponse::Fields(Archive& field) { field("events", events); }

void SE_GetEvent::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("eventId", eventId);
  field("getLeaderboard", getLeaderboard);
}

void DeltaOperationResponse::Fields(Archive& field) {
  OperationResponse::Fields(field);
  // The key has a capital U here, unlike the userDelta of UserChangeResult, so the two records
  // cannot stand in for each other.
  field("UserDelta", UserDelta);
}

void SpecialEventChangeResponse::Fields(Archive& field) {
  // Goes through the direct base, which in turn runs OperationResponse::Fields, so calling that
  // here as well would pass its fields twice.
  DeltaOperationResponse::Fields(field);
  field("updatedEvent", updatedEvent);
}

void SpecialEventChange::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("eventId", eventId);
}

void SendCoins::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("targetUserId", targetUserId);
  field("amount", amount);
  field("currency", currency);
}

void ReceiveCoins::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("transferId", transferId);
  field("accept", accept);
}

void SetOnlineStatus::Fields(Archive& field) {
  ServerCallData::Fields(field);
  field("status", status);
}

// The answer is held as text. "true", "True" and "TRUE" accept the transfer; anything else, "1"
// and "yes" included, counts as a refusal.
bool ReceiveCoins::Accept() const { return EqualsIgnoreCase(accept, "true"); }

}  // namespace tresk::cloud
