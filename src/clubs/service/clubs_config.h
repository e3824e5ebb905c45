#pragma once

#include <string>

#include "backend/records/amounts.h"
#include "data/config/config_object.h"

namespace tresk::clubs {

namespace ClubsConstants {

inline constexpr char USERDATA_KEY_CLUB_ROLE[] = "club.role";
inline constexpr char USERDATA_KEY_CLUB_ID[] = "club.id";
inline constexpr char USERDATA_KEY_CLUB_LOGO[] = "club.logo";
inline constexpr char USERDATA_KEY_CLUB_LEVEL[] = "club.level";
inline constexpr char USERDATA_KEY_CLUB_NAME[] = "club.name";
inline constexpr char CLUB_SYSTEM_MESSAGE[] = "ClubSystemMessage";

namespace NotificationCodes {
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
TRESK_ENUM_NAMES(SystemMessageChatType, CLUB_CREATE, CLUB_UPDATE, CLUB_OWNER, CLUB_JOIN_REQUEST,
                 CLUB_JOIN_ACCEPT, CLUB_JOIN_REFUSE, CLUB_PROMOTION, CLUB_DEMOTION, CLUB_LEAVE,
                 CLUB_BAN, CLUB_KICK, CLUB_MOTD, CLUB_JOIN_REQUEST_DELETED);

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

struct RolePermission {
  void Fields(Archive& field);

  /// The name of a `PermissionType`.
  std::string type;
  /// How many ranks above the member acted on the actor must be; 0 or less asks none.
  int rankDiff = 0;
};

/// A grade of a club. The smaller the rank, the higher the role; the owner's is the smallest.
struct Role {
  void Fields(Archive& field);

  std::string id;
  std::string name;
  int maxNum = 0;
  int rank = 0;
  List<RolePermission> permissions;
};

/// The rules of clubs, "clubs" of the configuration. A key the file lacks is 0 or empty.
class ClubsConfig : public data::ConfigObject {
 public:
  static constexpr data::ConfigTypeAttribute kConfigType{"clubs"};
  void Fields(Archive& field) override;

  int NameMin() const { return nameMin; }
  int NameMax() const { return nameMax; }
  const std::string& NameValidChars() const { return nameValidChars; }
  int DescriptionMin() const { return descriptionMin; }
  int DescriptionMax() const { return descriptionMax; }
  int MembersMax() const { return membersMax; }
  int MaxJoinRequestsForUser() const { return maxJoinRequestsForUser; }
  int MaxJoinRequestsForClub() const { return maxJoinRequestsForClub; }
  const List<std::string>& UserdataMembersTags() const { return userdataMembersTags; }
  const List<std::string>& UserdataJoinRequestTags() const { return userdataJoinRequestTags; }
  int MaxSuggested() const { return maxSuggested; }
  int MaxShareSent() const { return maxShareSent; }
  int MaxShareReceived() const { return maxShareReceived; }
  const std::string& ShareDuration() const { return shareDuration; }
  int MaxSearchResults() const { return maxSearchResults; }
  const List<backend::PaymentAmount>& CreationCost() const { return creationCost; }
  const List<Role>& Roles() const { return roles; }

 private:
  int nameMin = 0;
  int nameMax = 0;
  std::string nameValidChars;
  int descriptionMin = 0;
  int descriptionMax = 0;
  int membersMax = 0;
  int maxJoinRequestsForUser = 0;
  int maxJoinRequestsForClub = 0;
  List<std::string> userdataMembersTags;
  List<std::string> userdataJoinRequestTags;
  int maxSuggested = 0;
  int maxShareSent = 0;
  int maxShareReceived = 0;
  std::string shareDuration;
  int maxSearchResults = 0;
  List<backend::PaymentAmount> creationCost;
  List<Role> roles;
};

}  // namespace tresk::clubs
