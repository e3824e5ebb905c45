/*
 * Runs the club calls against the game server and keeps a cache of club records by id. Changes go
 * through Change, which caches the club of a completed answer; lookups by id can be answered from
 * the cache; searches and suggestions merely drop entries that they show to be outdated. Socket
 * notifications also refresh the cache, then raise the event for their code. SaveClub is the one
 * way into the cache, and it carries known member user data over into newer records that lack it.
 * The role and permission checks work on the record the caller passes in, not on the cache.
 */
#include "clubs/service/clubs_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "clubs/service/clubs_config.h"
#include "data/config/tresk_config.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/net/api_records.h"

namespace tresk::clubs {

namespace codes = ClubsConstants::NotificationCodes;

ClubsService::ClubsService(Handle<backend::IKorvexClient> client)
    : SocketService(std::move(client), "Club Initialzed") {}

// Notifications arrive between this call and Detach, which must be given the same socket to end
// the subscription.
void ClubsService::Attach(backend::IKorvexSocket& socket) {
  socket.ReceivedNotification.Subscribe(this, &ClubsService::ReceivedNotification);
}

void ClubsService::Detach(backend::IKorvexSocket& socket) {
  socket.ReceivedNotification.Unsubscribe(*this);
}

// Works in a fixed order: read the content, set the id, update the cache, raise the event.
void ClubsService::ReceivedNotification(const net::ApiNotification& notification) {
  ClubNotificationMessage message;
  try {
    message = FromJson<ClubNotificationMessage>(notification.Content, JsonMode::Fields);
  } catch (const Error&) {
    return;  // Not a club's, or not readable: nothing to keep.
  }
  // Set after the parse, because the content does not carry the id and the assignment above
  // replaces the whole message.
  message.id = notification.Id;
  // Saved before the event is raised, so that a handler calling GetClubData already finds the new
  // record. The message itself keeps the club as it arrived, without the user data that SaveClub
  // fills in.
  if (const auto club = message.ClubData()) SaveClub(club);
  ClubEvent* event = nullptr;
  switch (notification.Code) {
    case codes::SHARE:
      event = &OnClubShareReceived;
      break;
    case codes::ACCEPTED:
      event = &OnClubAccepted;
      break;
    case codes::BAN:
      event = &OnClubBan;
      break;
    case codes::KICK:
      event = &OnClubKick;
      break;
    case codes::JOIN_REQUEST:
      event = &OnClubJoinRequest;
      break;
    case codes::PROMOTE:
      event = &OnClubPromote;
      break;
    case codes::DEMOTE:
      event = &OnClubDemote;
      break;
    case codes::CHANGE_ROLE:
      event = &OnClubChangeRole;
      break;
    case codes::CHANGE_OWNER:
      event = &OnClubChangeOwner;
      break;
    case codes::UPDATE_DATA:
      event = &OnClubUpdateData;
      break;
    case codes::JOIN:
      event = &OnClubJoin;
      break;
    case codes::LEAVE:
      event = &OnClubLeave;
      break;
    default:
      // A code without an event raises nothing, but a club in its content has already been cached
      // above.
      return;
  }
  if (event->HasSubscribers()) event->Raise(message);
}

// The cache.

Optional<ClubData> ClubsService::GetClubData(const std::string& clubId) const {
  // Copied out, so the caller's record is not affected by later changes to the cache.
  const auto* cached = clubsCache_.Find(clubId);
  return cached ? Optional<ClubData>(*cached) : Optional<ClubData>();
}

// Replaces the cached record but keeps user data the new one lacks. Say the cache holds members A
// and B with user data, and the new record lists A and C without any: A gets its old text back, C
// stays without, and B is gone. User data that does arrive wins over the cached text.
void ClubsService::SaveClub(const Optional<ClubData>& club) {
  // An answer may carry no club, which leaves an empty id; such a record must not become an entry.
  if (!club || club->id.empty()) return;
  ClubData saved = *club;
  // The old members are needed only for their user data, so an entry without members has nothing
  // to offer.
  if (const auto* cached = clubsCache_.Find(saved.id); cached && !cached->members.IsEmpty()) {
    OrderedMap<std::string, std::string> userdata;
    for (const auto& member : cached->members) userdata.Set(member.userId, member.userdata);
    for (auto& member : saved.members) {
      if (!member.HasUserdata()) member.userdata = userdata.GetOr(member.userId);
    }
  }
  // The key is copied first: a view into `saved.id` would read a short id's emptied buffer.
  const std::string id = saved.id;
  // Everything but the filled-in user data comes from the new record.
  clubsCache_.Set(id, std::move(saved));
}

// An empty list means all clubs, not none: a caller whose list of ids may turn out empty must
// check it first, or it clears the whole cache.
void ClubsService::InvalidateCache(List<std::string> clubIds) {
  if (clubIds.IsEmpty()) {
    clubsCache_ = {};
    return;
  }
  for (const auto& id : clubIds) clubsCache_.Remove(id);
}

// Listed records are not saved; they serve to notice that a cached club has other members by now.
// The entry is then removed, and the next lookup by id asks the server. A change in another field,
// such as the level, does not remove it.
void ClubsService::ForgetChangedClubs(const List<ClubData>& listed) {
  const auto memberIds = [](const ClubData& club) {
    // Sorted, so that order does not count: B, A equals A, B, while A, B against A, B, C differs.
    return club.members.Select([](const ClubMember& member) { return member.userId; }).OrderBy();
  };
  for (const auto& club : listed) {
    const auto* cached = clubsCache_.Find(club.id);
    if (cached && memberIds(*cached) != memberIds(club)) clubsCache_.Remove(club.id);
  }
}

// The calls.

template <class Request>
Task<ClubsOperationResponse> ClubsService::Change(std::string id, Request request) {
  // Both arguments are held by value in the coroutine, so they outlive the wait for the answer. A
  // call that throws passes its error on to the caller and leaves the cache alone.
  auto response = co_await client_->RpcAsync<ClubsOperationResponse>(id, request);
  // A refusal is returned as it is and does not touch the cache.
  if (response.OperationCompleted()) SaveClub(response.club);
  co_return response;
}

Task<ClubsOperationResponse> ClubsService::CreateClub(ClubCreationData creationData) {
  // Not a coroutine itself: it hands back the task of Change, which owns the moved data.
  return Change("Club_Create", ClubCreationRequest{.data = std::move(creationData)});
}

Task<ClubsOperationResponse> ClubsService::UpdateClub(ClubUpdateData updateData,
                                                      std::string clubId) {
  return Change("Club_Update",
                ClubUpdateRequest{.clubId = std::move(clubId), .data = std::move(updateData)});
}

Task<ClubsOperationResponse> ClubsService::SetDailyMessage(std::string message,
                                                           std::string clubId) {
  // A new edit marks each field as unchanged, so setting just the message leaves the rest of the
  // club alone.
  ClubUpdateData data;
  data.SetDailyMessage(std::move(message));
  return UpdateClub(std::move(data), std::move(clubId));
}

Task<ClubsOperationResponse> ClubsService::ChangeOwner(std::string newOwnerId, std::string clubId) {
  return Change("Club_ChangeOwner", ClubChangeOwnerRequest{.clubId = std::move(clubId),
                                                           .newOwnerId = std::move(newOwnerId)});
}

Task<ClubsOperationResponse> ClubsService::JoinRequest(std::string clubId, int skill) {
  return Change("Club_JoinRequest", ClubJoinRequest{.clubId = std::move(clubId), .skill = skill});
}

// Answers another player's request: userId is the one who asked, and accepted is the decision.
Task<ClubsOperationResponse> ClubsService::JoinResponse(std::string userId, bool accepted,
                                                        std::string clubId) {
  return Change("Club_JoinResponse", ClubJoinResponseRequest{.clubId = std::move(clubId),
                                                             .userId = std::move(userId),
                                                             .accepted = accepted});
}

Task<ClubsOperationResponse> ClubsService::Leave(std::string clubId) {
  return Change("Club_Leave", ClubLeaveRequest{.clubId = std::move(clubId)});
}

// The method name also makes the call name: Kick sends "Club_Kick". Renaming a method here
// therefore changes what is asked of the server.
#define TRESK_CLUB_MEMBER_CALL(Name)                                                            \
  Task<ClubsOperationResponse> ClubsService::Name(std::string userId, std::string clubId) {     \
    return Change("Club_" #Name,                                                                \
                  ClubMemberRequest{.clubId = std::move(clubId), .userId = std::move(userId)}); \
  }

TRESK_CLUB_MEMBER_CALL(Kick)
TRESK_CLUB_MEMBER_CALL(Ban)
TRESK_CLUB_MEMBER_CALL(UnBan)
TRESK_CLUB_MEMBER_CALL(Promote)
TRESK_CLUB_MEMBER_CALL(Demote)

#undef TRESK_CLUB_MEMBER_CALL

Task<ClubsOperationResponse> ClubsService::ChangeRole(std::string userId, std::string newRoleId,
                                                      std::string clubId) {
  return Change("Club_ChangeRole", ClubChangeRoleRequest{.clubId = std::move(clubId),
                                                         .userId = std::move(userId),
                                                         .newRoleId = std::move(newRoleId)});
}

Task<ClubsOperationResponse> ClubsService::ShareClub(std::string friendId,
                                                     Optional<Json> customData) {
  // The request names the friend but no club. Missing custom data travels as empty text.
  return Change("Club_Share",
                ClubShareRequest{.friendId = std::move(friendId),
                                 .customData = customData ? customData->ToString() : ""});
}

Task<ClubsOperationResponse> ClubsService::AcceptClubShare(std::string clubId, int skill) {
  // Has the same body as JoinRequest; the call name alone tells the server which of the two is
  // meant.
  return Change("Club_ShareAccepted",
                ClubShareAcceptRequest{.clubId = std::move(clubId), .skill = skill});
}

// None stands both for a club that is gone and for a failed call; the log tells them apart. A
// caller that needs current data passes useCache as false.
Task<Optional<ClubData>> ClubsService::GetClubById(std::string clubId, bool userDetails,
                                                   bool useCache) {
  if (useCache) {
    if (const auto cached = GetClubData(clubId)) {
      // The test for members comes first because All holds for an empty list, which would pass a
      // record without members as detailed. One member without user data is enough to ask the
      // server again, if details are wanted.
      const bool detailed =
          !cached->members.IsEmpty() &&
          cached->members.All([](const ClubMember& member) { return member.HasUserdata(); });
      if (!userDetails || detailed) co_return cached;
    }
  }
  try {
    // The id is copied, not moved, since the warning below still needs it.
    const auto response = co_await client_->RpcAsync<ClubsGetClubByIdResponse>(
        "Club_GetClubById", ClubGetClubByIdRequest{.clubId = clubId, .userDetails = userDetails});
    if (!response.club || response.club->id.empty()) {
      // A club that has closed since its id was seen: the caller shows that it is not there.
      LogWarning("Club {0} is not there any more", clubId);
      co_return Optional<ClubData>();
    }
    SaveClub(response.club);
    // Read back from the cache and not from the answer, so that the result includes the user data
    // SaveClub carried over.
    co_return GetClubData(response.club->id);
  } catch (const Error&) {
    // The error ends here, unlike in GetClubsByIds, which lets it reach the caller.
    LogException(ErrorPtr::Current());
  }
  co_return Optional<ClubData>();
}

// Uses the cache for all the ids or for none. For A, B, C with B missing, the loop stops with one
// club, one is not three, and all three are requested.
Task<List<ClubData>> ClubsService::GetClubsByIds(List<std::string> clubIds, bool useCache) {
  if (useCache) {
    List<ClubData> cached;
    for (const auto& id : clubIds) {
      const auto club = GetClubData(id);
      if (!club) break;
      cached.Add(*club);
    }
    // An empty list of ids matches at once, 0 against 0, and returns without a call.
    if (cached.Count() == clubIds.Count()) co_return cached;
  }
  const auto response = co_await client_->RpcAsync<ClubsGetClubsByIdsResponse>(
      "Club_GetClubsByIds", ClubGetClubsByIdsRequest{.clubIds = clubIds});
  for (const auto& club : response.clubs) SaveClub(club);
  // These are the records as answered; user data filled in by SaveClub is found only in the cache.
  co_return response.clubs;
}

Task<List<UserJoinRequestData>> ClubsService::GetUserJoinRequestPending(std::string userId,
                                                                        int limit) {
  // The call name orders its words differently from the method; it is the server's name and must
  // stay as written.
  const auto response = co_await client_->RpcAsync<ClubsGetUserJoinRequestPendingResponse>(
      "Club_GetUserJoinPendingRequest",
      ClubGetUserJoinRequestPendingRequest{.userId = std::move(userId), .limit = limit});
  co_return response.requests;
}

// Like the other removals of requests, goes straight to the client and not through Change, so a
// club in the answer is not cached. The caller must still check the outcome for a refusal.
Task<ClubsOperationResponse> ClubsService::RemoveAllUserJoinRequestPending(std::string userId) {
  return client_->RpcAsync<ClubsOperationResponse>(
      "Club_RemoveAllUserJoinRequestPending",
      ClubRemoveAllUserJoinRequestPendingRequest{.userId = std::move(userId)});
}

Task<ClubsOperationResponse> ClubsService::RemoveUserJoinRequestPending(std::string userId,
                                                                        List<std::string> clubIds) {
  return client_->RpcAsync<ClubsOperationResponse>(
      "Club_RemoveUserJoinRequestPending",
      ClubRemoveUserJoinRequestPendingRequest{.userId = std::move(userId),
                                              .clubIds = std::move(clubIds)});
}

// The club's side of the pending requests: each entry names a player, where
// GetUserJoinRequestPending lists clubs.
Task<List<ClubJoinRequestData>> ClubsService::GetClubJoinRequestPending(std::string clubId,
                                                                        int limit) {
  const auto response = co_await client_->RpcAsync<ClubsGetClubJoinRequestPendingResponse>(
      "Club_GetClubJoinPendingRequest",
      ClubGetClubJoinRequestPendingRequest{.clubId = std::move(clubId), .limit = limit});
  co_return response.requests;
}

Task<ClubsOperationResponse> ClubsService::RemoveAllClubJoinRequestPending(std::string clubId) {
  return client_->RpcAsync<ClubsOperationResponse>(
      "Club_RemoveAllClubJoinRequestPending",
      ClubRemoveAllClubJoinRequestPendingRequest{.clubId = std::move(clubId)});
}

Task<ClubsOperationResponse> ClubsService::RemoveClubJoinRequestPending(std::string clubId,
                                                                        List<std::string> userIds) {
  return client_->RpcAsync<ClubsOperationResponse>(
      "Club_RemoveClubJoinRequestPending",
      ClubRemoveClubJoinRequestPendingRequest{.clubId = std::move(clubId),
                                              .userIds = std::move(userIds)});
}

Task<ClubSearchResult> ClubsService::Search(std::string key, std::string cursor) {
  const auto response = co_await client_->RpcAsync<ClubsSearchResponse>(
      "Club_Search", ClubSearchRequest{.key = std::move(key), .cursor = std::move(cursor)});
  // The results may show a newer member list than the cache holds.
  ForgetChangedClubs(response.result.clubs);
  co_return response.result;
}

Task<List<ClubData>> ClubsService::GetSuggested(int skill) {
  const auto response = co_await client_->RpcAsync<ClubsGetSuggeestedResponse>(
      "Club_GetSuggested", ClubGetSuggestedRequest{.skill = skill});
  ForgetChangedClubs(response.clubs);
  co_return response.clubs;
}

// Shares are not cached, so each call asks the server; the same holds for GetSharesSent.
Task<List<ClubShareInfo>> ClubsService::GetSharesReceived(std::string userId) {
  const auto response = co_await client_->RpcAsync<ClubsShareInfoResponse>(
      "Club_GetShareReceived", ClubGetSharesInfoRequest{.userId = std::move(userId)});
  co_return response.shares;
}

Task<List<ClubShareInfo>> ClubsService::GetSharesSent(std::string userId) {
  const auto response = co_await client_->RpcAsync<ClubsShareInfoResponse>(
      "Club_GetShareSent", ClubGetSharesInfoRequest{.userId = std::move(userId)});
  co_return response.shares;
}

Task<Ref<ClubsConfig>> ClubsService::GetClubConfig() {
  co_return co_await data::RemoteConfig()->ClubsConfig();
}

// Roles and permissions, from the club record that the caller holds.

Optional<std::string> ClubsService::GetMemberRoleId(const ClubData& clubData,
                                                    const std::string& userId) {
  // The role id is copied, because the pointer leads into the caller's record. None means that the
  // user is not a member.
  const auto* member = clubData.FindMember(userId);
  return member ? Optional<std::string>(member->role) : Optional<std::string>();
}

// None covers two cases: the user is not a member, or the member's role id is not in the
// configuration.
Task<Optional<Role>> ClubsService::GetMemberRole(ClubData clubData, std::string userId,
                                                 Ref<ClubsConfig> config) {
  const auto roleId = GetMemberRoleId(clubData, userId);
  // A caller with several lookups passes the config it holds, so that they all use the same rules;
  // a null one is loaded here.
  if (!config) config = co_await GetClubConfig();
  if (!roleId) co_return Optional<Role>();
  for (const auto& role : config->Roles()) {
    if (role.id == *roleId) co_return role;
  }
  co_return Optional<Role>();
}

// Says whether the role has the permission at all and ignores its rankDiff; for an action on
// another member use CheckPermissionOnUser. A user without a role is an error and not false, so
// callers must be ready for the throw.
Task<bool> ClubsService::CheckPermission(ClubData clubData, std::string userId,
                                         std::string permissionType) {
  const auto config = co_await GetClubConfig();
  const auto role = co_await GetMemberRole(clubData, userId, config);
  if (!role) throw InvalidOperationError("The member has no role in the club");
  co_return role->permissions.Any(
      [&](const RolePermission& permission) { return permission.type == permissionType; });
}

// Both users need a role in the given club record, or the check throws.
Task<bool> ClubsService::CheckPermissionOnUser(ClubData clubData, std::string userId,
                                               std::string permissionType,
                                               std::string userIdToChange) {
  const auto config = co_await GetClubConfig();
  const auto role = co_await GetMemberRole(clubData, userId, config);
  const auto target = co_await GetMemberRole(clubData, userIdToChange, config);
  if (!role || !target) throw InvalidOperationError("The member has no role in the club");
  // Positive when the target's rank number is higher than the acting member's. With ranks 1 and 3
  // the distance is 2, which meets a rankDiff of 1 or 2 but not 3; the other way round it is -2
  // and meets no positive one.
  const int distance = target->rank - role->rank;
  co_return role->permissions.Any([&](const RolePermission& permission) {
    return permission.type == permissionType &&
           (permission.rankDiff <= 0 || distance >= permission.rankDiff);
  });
}

Ref<IKorvexClubs> KorvexClubsServiceProvider::CreateInstance() {
  const auto service = MakeRef<ClubsService>(Services::Get<backend::IKorvexClient>());
  // Kept as well as returned, so that TearDown can reach the service.
  service_ = service;
  return service;
}

void KorvexClubsServiceProvider::TearDown() {
  // There is no service if CreateInstance has not run. The service is torn down before the base
  // provider.
  if (service_) service_->TearDown();
  LazyScriptableService::TearDown();
}

}  // namespace tresk::clubs
