#include "clubs/service/clubs_config.h"

namespace tresk::clubs {

void RolePermission::Fields(Archive& field) {
  field("type", type);
  field("rankDiff", rankDiff);
}

void Role::Fields(Archive& field) {
  field("id", id);
  field("name", name);
  field("maxNum", maxNum);
  field("rank", rank);
  field("permissions", permissions);
}

void ClubsConfig::Fields(Archive& field) {
  field("nameMin", nameMin);
  field("nameMax", nameMax);
  field("nameValidChars", nameValidChars);
  field("descriptionMin", descriptionMin);
  field("descriptionMax", descriptionMax);
  field("membersMax", membersMax);
  field("maxJoinRequestsForUser", maxJoinRequestsForUser);
  field("maxJoinRequestsForClub", maxJoinRequestsForClub);
  field("userdataMembersTags", userdataMembersTags);
  field("userdataJoinRequestTags", userdataJoinRequestTags);
  field("maxSuggested", maxSuggested);
  field("maxShareSent", maxShareSent);
  field("maxShareReceived", maxShareReceived);
  field("shareDuration", shareDuration);
  field("maxSearchResults", maxSearchResults);
  field("creationCost", creationCost);
  field("roles", roles);
}

}  // namespace tresk::clubs
