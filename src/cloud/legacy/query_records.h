/*
 * Plain records that carry the previous backend's requests and answers between UserContext and the
 * query handlers. A request takes its common fields from ServerCallData, and a record with data of
 * its own lists it in Fields. Requests that also derive from IDeltaQuery carry a DeltaBase, an
 * answer prepared by the caller with the objects that the real answer will change. Several records
 * are filled by position, so the order of bases and members is part of how they are used.
 */
#pragma once

#include <cstdint>
#include <string>

#include "cloud/context/i_user_context.h"

// The requests that only the previous backend knew, each after its answer.
namespace tresk::cloud {

/// The answer to a request that changes nothing but the user.
struct UserChangeResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  Ref<data::TreskUser> userDelta;
};

struct ShouldMigrateUserResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  bool shouldMigrate = false;
};

struct ShouldMigrateUser : backend::ServerCallData {
  void Fields(Archive& field);

  std::string social;
  std::string socialId;
};

// The request comes first and the delta part second, which is the order that `EndMatchQuery
// request{endMatch, {}}` relies on.
struct StartMatchQuery : StartMatch, IDeltaQuery<StartMatchResult> {};
struct EndMatchQuery : EndMatch, IDeltaQuery<EndMatchResult> {};

struct UpdateStats : backend::ServerCallData, IDeltaQuery<UserChangeResult> {
  void Fields(Archive& field);

  List<StatUpdate> stats;
};

struct FetchProductListResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<IAPProduct> products;
};

struct FetchProductList : backend::ServerCallData {
  void Fields(Archive& field);

  std::string platform;
};

// UserContext::ProcessPurchase fills this by position, after two empty braces for the bases.
// Swapping two of the strings here would still compile and send each under the other's name.
struct Purchase : backend::ServerCallData, IDeltaQuery<PurchaseResult> {
  void Fields(Archive& field);

  std::string productId;
  std::string platform;
  int price = 0;
  std::string currCode;
  std::string receipt;
};

struct SendMessageResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  // Comes as text; UserContext::SendMessage parses it into a DateTime.
  std::string messageTime;
};

struct SendMessage : backend::ServerCallData {
  void Fields(Archive& field);

  std::string targetUserId;
  std::string content;
};

struct GetConversationResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<Message> result;
};

struct GetConversation : backend::ServerCallData {
  void Fields(Archive& field);

  std::string friendId;
  // UTC text made by UserContext::ParseDateTime, empty when the caller sets no starting time.
  std::string since;
};

struct FriendChange : backend::ServerCallData, IDeltaQuery<UserChangeResult> {
  void Fields(Archive& field);

  std::string friendId;
};

// Both carry just the friend's id. They stay separate types because UserContext::Ask finds the
// handler by request type.
struct AddIgnoredSocialFriend : FriendChange {};
struct RemoveIgnoredSocialFriend : FriendChange {};

struct GetSpecialEventsResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  List<Ref<SpecialEvent>> events;
};

struct SE_GetEvents : backend::ServerCallData {};

struct SE_GetEvent : backend::ServerCallData {
  void Fields(Archive& field);

  std::string eventId;
  // A flag sent as text, which UserContext::GetSpecialEvent replaces with its own choice.
  std::string getLeaderboard = "true";
};

struct DeltaOperationResponse : backend::OperationResponse {
  void Fields(Archive& field);

  // Capitalised, unlike userDelta in UserChangeResult, so the helpers that fill a DeltaBase cannot
  // be swapped between the two.
  Ref<data::TreskUser> UserDelta;
};

/// The answer to joining an event, and to redeeming its prize.
struct SpecialEventChangeResponse : DeltaOperationResponse {
  void Fields(Archive& field);

  Ref<SpecialEvent> updatedEvent;
};

struct SpecialEventChange : backend::ServerCallData, IDeltaQuery<SpecialEventChangeResponse> {
  void Fields(Archive& field);

  std::string eventId;
};

struct SE_JoinEvent : SpecialEventChange {};
struct SE_RedeemPrize : SpecialEventChange {};

struct SendCoins : backend::ServerCallData, IDeltaQuery<UserChangeResult> {
  void Fields(Archive& field);

  std::string targetUserId;
  int64_t amount = 0;
  std::string currency;
};

struct ReceiveCoins : backend::ServerCallData, IDeltaQuery<UserChangeResult> {
  void Fields(Archive& field);

  bool Accept() const;
  void SetAccept(bool value) { accept = value ? "true" : "false"; }

  std::string transferId;
  // Travels as text, so set it through SetAccept. Without that call the transfer is answered with
  // "false".
  std::string accept = "false";
};

struct SetOnlineStatus : backend::ServerCallData, IDeltaQuery<UserChangeResult> {
  void Fields(Archive& field);

  std::string status;
};

}  // namespace tresk::cloud
