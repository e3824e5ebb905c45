#pragma once

#include <string>

#include "clubs/service/clubs_error.h"
#include "platform/base/archive.h"
#include "platform/base/date_time.h"
#include "platform/base/ordered_map.h"

// The records of the game server's club calls and notifications. Their keys and order are the wire
// format of the "Club_" calls: change neither.
namespace tresk::clubs {

namespace detail {
/// Reads a JSON text field into a record; empty or malformed text is none.
template <class T>
Optional<T> ParseText(const std::string& text) {
  if (text.empty()) return {};
  try {
    return FromJson<T>(text, JsonMode::Fields);
  } catch (const Error&) {
    return {};
  }
}
}  // namespace detail

/// Reads a post's or a setting's date: the round-trip form, a plain day, or any date; else the
/// minimum date.
DateTime ParseClubDate(const std::string& text);

struct ClubMember {
  void Fields(Archive& field);

  bool HasUserdata() const { return !userdata.empty(); }
  /// The member's public user data by its flat keys; empty without any.
  OrderedMap<std::string, std::string> Userdata() const;

  std::string role;
  std::string userId;
  /// JSON text.
  std::string userdata;
};

struct ClubData {
  void Fields(Archive& field);

  DateTime LastSeen() const;
  DateTime CreateTime() const;
  template <class T>
  Optional<T> GetLogo() const {
    return detail::ParseText<T>(logo);
  }
  template <class T>
  Optional<T> GetCustomData() const {
    return detail::ParseText<T>(customData);
  }
  template <class T>
  void SetLogo(const T& value) {
    logo = ToJson(value, JsonMode::Fields);
  }
  template <class T>
  void SetCustomData(const T& value) {
    customData = ToJson(value, JsonMode::Fields);
  }
  const ClubMember* FindMember(const std::string& userId) const;

  std::string id;
  std::string displayName;
  std::string displayDescription;
  std::string dailyMessage;
  int level = 0;
  bool searchable = false;
  int joinSkillMin = 0;
  std::string lastSeen;
  List<ClubMember> members;
  std::string creatorId;
  std::string name;
  std::string description;
  std::string avatarUrl;
  std::string langTag;
  bool open = false;
  int edgeCount = 0;
  int maxCount = 0;
  int64_t updateTime = 0;
  std::string logo;
  std::string customData;
  int64_t createTime = 0;
};

struct ClubCreationData {
  void Fields(Archive& field);

  template <class T>
  void SetLogo(const T& value) {
    logo = ToJson(value, JsonMode::Fields);
  }
  template <class T>
  void SetCustomData(const T& value) {
    customData = ToJson(value, JsonMode::Fields);
  }

  std::string name;
  std::string description;
  bool open = false;
  int joinSkillMin = 0;
  std::string logo;
  std::string customData;
};

/// An edit of a club. Each field the caller leaves alone travels as "default", which the server
/// reads as unchanged.
class ClubUpdateData {
 public:
  static constexpr char kUnchanged[] = "default";

  void Fields(Archive& field);

  void SetDescription(std::string desc) { description_ = std::move(desc); }
  void SetOpen(bool open) { open_ = open ? "true" : "false"; }
  void SetDailyMessage(std::string text) { dailyMessage_ = std::move(text); }
  void SetJoinSkillMin(int skill);
  template <class T>
  void SetLogo(const T& value) {
    logo_ = ToJson(value, JsonMode::Fields);
  }
  template <class T>
  void SetCustomData(const T& value) {
    customData_ = ToJson(value, JsonMode::Fields);
  }

 private:
  std::string description_ = kUnchanged;
  std::string open_ = kUnchanged;
  std::string dailyMessage_ = kUnchanged;
  std::string joinSkillMin_ = kUnchanged;
  std::string logo_ = kUnchanged;
  std::string customData_ = kUnchanged;
};

/// An invitation of a friend into a club.
struct ClubShareInfo {
  void Fields(Archive& field);

  DateTime GetStartDate() const;
  DateTime GetEndDate() const;
  template <class T>
  Optional<T> GetClubLogo() const {
    return detail::ParseText<T>(clubLogo);
  }
  template <class T>
  Optional<T> GetSenderData() const {
    return detail::ParseText<T>(senderData);
  }
  template <class T>
  Optional<T> GetCustomData() const {
    return detail::ParseText<T>(customData);
  }

  std::string senderId;
  std::string invitedId;
  std::string clubId;
  std::string clubName;
  int clubLevel = 0;
  std::string clubLogo;
  std::string startDate;
  std::string endDate;
  std::string senderData;
  std::string customData;
};

struct ClubSearchResult {
  void Fields(Archive& field);

  List<ClubData> clubs;
  std::string cursor;
};

/// A request to join, as the club sees it.
struct ClubJoinRequestData {
  void Fields(Archive& field);

  template <class T>
  Optional<T> GetUserData() const {
    return detail::ParseText<T>(userData);
  }

  std::string userId;
  std::string userData;
};

/// A request to join, as its player sees it.
struct UserJoinRequestData {
  void Fields(Archive& field);

  std::string clubId;
  ClubData clubData;
};

/// The content of a club notification. `id` is the notification's own, and never travels.
struct ClubNotificationMessage {
  void Fields(Archive& field);

  /// The club after the event, when the message carries one.
  Optional<clubs::ClubData> ClubData() const;
  const std::string& fromId() const { return from.userId; }
  const std::string& toId() const { return to.userId; }

  std::string id;
  Optional<clubs::ClubData> club;
  ClubMember from;
  ClubMember to;
  std::string clubId;
  std::string clubName;
};

/// The content of a chat message that the server writes into a club's channel.
struct ClubChatMessageSystemContent {
  void Fields(Archive& field);

  std::string systemMessageType;
  std::string toUserId;
  std::string toUsername;
  std::string toRoleId;
};

// The requests, one for each call.

struct ClubCreationRequest {
  void Fields(Archive& field) { field("data", data); }
  ClubCreationData data;
};

struct ClubUpdateRequest {
  void Fields(Archive& field);
  std::string clubId;
  ClubUpdateData data;
};

struct ClubChangeOwnerRequest {
  void Fields(Archive& field);
  std::string clubId;
  std::string newOwnerId;
};

struct ClubJoinRequest {
  void Fields(Archive& field);
  std::string clubId;
  int skill = 0;
};

struct ClubJoinResponseRequest {
  void Fields(Archive& field);
  std::string clubId;
  std::string userId;
  bool accepted = false;
};

struct ClubLeaveRequest {
  void Fields(Archive& field) { field("clubId", clubId); }
  std::string clubId;
};

/// What the leader or a vice does to one member.
struct ClubMemberRequest {
  void Fields(Archive& field);
  std::string clubId;
  std::string userId;
};
using ClubKickRequest = ClubMemberRequest;
using ClubBanRequest = ClubMemberRequest;
using ClubUnBanRequest = ClubMemberRequest;
using ClubPromoteRequest = ClubMemberRequest;
using ClubDemoteRequest = ClubMemberRequest;

struct ClubChangeRoleRequest {
  void Fields(Archive& field);
  std::string clubId;
  std::string userId;
  std::string newRoleId;
};

struct ClubGetClubByIdRequest {
  void Fields(Archive& field);
  std::string clubId;
  bool userDetails = false;
};

struct ClubGetClubsByIdsRequest {
  void Fields(Archive& field) { field("clubIds", clubIds); }
  List<std::string> clubIds;
};

struct ClubGetUserJoinRequestPendingRequest {
  void Fields(Archive& field);
  std::string userId;
  int limit = 0;
};

struct ClubRemoveUserJoinRequestPendingRequest {
  void Fields(Archive& field);
  std::string userId;
  List<std::string> clubIds;
};

struct ClubGetClubJoinRequestPendingRequest {
  void Fields(Archive& field);
  std::string clubId;
  int limit = 0;
};

using ClubRemoveAllClubJoinRequestPendingRequest = ClubLeaveRequest;

struct ClubRemoveClubJoinRequestPendingRequest {
  void Fields(Archive& field);
  std::string clubId;
  List<std::string> userIds;
};

struct ClubSearchRequest {
  void Fields(Archive& field);
  std::string key;
  std::string cursor;
};

struct ClubGetSuggestedRequest {
  void Fields(Archive& field) { field("skill", skill); }
  int skill = 0;
};

struct ClubShareRequest {
  void Fields(Archive& field);
  std::string friendId;
  /// JSON text.
  std::string customData;
};

using ClubShareAcceptRequest = ClubJoinRequest;

struct ClubGetSharesInfoRequest {
  void Fields(Archive& field) { field("userId", userId); }
  std::string userId;
};
using ClubRemoveAllUserJoinRequestPendingRequest = ClubGetSharesInfoRequest;

// The answers.

struct ClubsOperationResponse : OperationOutcome {
  void Fields(Archive& field);

  const ClubData& Club() const { return club; }
  /// The row of `errorCode`, or none.
  Optional<OperationError> Error() const;

  ClubData club;
};

struct ClubsGetClubByIdResponse {
  void Fields(Archive& field) { field("club", club); }
  Optional<ClubData> club;
};

/// A list of clubs, as a lookup by ids and the suggestions answer.
struct ClubsGetClubsByIdsResponse {
  void Fields(Archive& field) { field("clubs", clubs); }
  List<ClubData> clubs;
};
using ClubsGetSuggeestedResponse = ClubsGetClubsByIdsResponse;

struct ClubsGetUserJoinRequestPendingResponse {
  void Fields(Archive& field) { field("requests", requests); }
  List<UserJoinRequestData> requests;
};

struct ClubsGetClubJoinRequestPendingResponse {
  void Fields(Archive& field) { field("requests", requests); }
  List<ClubJoinRequestData> requests;
};

struct ClubsSearchResponse {
  void Fields(Archive& field) { field("result", result); }
  ClubSearchResult result;
};

struct ClubsShareInfoResponse {
  void Fields(Archive& field) { field("shares", shares); }
  List<ClubShareInfo> shares;
};

}  // namespace tresk::clubs
