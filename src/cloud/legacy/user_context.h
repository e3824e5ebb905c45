/*
 * Declares the player's operations on the previous backend, which answer through promises. The
 * public methods build on three private templates whose bodies are in the source file, so they can
 * be used only there. A derived context sends its own requests with Fill and Queries() instead.
 * The context holds one user for its whole life and a growing collection of friends.
 */
#pragma once

#include "cloud/context/details.h"
#include "cloud/context/i_user_context.h"
#include "cloud/legacy/queries.h"

namespace tresk::cloud {

/// The user context of the previous backend. An answer that changes the user is read straight into
/// the current user's record. Four operations that it never offered give an empty promise.
class UserContext : public RefCounted, public IUserContext {
 public:
  // The first three are required; the version check is merely kept for VersionCheck() to hand out.
  UserContext(User currentUser, Ref<IQueryAsyncHandlerResolver> queries, Ref<IAppDetails> app,
              cloud::VersionCheck versionCheck);

  /// In UTC to the millisecond; empty for none.
  static std::string ParseDateTime(Since value);

  User CurrentUser() const override { return currentUser_; }
  cloud::VersionCheck VersionCheck() const override { return versionCheck_; }
  // Sends nothing: it lists the friends gathered so far, and is empty until SetFriends has been
  // called or an answer to GetFriends has arrived.
  List<User> Friends() const override { return friends_.Values(); }
  /// Adds to those that are known.
  void SetFriends(const List<User>& users);

  Promise<User> GetUserProfile(Text) override { return {}; }
  Promise<SearchPlayersResponse> FindPlayers(Text, int, Text) override { return {}; }
  Promise<> AcceptFriendRequest(Text) override { return {}; }
  Promise<> DeclineFriendRequest(Text) override { return {}; }

  Promise<bool> ShouldMigrateUser(SocialNetwork social, Text socialId) override;
  Promise<StartMatchResult> StartMatch(Text matchConfigKey, Text matchId,
                                       EventRef spEvent) override;
  // Several methods share their name with a request record and hide it inside this class, hence
  // `cloud::EndMatch` for the record.
  Promise<EndMatchResult> EndMatch(const cloud::EndMatch& endMatch, EventRef spEvent) override;
  Promise<GetLeaderboardResult> GetLeaderboard(Text leaderboardId) override;
  Promise<> UpdateStats(const List<StatUpdate>& stats) override;
  Promise<List<User>> GetFriends(const List<std::string>& ids) override;
  Promise<List<IAPProduct>> FetchProducts(Text platform) override;
  Promise<PurchaseResult> ProcessPurchase(Text id, Text platform, Text receipt, int price,
                                          Text currCode) override;
  Promise<DateTime> SendMessage(Text to, Text content) override;
  Promise<List<Conversation>> GetMyConversations(Since since) override;
  Promise<List<Message>> GetConversation(Text friendId, Since since) override;
  Promise<> AddIgnoredSocialFriend(Text friendId) override;
  Promise<> RemoveIgnoredSocialFriend(Text friendId) override;
  Promise<List<Ref<SpecialEvent>>> GetSpecialEvents() override;
  Promise<GetSpecialEventResponse> GetSpecialEvent(Text eventId, bool getLeaderboard) override;
  Promise<> JoinSpecialEvent(EventRef ev) override;
  Promise<> RedeemSpecialEvent(EventRef ev) override;
  Promise<> SendCurrency(Text targetUserId, int64_t amount, Text currency) override;
  Promise<> ReceiveCurrency(Text id, bool accept) override;
  Promise<GetNotificationsResponse> GetNotifications() override;
  Promise<> SetOnlineStatus(Text status) override;

 protected:
  // A derived class that calls a handler directly must call this itself, as only Ask does it
  // automatically.
  void Fill(backend::ServerCallData& callData) const;
  // The reference is good only while this context lives.
  IQueryAsyncHandlerResolver& Queries() const { return *queries_; }

 private:
  // TResponse comes first because it cannot be deduced: callers name it and leave TRequest to the
  // argument.
  template <class TResponse, class TRequest>
  Promise<TResponse> Ask(TRequest request);
  template <class TRequest>
  Promise<> ChangeUser(TRequest request);
  // Builds the request itself, so the caller names its type: `ChangeEvent<SE_JoinEvent>(ev)`.
  template <class TRequest>
  Promise<> ChangeEvent(EventRef ev);

  // Never replaced after construction. Answers change the record it refers to, so everyone who
  // holds this user sees the change.
  User currentUser_;
  Ref<IQueryAsyncHandlerResolver> queries_;
  Ref<IAppDetails> app_;
  cloud::VersionCheck versionCheck_;
  // Keyed by UserId. Entries are added or replaced but not removed.
  OrderedMap<std::string, User> friends_;
};

}  // namespace tresk::cloud
