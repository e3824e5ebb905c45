/*
 * Gives the optional operations of the user context a body that refuses the call, so that a
 * backend overrides just the ones it supports. Each default passes its own name to one helper,
 * which throws while the call is being made, before there is a promise; a rejection handler
 * chained to the result never gets to see that error. The field list of the match start answer is
 * kept here too.
 */
#include "cloud/context/i_user_context.h"

namespace tresk::cloud {
namespace {

// `[[noreturn]]` is what lets the callers, which promise a value, end without a return statement.
// `__func__` gives the function's plain name, so a call of `StartMatch` reports "This backend does
// not offer StartMatch".
[[noreturn]] void Missing(const char* operation) {
  throw NotImplementedError(Format("This backend does not offer {0}", operation));
}

}  // namespace

// The strings are the names in the serialized answer and stand apart from the member names: a
// member can be renamed freely, a string cannot without breaking the exchange.
void StartMatchResult::Fields(Archive& field) {
  field("Confirm", Confirm);
  field("UserDelta", UserDelta);
  field("EventData", EventData);
}

Promise<bool> IUserContext::ShouldMigrateUser(SocialNetwork, Text) { Missing(__func__); }
Promise<StartMatchResult> IUserContext::StartMatch(Text, Text, EventRef) { Missing(__func__); }
Promise<EndMatchResult> IUserContext::EndMatch(const cloud::EndMatch&, EventRef) {
  Missing(__func__);
}
Promise<GetLeaderboardResult> IUserContext::GetLeaderboard(Text) { Missing(__func__); }
Promise<> IUserContext::UpdateStats(const List<StatUpdate>&) { Missing(__func__); }
Promise<List<IUserContext::User>> IUserContext::GetFriends(const List<std::string>&) {
  Missing(__func__);
}
Promise<List<IAPProduct>> IUserContext::FetchProducts(Text) { Missing(__func__); }
Promise<PurchaseResult> IUserContext::ProcessPurchase(Text, Text, Text, int, Text) {
  Missing(__func__);
}
Promise<DateTime> IUserContext::SendMessage(Text, Text) { Missing(__func__); }
Promise<List<Conversation>> IUserContext::GetMyConversations(Since) { Missing(__func__); }
Promise<List<Message>> IUserContext::GetConversation(Text, Since) { Missing(__func__); }
Promise<> IUserContext::AddIgnoredSocialFriend(Text) { Missing(__func__); }
Promise<> IUserContext::RemoveIgnoredSocialFriend(Text) { Missing(__func__); }
Promise<List<Ref<SpecialEvent>>> IUserContext::GetSpecialEvents() { Missing(__func__); }
Promise<GetSpecialEventResponse> IUserContext::GetSpecialEvent(Text, bool) { Missing(__func__); }
Promise<> IUserContext::JoinSpecialEvent(EventRef) { Missing(__func__); }
Promise<> IUserContext::RedeemSpecialEvent(EventRef) { Missing(__func__); }
Promise<> IUserContext::SendCurrency(Text, int64_t, Text) { Missing(__func__); }
Promise<> IUserContext::ReceiveCurrency(Text, bool) { Missing(__func__); }
Promise<GetNotificationsResponse> IUserContext::GetNotifications() { Missing(__func__); }
Promise<> IUserContext::SetOnlineStatus(Text) { Missing(__func__); }

}  // namespace tresk::cloud
