/*
 * Gives the club code its shared constants and a read-only view of the configured club rules. The
 * constants cover user data keys, notification codes, and the names of chat messages and
 * permissions. ClubsConfig fills one rules record through Fields and answers from it afterwards,
 * mostly by returning its values or references into it.
 */
#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "data/config/config_object.h"
#include "rules/config/club_rules.h"

namespace tresk::clubs {

namespace ClubsConstants {

// The dot is part of the key: ClubMember::Userdata reads one flat level, so a key must be matched
// whole.
inline constexpr char USERDATA_KEY_CLUB_ROLE[] = "club.role";
inline constexpr char USERDATA_KEY_CLUB_ID[] = "club.id";
inline constexpr char USERDATA_KEY_CLUB_LOGO[] = "club.logo";
inline constexpr char USERDATA_KEY_CLUB_LEVEL[] = "club.level";
inline constexpr char USERDATA_KEY_CLUB_NAME[] = "club.name";
inline constexpr char CLUB_SYSTEM_MESSAGE[] = "ClubSystemMessage";

namespace NotificationCodes {
// ClubsService::ReceivedNotification picks its event by these codes. A new code needs a case
// there, or it raises nothing.
inline constexpr int SHARE = 150;
inline constexpr int ACCEPTED = 151;
inline constexpr int BAN = 152;
inline constexpr int KICK = 153;
inline constexpr int JOIN_REQUEST = 154;
inline constexpr int PROMOTE = 155;
inline constexpr int DEMOTE = 156;
inline constexpr int CHANGE_ROLE = 157;
inline constexpr int CHANGE_OWNER = 158;
inline constexpr int UPDATE_DATA = 159;
inline constexpr int JOIN = 160;
inline constexpr int LEAVE = 161;
}  // namespace NotificationCodes

enum class SystemMessageChatType {
  CLUB_CREATE,
  CLUB_UPDATE,
  CLUB_OWNER,
  CLUB_JOIN_REQUEST,
  CLUB_JOIN_ACCEPT,
  CLUB_JOIN_REFUSE,
  CLUB_PROMOTION,
  CLUB_DEMOTION,
  CLUB_LEAVE,
  CLUB_BAN,
  CLUB_KICK,
  CLUB_MOTD,
  CLUB_JOIN_REQUEST_DELETED,
};
// Repeats the enumerators above by hand; a value added to one list must be added to the other.
TRESK_ENUM_NAMES(SystemMessageChatType, CLUB_CREATE, CLUB_UPDATE, CLUB_OWNER, CLUB_JOIN_REQUEST,
                 CLUB_JOIN_ACCEPT, CLUB_JOIN_REFUSE, CLUB_PROMOTION, CLUB_DEMOTION, CLUB_LEAVE,
                 CLUB_BAN, CLUB_KICK, CLUB_MOTD, CLUB_JOIN_REQUEST_DELETED);

// ClubsService compares permissions as text with the type in the configured role, so spelling and
// case matter when one of these is passed by name.
enum class PermissionType {
  changeOwner,
  changeRole,
  promote,
  demote,
  ban,
  unban,
  kick,
  joinRequest,
  updateData,
};
TRESK_ENUM_NAMES(PermissionType, changeOwner, changeRole, promote, demote, ban, unban, kick,
                 joinRequest, updateData);

}  // namespace ClubsConstants

using RolePermission = rules::ClubPermission;
using Role = rules::ClubRole;

/// The rules of clubs, "clubs" of the configuration, as the server reads them too. A key the file
/// lacks is 0 or empty.
class ClubsConfig : public data::ConfigObject {
 public:
  // The section of the configuration that this type is bound to.
  static constexpr data::ConfigTypeAttribute kConfigType{"clubs"};
  void Fields(Archive& field) override;

  int NameMin() const { return rules_.nameMin; }
  int NameMax() const { return rules_.nameMax; }
  // Like the lists below, returned by reference into this object: keep the config alive while
  // using it.
  const std::string& NameValidChars() const { return rules_.nameValidChars; }
  int DescriptionMin() const { return rules_.descriptionMin; }
  int DescriptionMax() const { return rules_.descriptionMax; }
  int MembersMax() const { return rules_.membersMax; }
  int MaxJoinRequestsForUser() const { return rules_.maxJoinRequestsForUser; }
  int MaxJoinRequestsForClub() const { return rules_.maxJoinRequestsForClub; }
  const List<std::string>& UserdataMembersTags() const { return rules_.userdataMembersTags; }
  const List<std::string>& UserdataJoinRequestTags() const {
    return rules_.userdataJoinRequestTags;
  }
  int MaxSuggested() const { return rules_.maxSuggested; }
  int MaxShareSent() const { return rules_.maxShareSent; }
  int MaxShareReceived() const { return rules_.maxShareReceived; }
  // Kept as the configured text; nothing here parses it into a time span.
  const std::string& ShareDuration() const { return rules_.shareDuration; }
  int MaxSearchResults() const { return rules_.maxSearchResults; }
  // Builds a new list at each call, unlike the accessors that return references.
  List<backend::PaymentAmount> CreationCost() const;
  // ClubsService searches these by id to find a member's rank and permissions.
  const List<Role>& Roles() const { return rules_.roles; }

 private:
  rules::ClubRules rules_;
};

}  // namespace tresk::clubs
