/*
 * Ties the club records to their wire keys and turns the raw texts inside them into usable values.
 * A record's Fields method names each travelling member once to the archive, and records nest by
 * handing a whole member over. Dates, user data, logos and custom data stay in the record as
 * received and are read again at each accessor call, so nothing derived is stored. Text that
 * cannot be read is not an error here: dates fall back to the minimum date and user data to an
 * empty map.
 */
#include "clubs/service/club_records.h"

#include "clubs/service/clubs_error.h"
#include "platform/base/format.h"
#include "platform/base/json.h"

namespace tresk::clubs {
namespace {

// Reads under the current culture, so the order of day and month in an ambiguous text follows that
// culture. The minimum date is the mark for empty or unreadable text.
DateTime ParseDate(const std::string& text) {
  const auto parsed = DateTime::TryParse(text, DateStyle::None, Culture::Current());
  return parsed ? *parsed : DateTime::MinValue();
}

}  // namespace

// Tries the strictest form first, so that a text in a known format is not left to the looser
// general parse.
DateTime ParseClubDate(const std::string& text) {
  // A text with an offset is moved to UTC: 10:00 at +02:00 becomes 08:00.
  if (const auto exact = DateTime::TryParseExact(text, "O", DateStyle::AdjustToUniversal)) {
    return *exact;
  }
  if (const auto day = DateTime::TryParseExact(text, "yyyy-MM-dd")) return *day;
  if (const auto any = DateTime::TryParse(text, DateStyle::AdjustToUniversal)) return *any;
  return DateTime::MinValue();
}

void ClubMember::Fields(Archive& field) {
  field("role", role);
  field("userId", userId);
  // Travels as one string of JSON, not as a nested object; Userdata() takes it apart.
  field("userdata", userdata);
}

OrderedMap<std::string, std::string> ClubMember::Userdata() const {
  OrderedMap<std::string, std::string> values;
  const auto json = userdata.empty() ? Optional<Json>() : Json::TryParse(userdata);
  // An array or a bare number is valid JSON too, but has no keys to read.
  if (!json || !json->IsObject()) return values;
  for (const auto& [key, value] : json->Members()) {
    // Strings lose their quotes and other values keep their JSON form: a level of 7 becomes "7". A
    // null is left out, so the key is absent rather than empty.
    if (!value.IsNull()) values.Set(key, value.IsString() ? value.AsString() : value.ToString());
  }
  return values;
}

void ClubData::Fields(Archive& field) {
  field("id", id);
  field("displayName", displayName);
  field("displayDescription", displayDescription);
  field("dailyMessage", dailyMessage);
  field("level", level);
  field("searchable", searchable);
  field("joinSkillMin", joinSkillMin);
  field("lastSeen", lastSeen);
  field("members", members);
  field("creatorId", creatorId);
  field("name", name);
  field("description", description);
  field("avatarUrl", avatarUrl);
  field("langTag", langTag);
  field("open", open);
  field("edgeCount", edgeCount);
  field("maxCount", maxCount);
  field("updateTime", updateTime);
  field("logo", logo);
  field("customData", customData);
  field("createTime", createTime);
}

DateTime ClubData::LastSeen() const { return ParseDate(lastSeen); }

// An unset createTime of 0 gives 1 January 1970, not the minimum date that LastSeen gives for a
// missing text.
DateTime ClubData::CreateTime() const { return DateTime::FromUnixSeconds(createTime); }

// The pointer leads into this record's own list: it must not outlive the record or a change to
// members. Null means that the user is not in the club.
const ClubMember* ClubData::FindMember(const std::string& userId) const {
  for (const auto& member : members) {
    if (member.userId == userId) return &member;
  }
  return nullptr;
}

void ClubCreationData::Fields(Archive& field) {
  field("name", name);
  field("description", description);
  field("open", open);
  field("joinSkillMin", joinSkillMin);
  field("logo", logo);
  field("customData", customData);
}

// All six values travel as text, the flag and the number included, so that each can also hold
// kUnchanged. ClubCreationData sends the same keys with their real types.
void ClubUpdateData::Fields(Archive& field) {
  field("description", description_);
  field("open", open_);
  field("dailyMessage", dailyMessage_);
  field("joinSkillMin", joinSkillMin_);
  field("logo", logo_);
  field("customData", customData_);
}

// Zero becomes "0", a real change of the minimum, and not the unchanged mark.
void ClubUpdateData::SetJoinSkillMin(int skill) { joinSkillMin_ = ToText(skill); }

void ClubShareInfo::Fields(Archive& field) {
  field("senderId", senderId);
  field("invitedId", invitedId);
  field("clubId", clubId);
  field("clubName", clubName);
  field("clubLevel", clubLevel);
  field("clubLogo", clubLogo);
  field("startDate", startDate);
  field("endDate", endDate);
  field("senderData", senderData);
  field("customData", customData);
}

DateTime ClubShareInfo::GetStartDate() const { return ParseDate(startDate); }

DateTime ClubShareInfo::GetEndDate() const { return ParseDate(endDate); }

void ClubSearchResult::Fields(Archive& field) {
  field("clubs", clubs);
  field("cursor", cursor);
}

void ClubJoinRequestData::Fields(Archive& field) {
  field("userId", userId);
  // The key has a capital D here, unlike the "userdata" of ClubMember.
  field("userData", userData);
}

void UserJoinRequestData::Fields(Archive& field) {
  field("clubId", clubId);
  field("clubData", clubData);
}

void ClubNotificationMessage::Fields(Archive& field) {
  field("club", club);
  field("from", from);
  field("to", to);
  field("clubId", clubId);
  field("clubName", clubName);
}

Optional<ClubData> ClubNotificationMessage::ClubData() const {
  // A club object without an id counts as no club.
  if (!club || club->id.empty()) return {};
  return club;
}

void ClubChatMessageSystemContent::Fields(Archive& field) {
  field("systemMessageType", systemMessageType);
  field("toUserId", toUserId);
  field("toUsername", toUsername);
  field("toRoleId", toRoleId);
}

void ClubUpdateRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("data", data);
}

void ClubChangeOwnerRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("newOwnerId", newOwnerId);
}

// Also the body of "Club_ShareAccepted", through the alias ClubShareAcceptRequest.
void ClubJoinRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("skill", skill);
}

void ClubJoinResponseRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("userId", userId);
  field("accepted", accepted);
}

// One body for kick, ban, unban, promote and demote: a changed key changes all five calls.
void ClubMemberRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("userId", userId);
}

void ClubChangeRoleRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("userId", userId);
  field("newRoleId", newRoleId);
}

void ClubGetClubByIdRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("userDetails", userDetails);
}

void ClubGetUserJoinRequestPendingRequest::Fields(Archive& field) {
  field("userId", userId);
  field("limit", limit);
}

void ClubRemoveUserJoinRequestPendingRequest::Fields(Archive& field) {
  field("userId", userId);
  field("clubIds", clubIds);
}

void ClubGetClubJoinRequestPendingRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("limit", limit);
}

void ClubRemoveClubJoinRequestPendingRequest::Fields(Archive& field) {
  field("clubId", clubId);
  field("userIds", userIds);
}

void ClubSearchRequest::Fields(Archive& field) {
  field("key", key);
  field("cursor", cursor);
}

void ClubShareRequest::Fields(Archive& field) {
  field("friendId", friendId);
  field("customData", customData);
}

void ClubsOperationResponse::Fields(Archive& field) {
  // This method hides the base's Fields, so the base must be called by name. Without it
  // operationCompleted would stay false and each answer would look refused.
  OperationOutcome::Fields(field);
  field("club", club);
}

Optional<OperationError> ClubsOperationResponse::Error() const {
  return ClubsError::GetError(errorCode);
}

}  // namespace tresk::clubs
