/*
 * Gives the game one way to reach the server's clubs and keeps the socket behind it. A caller
 * awaits an operation on the interface, then checks `OperationCompleted()` before using the club
 * in the answer. Completed changes go into one cache keyed by club id, and lookups take a
 * `useCache` flag for it. Notifications come in from the attached socket and go out as the public
 * events. The provider at the end creates the concrete service and tears it down, while callers
 * see the interface alone.
 */
#pragma once

#include <string>

#include "backend/adapters/socket_service.h"
#include "clubs/service/club_records.h"
#include "foundation/services/service_provider.h"
#include "platform/base/cancellation.h"
#include "platform/base/event.h"
#include "platform/base/task.h"

namespace tresk::net {
class Session;
struct ApiNotification;
}  // namespace tresk::net

namespace tresk::backend {
class IKorvexClient;
class IKorvexSocket;
}  // namespace tresk::backend

namespace tresk::rules {
// Declared without a body, as is `ClubsConfig` below: code that reads a role or the configuration
// from an answer must include the definition itself.
struct ClubRole;
}

namespace tresk::clubs {

class ClubsConfig;
using Role = rules::ClubRole;

/// The game server's clubs: one call for each operation, a cache of the clubs seen, the socket's
/// club notifications as events, and the role checks over the clubs configuration. A refusal is an
/// answer with `operationCompleted` false, never an error; a failed call fails its task.
class IKorvexClubs {
 public:
  using ClubEvent = Event<const ClubNotificationMessage&>;

  // Virtual because the service is held as `Ref<IKorvexClubs>`: destroying it through the
  // interface must still run the destructor of `ClubsService`.
  virtual ~IKorvexClubs() = default;

  /// Declared for completeness; readiness is `Initialized`.
  Event<> ClubsInitialized;
  // Handlers get the message by const reference. It can be a temporary that dies when `Raise`
  // returns, as in `GetTeamInfo`, so a handler that needs it later must copy it.
  ClubEvent OnClubShareReceived;
  ClubEvent OnClubAccepted;
  ClubEvent OnClubBan;
  ClubEvent OnClubKick;
  ClubEvent OnClubJoinRequest;
  ClubEvent OnClubPromote;
  ClubEvent OnClubDemote;
  ClubEvent OnClubChangeRole;
  ClubEvent OnClubChangeOwner;
  /// No notification raises it.
  ClubEvent OnClubUnban;
  ClubEvent OnClubUpdateData;
  // Raised from outside the service too: `GetTeamInfo` raises it when a fetched club is new to the
  // player. A handler must not take it as proof that the socket sent something.
  ClubEvent OnClubJoin;
  ClubEvent OnClubLeave;

  /// Ends once the notifications are heard, and stays ended.
  virtual Task<> Initialized() = 0;
  /// All of them for an empty list.
  virtual void InvalidateCache(List<std::string> clubIds) = 0;
  // Takes no club id, as the club does not exist yet. `joinSkillMin` in the data is on the league
  // scale that `JoinRequest` receives as `skill`.
  virtual Task<ClubsOperationResponse> CreateClub(ClubCreationData creationData) = 0;
  // An empty `clubId` stands for the player's own club. The id comes last, here and in the member
  // operations below, and is a plain string like the user id before it, so a swapped pair still
  // compiles.
  virtual Task<ClubsOperationResponse> UpdateClub(ClubUpdateData updateData,
                                                  std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> SetDailyMessage(std::string message, std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> ChangeOwner(std::string newOwnerId, std::string clubId) = 0;
  // `JoinTeam` passes the player's current league as `skill`, or 0 when there is no current user.
  virtual Task<ClubsOperationResponse> JoinRequest(std::string clubId, int skill) = 0;
  virtual Task<ClubsOperationResponse> JoinResponse(std::string userId, bool accepted,
                                                    std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> Leave(std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> Kick(std::string userId, std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> Ban(std::string userId, std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> UnBan(std::string userId, std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> Promote(std::string userId, std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> Demote(std::string userId, std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> ChangeRole(std::string userId, std::string newRoleId,
                                                  std::string clubId) = 0;
  /// Never fails: a failure is logged and gives no club.
  virtual Task<Optional<ClubData>> GetClubById(std::string clubId, bool userDetails,
                                               bool useCache) = 0;
  virtual Task<List<ClubData>> GetClubsByIds(List<std::string> clubIds, bool useCache) = 0;
  // The configuration is handed in, so one result of `GetClubConfig` can serve several lookups.
  // The answer is optional: a missing role is a value here, where `CheckPermission` makes it a
  // failure.
  virtual Task<Optional<Role>> GetMemberRole(ClubData clubData, std::string userId,
                                             Ref<ClubsConfig> config) = 0;
  /// Fails, rather than answer false, for a member without a configured role.
  virtual Task<bool> CheckPermission(ClubData clubData, std::string userId,
                                     std::string permissionType) = 0;
  // `userId` is the member who acts and `userIdToChange` the one acted upon. Both are looked at
  // within the same `clubData`, so an old record gives an old answer.
  virtual Task<bool> CheckPermissionOnUser(ClubData clubData, std::string userId,
                                           std::string permissionType,
                                           std::string userIdToChange) = 0;
  virtual Task<List<UserJoinRequestData>> GetUserJoinRequestPending(std::string userId,
                                                                    int limit) = 0;
  virtual Task<ClubsOperationResponse> RemoveAllUserJoinRequestPending(std::string userId) = 0;
  virtual Task<ClubsOperationResponse> RemoveUserJoinRequestPending(std::string userId,
                                                                    List<std::string> clubIds) = 0;
  virtual Task<List<ClubJoinRequestData>> GetClubJoinRequestPending(std::string clubId,
                                                                    int limit) = 0;
  virtual Task<ClubsOperationResponse> RemoveAllClubJoinRequestPending(std::string clubId) = 0;
  virtual Task<ClubsOperationResponse> RemoveClubJoinRequestPending(std::string clubId,
                                                                    List<std::string> userIds) = 0;
  // An empty cursor asks for the first page. A non-empty cursor in the result means that there is
  // a further page, and is passed back with the same key to get it.
  virtual Task<ClubSearchResult> Search(std::string key, std::string cursor) = 0;
  virtual Task<List<ClubData>> GetSuggested(int skill) = 0;
  /// `customData` is the JSON of a record, or none.
  virtual Task<ClubsOperationResponse> ShareClub(std::string friendId,
                                                 Optional<Json> customData) = 0;
  virtual Task<ClubsOperationResponse> AcceptClubShare(std::string clubId, int skill) = 0;
  virtual Task<List<ClubShareInfo>> GetSharesReceived(std::string userId) = 0;
  virtual Task<Ref<ClubsConfig>> GetClubConfig() = 0;
  virtual Task<List<ClubShareInfo>> GetSharesSent(std::string userId) = 0;
};

// Joins two roles: the socket listener, whose hooks the base class drives, and the interface that
// the game calls. The cache is private, so other code reads and changes it through the methods
// here.
class ClubsService final : public backend::SocketService, public IKorvexClubs {
 public:
  explicit ClubsService(Handle<backend::IKorvexClient> client);

  // `ListenerReady` comes from the socket base, so readiness follows the listener and this class
  // keeps no flag of its own for it.
  Task<> Initialized() override { return ListenerReady(); }
  // An empty list clears everything rather than nothing: a caller that has filtered its ids down
  // to none must skip the call, or it drops the whole cache.
  void InvalidateCache(List<std::string> clubIds) override;
  Task<ClubsOperationResponse> CreateClub(ClubCreationData creationData) override;
  Task<ClubsOperationResponse> UpdateClub(ClubUpdateData updateData, std::string clubId) override;
  Task<ClubsOperationResponse> SetDailyMessage(std::string message, std::string clubId) override;
  Task<ClubsOperationResponse> ChangeOwner(std::string newOwnerId, std::string clubId) override;
  Task<ClubsOperationResponse> JoinRequest(std::string clubId, int skill) override;
  Task<ClubsOperationResponse> JoinResponse(std::string userId, bool accepted,
                                            std::string clubId) override;
  Task<ClubsOperationResponse> Leave(std::string clubId) override;
  Task<ClubsOperationResponse> Kick(std::string userId, std::string clubId) override;
  Task<ClubsOperationResponse> Ban(std::string userId, std::string clubId) override;
  Task<ClubsOperationResponse> UnBan(std::string userId, std::string clubId) override;
  Task<ClubsOperationResponse> Promote(std::string userId, std::string clubId) override;
  Task<ClubsOperationResponse> Demote(std::string userId, std::string clubId) override;
  Task<ClubsOperationResponse> ChangeRole(std::string userId, std::string newRoleId,
                                          std::string clubId) override;
  // An empty answer does not prove that the club is gone: a failed request ends the same way, and
  // the log is what tells them apart.
  Task<Optional<ClubData>> GetClubById(std::string clubId, bool userDetails,
                                       bool useCache) override;
  // Unlike `GetClubById`, it has no `userDetails` flag and does not absorb failures: a failed
  // request fails the task, so the caller has to handle that.
  Task<List<ClubData>> GetClubsByIds(List<std::string> clubIds, bool useCache) override;
  Task<Optional<Role>> GetMemberRole(ClubData clubData, std::string userId,
                                     Ref<ClubsConfig> config) override;
  Task<bool> CheckPermission(ClubData clubData, std::string userId,
                             std::string permissionType) override;
  Task<bool> CheckPermissionOnUser(ClubData clubData, std::string userId,
                                   std::string permissionType, std::string userIdToChange) override;
  Task<List<UserJoinRequestData>> GetUserJoinRequestPending(std::string userId, int limit) override;
  Task<ClubsOperationResponse> RemoveAllUserJoinRequestPending(std::string userId) override;
  Task<ClubsOperationResponse> RemoveUserJoinRequestPending(std::string userId,
                                                            List<std::string> clubIds) override;
  Task<List<ClubJoinRequestData>> GetClubJoinRequestPending(std::string clubId, int limit) override;
  Task<ClubsOperationResponse> RemoveAllClubJoinRequestPending(std::string clubId) override;
  Task<ClubsOperationResponse> RemoveClubJoinRequestPending(std::string clubId,
                                                            List<std::string> userIds) override;
  Task<ClubSearchResult> Search(std::string key, std::string cursor) override;
  Task<List<ClubData>> GetSuggested(int skill) override;
  Task<ClubsOperationResponse> ShareClub(std::string friendId, Optional<Json> customData) override;
  Task<ClubsOperationResponse> AcceptClubShare(std::string clubId, int skill) override;
  Task<List<ClubShareInfo>> GetSharesReceived(std::string userId) override;
  Task<Ref<ClubsConfig>> GetClubConfig() override;
  Task<List<ClubShareInfo>> GetSharesSent(std::string userId) override;

  /// The cached record, or none.
  Optional<ClubData> GetClubData(const std::string& clubId) const;
  /// Keeps the user data of members that the new record carries without it.
  void SaveClub(const Optional<ClubData>& club);

 private:
  // Static, so it works from the given record alone, whatever the cache holds by then.
  static Optional<std::string> GetMemberRoleId(const ClubData& clubData, const std::string& userId);

  // Private overrides: the socket base reaches them through its virtual functions, and they cannot
  // be called directly on a `ClubsService`.
  void Attach(backend::IKorvexSocket& socket) override;
  void Detach(backend::IKorvexSocket& socket) override;
  // Takes the socket's general notification type, so the content has to become a
  // `ClubNotificationMessage` before a club event can be raised with it.
  void ReceivedNotification(const net::ApiNotification& notification);
  /// Sends a change, and caches its club once it is done.
  template <class Request>
  Task<ClubsOperationResponse> Change(std::string id, Request request);
  /// Drops the cached clubs whose members a list has counted otherwise: no news of a club the
  /// player is not in keeps its record, so its page reads it again.
  void ForgetChangedClubs(const List<ClubData>& listed);

  // `GetClubData` returns a record by value, so editing it leaves the entry here untouched; a
  // changed record goes back through `SaveClub`. Assigning to the map directly would lose the
  // member data that `SaveClub` preserves.
  OrderedMap<std::string, ClubData> clubsCache_;
};

class KorvexClubsServiceProvider final : public LazyScriptableService<IKorvexClubs> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexClubs> CreateInstance() override;

 private:
  // Keeps the concrete type, which the `Ref` returned by `CreateInstance` hides, so that teardown
  // can reach members that `IKorvexClubs` does not declare.
  Handle<ClubsService> service_;
};

}  // namespace tresk::clubs
