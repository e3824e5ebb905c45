/*
 * Declares what a backend can do for the current player, and the answer to a match start. The pure
 * virtual operations have to be written by each concrete context, while the others have a default
 * body that throws and may be left alone. The user, the version check and the friends are read at
 * once; the rest comes back as a promise.
 */
#pragma once

#include <cstdint>
#include <string>

#include "cloud/context/version_check.h"
#include "cloud/records/account_records.h"
#include "cloud/records/leaderboards.h"
#include "cloud/records/match_records.h"
#include "cloud/records/social_records.h"
#include "foundation/async/promise.h"
#include "foundation/values/stat_update.h"

namespace tresk::cloud {

// `Confirm` starts as false, so a result that nobody has filled in does not pass for a confirmed
// start.
struct StartMatchResult : backend::ServerCallResponse {
  void Fields(Archive& field);

  bool Confirm = false;
  Ref<data::TreskUser> UserDelta;
  Ref<SpecialEvent> EventData;
};

/// What can be asked of any backend in the name of the current user. An operation that a backend
/// does not offer throws NotImplementedError at the call.
class IUserContext {
 public:
  using Text = const std::string&;
  using User = Ref<data::TreskUser>;
  using Since = const Optional<DateTime>&;
  using EventRef = const Ref<SpecialEvent>&;

  // Virtual, so that a context destroyed through this interface still runs the destructor of its
  // own class.
  virtual ~IUserContext() = default;

  // These three return without a promise, so an implementation answers from what it already holds
  // and cannot wait for the server.
  virtual User CurrentUser() const = 0;
  virtual cloud::VersionCheck VersionCheck() const = 0;
  virtual List<User> Friends() const = 0;

  // `Text`, `Since` and `EventRef` are references to the caller's values. An implementation that
  // goes on working after it has returned its promise has to copy them first, since the caller's
  // temporaries may be gone by then.
  virtual Promise<User> GetUserProfile(Text targetUserId) = 0;
  virtual Promise<SearchPlayersResponse> FindPlayers(Text query, int entryCount, Text cursor) = 0;
  virtual Promise<> AcceptFriendRequest(Text userId) = 0;
  virtual Promise<> DeclineFriendRequest(Text userId) = 0;

  // From here on, a context that leaves an operation out still compiles and throws when it is
  // called. Mark each implementation `override`: with a signature that differs slightly, the
  // default would otherwise stay in place and the new method would not be reached through this
  // interface.
  virtual Promise<bool> ShouldMigrateUser(SocialNetwork social, Text socialId);
  virtual Promise<StartMatchResult> StartMatch(Text matchConfigKey, Text matchId, EventRef spEvent);
  virtual Promise<EndMatchResult> EndMatch(const cloud::EndMatch& endMatch, EventRef spEvent);
  virtual Promise<GetLeaderboardResult> GetLeaderboard(Text leaderboardId);
  virtual Promise<> UpdateStats(const List<StatUpdate>& stats);
  virtual Promise<List<User>> GetFriends(const List<std::string>& ids);
  virtual Promise<List<IAPProduct>> FetchProducts(Text platform);
  virtual Promise<PurchaseResult> ProcessPurchase(Text id, Text platform, Text receipt, int price,
                                                  Text currCode);
  virtual Promise<DateTime> SendMessage(Text to, Text content);
  virtual Promise<List<Conversation>> GetMyConversations(Since since);
  virtual Promise<List<Message>> GetConversation(Text friendId, Since since);
  virtual Promise<> AddIgnoredSocialFriend(Text friendId);
  virtual Promise<> RemoveIgnoredSocialFriend(Text friendId);
  virtual Promise<List<Ref<SpecialEvent>>> GetSpecialEvents();
  virtual Promise<GetSpecialEventResponse> GetSpecialEvent(Text eventId, bool getLeaderboard);
  virtual Promise<> JoinSpecialEvent(EventRef ev);
  virtual Promise<> RedeemSpecialEvent(EventRef ev);
  virtual Promise<> SendCurrency(Text targetUserId, int64_t amount, Text currency);
  virtual Promise<> ReceiveCurrency(Text id, bool accept);
  virtual Promise<GetNotificationsResponse> GetNotifications();
  virtual Promise<> SetOnlineStatus(Text status);
};

}  // namespace tresk::cloud
