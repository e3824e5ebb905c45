/*
 * Turns each operation into a request record, sends it and reduces the answer to what the caller
 * asked for. Every request passes through Ask, which adds the common fields. ChangeUser and
 * ChangeEvent first put the live user, and for events the event too, into DeltaBase, so that the
 * answer updates those objects. Friends that have been fetched gather in friends_, which Friends()
 * serves without a request.
 */
#include "cloud/legacy/user_context.h"

#include "cloud/legacy/query_records.h"
#include "foundation/logging/log_manager.h"

namespace tresk::cloud {
namespace {

using User = IUserContext::User;

// A match outside any event has a null event and sends an empty id.
std::string IdOf(const Ref<SpecialEvent>& event) { return event ? event->_id : std::string(); }

// The backend sends the id once for each entry, and not again in its user.
void FixLeaderboardEntries(const List<LeaderboardEntry>& entries) {
  // The entries are const but their users are shared records, so the id is written into the very
  // users that the caller receives.
  for (const LeaderboardEntry& entry : entries) entry.user->UserId = entry.userId;
}

// Narrows an answer to the one member named as template argument:
// `Only<&FetchProductListResult::products>` makes a promise of the product list. The lambda
// returns by value, so the result does not depend on the response staying alive.
template <auto member, class TResponse>
auto Only(const Promise<TResponse>& answer) {
  return answer.Then([](const TResponse& response) { return response.*member; });
}

}  // namespace

UserContext::UserContext(User currentUser, Ref<IQueryAsyncHandlerResolver> queries,
                         Ref<IAppDetails> app, cloud::VersionCheck versionCheck)
    : currentUser_(Required(currentUser, "currentUser")),
      queries_(Required(queries, "queries")),
      app_(Required(app, "app")),
      versionCheck_(std::move(versionCheck)) {}

// Converts to UTC before formatting, since the closing Z is a literal that claims UTC. For
// example, 14:05:09.25 at two hours ahead of UTC ends in T12:05:09.250Z.
std::string UserContext::ParseDateTime(Since value) {
  return value ? value->ToUniversalTime().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'") : std::string();
}

void UserContext::SetFriends(const List<User>& users) {
  for (const User& user : users) {
    // Skips null users. The key is the user's id, so a player who is fetched twice has one entry.
    if (user) friends_.Set(user->UserId, user);
  }
}

// Reads the user and the app afresh for each request and overwrites whatever the caller put in
// these three fields.
void UserContext::Fill(backend::ServerCallData& callData) const {
  callData.userId = currentUser_->UserId;
  callData.bundleID = app_->BundleId();
  callData.appVersion = app_->Version();
}

// Takes the request by value so that Fill can complete it without touching the caller's copy. The
// pair of request and response types selects the handler.
template <class TResponse, class TRequest>
Promise<TResponse> UserContext::Ask(TRequest request) {
  const auto handler = queries_->Get<TRequest, TResponse>();
  Fill(request);
  return handler->Handle(std::move(request));
}

// For requests whose delta answer is a UserChangeResult. DeltaBase has to be set before Ask, which
// hands the request over. The caller learns only that the answer came, as its content is dropped.
template <class TRequest>
Promise<> UserContext::ChangeUser(TRequest request) {
  request.DeltaBase.Emplace().userDelta = currentUser_;
  return Ask<UserChangeResult>(std::move(request));
}

// Needs an event, since its id is read at once. Both the user and the event go into the base
// because joining or redeeming can change either.
template <class TRequest>
Promise<> UserContext::ChangeEvent(EventRef ev) {
  TRequest request;
  request.eventId = ev->_id;
  request.DeltaBase.Emplace().UserDelta = currentUser_;
  request.DeltaBase->updatedEvent = ev;
  // An answer can arrive and still report a failure; this check passes that on to the caller
  // instead of counting it as success.
  return Ask<SpecialEventChangeResponse>(request).Then(
      [](const SpecialEventChangeResponse& response) { response.ThrowIfFailed(); });
}

Promise<bool> UserContext::ShouldMigrateUser(SocialNetwork social, Text socialId) {
  return Only<&ShouldMigrateUserResult::shouldMigrate>(
      Ask<ShouldMigrateUserResult>(cloud::ShouldMigrateUser{{}, Code(social), socialId}));
}

Promise<StartMatchResult> UserContext::StartMatch(Text matchConfigKey, Text matchId,
                                                  EventRef spEvent) {
  StartMatchQuery request;
  request.matchConfigKey = matchConfigKey;
  request.matchId = matchId;
  request.eventId = IdOf(spEvent);
  // The event may be null here, in which case the base holds the user alone.
  request.DeltaBase = StartMatchResult{.UserDelta = currentUser_, .EventData = spEvent};
  return Ask<StartMatchResult>(request);
}

Promise<EndMatchResult> UserContext::EndMatch(const cloud::EndMatch& endMatch, EventRef spEvent) {
  return Promise<>::Do([&] {
    EndMatchQuery request{endMatch, {}};
    request.eventId = IdOf(spEvent);
    // Unlike StartMatch, this puts only the event into the base and leaves the user out.
    request.DeltaBase.Emplace().EventData = spEvent;
    return Ask<EndMatchResult>(request);
  });
}

Promise<GetLeaderboardResult> UserContext::GetLeaderboard(Text leaderboardId) {
  const backend::GetLeaderboard<User, LeaderboardEntry> request{{}, leaderboardId};
  // Both lists need their ids restored before the caller sees the board, or its users could not be
  // told apart by UserId.
  return Ask<GetLeaderboardResult>(request).Then([](const GetLeaderboardResult& board) {
    FixLeaderboardEntries(board.top);
    FixLeaderboardEntries(board.aroundMe);
    return board;
  });
}

Promise<> UserContext::UpdateStats(const List<StatUpdate>& stats) {
  return ChangeUser(cloud::UpdateStats{.stats = stats});
}

Promise<List<User>> UserContext::GetFriends(const List<std::string>& ids) {
  using Result = backend::GetFriendsResult<User>;
  // The callback uses friends_, so this context is given as its owner. The users join the known
  // friends before the caller gets the list, and those known earlier stay.
  return Ask<Result>(backend::GetFriends<User>{{}, ids}).Then(this, [this](const Result& result) {
    SetFriends(result.friends);
    return result.friends;
  });
}

Promise<List<IAPProduct>> UserContext::FetchProducts(Text platform) {
  return Only<&FetchProductListResult::products>(
      Ask<FetchProductListResult>(FetchProductList{.platform = platform}));
}

Promise<PurchaseResult> UserContext::ProcessPurchase(Text id, Text platform, Text receipt,
                                                     int price, Text currCode) {
  // The record wants price and currency before the receipt, while this method takes the receipt
  // first. No DeltaBase is set for a purchase.
  return Ask<PurchaseResult>(Purchase{{}, {}, id, platform, price, currCode, receipt});
}

Promise<DateTime> UserContext::SendMessage(Text to, Text content) {
  return Ask<SendMessageResult>(cloud::SendMessage{{}, to, content})
      .Then([](const SendMessageResult& sent) {
        // Gives the time that the backend recorded, not the device's own.
        return backend::DateRange::ParseStringToDate(sent.messageTime);
      });
}

Promise<List<Conversation>> UserContext::GetMyConversations(Since since) {
  using Result = backend::GetMyConversationsResult<Conversation>;
  return Only<&Result::result>(
      Ask<Result>(backend::GetMyConversations<Conversation>{{}, ParseDateTime(since)}));
}

Promise<List<Message>> UserContext::GetConversation(Text friendId, Since since) {
  return Only<&GetConversationResult::result>(
      Ask<GetConversationResult>(cloud::GetConversation{{}, friendId, ParseDateTime(since)}));
}

Promise<> UserContext::AddIgnoredSocialFriend(Text friendId) {
  // The inner braces fill the FriendChange base, where friendId lives.
  return ChangeUser(cloud::AddIgnoredSocialFriend{{.friendId = friendId}});
}

Promise<> UserContext::RemoveIgnoredSocialFriend(Text friendId) {
  return ChangeUser(cloud::RemoveIgnoredSocialFriend{{.friendId = friendId}});
}

Promise<List<Ref<SpecialEvent>>> UserContext::GetSpecialEvents() {
  return Only<&GetSpecialEventsResponse::events>(Ask<GetSpecialEventsResponse>(SE_GetEvents()));
}

Promise<GetSpecialEventResponse> UserContext::GetSpecialEvent(Text eventId, bool getLeaderboard) {
  return Ask<GetSpecialEventResponse>(SE_GetEvent{{}, eventId, getLeaderboard ? "True" : "False"});
}

Promise<> UserContext::JoinSpecialEvent(EventRef ev) { return ChangeEvent<SE_JoinEvent>(ev); }

Promise<> UserContext::RedeemSpecialEvent(EventRef ev) { return ChangeEvent<SE_RedeemPrize>(ev); }

Promise<> UserContext::SendCurrency(Text targetUserId, int64_t amount, Text currency) {
  return ChangeUser(SendCoins{{}, {}, targetUserId, amount, currency});
}

Promise<> UserContext::ReceiveCurrency(Text id, bool accept) {
  // `typeid(*this)` names the dynamic type, so a derived context logs under its own name.
  LogManager::GetLogger(typeid(*this))->Info("ReceiveCurrency ({0}, {1})", id, accept);
  ReceiveCoins request{.transferId = id};
  request.SetAccept(accept);
  return ChangeUser(request);
}

Promise<GetNotificationsResponse> UserContext::GetNotifications() {
  return Ask<GetNotificationsResponse>(backend::GetNotifications<GetNotificationsResponse>());
}

Promise<> UserContext::SetOnlineStatus(Text status) {
  return ChangeUser(cloud::SetOnlineStatus{.status = status});
}

}  // namespace tresk::cloud
