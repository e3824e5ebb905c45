#pragma once

#include <string>
#include <string_view>

#include "platform/base/archive.h"

namespace tresk::rules {

struct ClubPermission {
  void Fields(Archive& field);

  /// The name of a permission, such as "kick".
  std::string type;
  /// How many ranks above the member acted on the actor must be; 0 or less asks none.
  int rankDiff = 0;
};

/// A grade of a club. The smaller the rank, the higher the role; the owner's is the smallest.
struct ClubRole {
  void Fields(Archive& field);
  bool Has(std::string_view permission) const;

  std::string id;
  std::string name;
  /// 0 for no limit.
  int maxNum = 0;
  int rank = 0;
  List<ClubPermission> permissions;
};

/// So much of one currency, such as 100 of "tokens".
struct ClubCost {
  void Fields(Archive& field);

  std::string id;
  int64_t amount = 0;
  /// A JSON object, or empty.
  std::string properties;
};

/// The rules of clubs, "clubs" of the configuration: the server keeps to them, and the game shows
/// them and asks them before a call.
struct ClubRules {
  void Fields(Archive& field);
  void Validate() const;

  /// The role of that id, or none.
  const ClubRole* Role(std::string_view id) const;
  /// The owner's: the smallest rank.
  const ClubRole& OwnerRole() const;
  /// The one a newcomer takes: the largest rank.
  const ClubRole& NewcomerRole() const;
  /// The role one rank above or below, or none at either end.
  const ClubRole* Next(const ClubRole& role, int step) const;
  /// Whether an actor of one role may use a permission on a member of another; no target
  /// asks for the permission alone.
  static bool Allows(const ClubRole& actor, std::string_view permission,
                     const ClubRole* target = nullptr);
  /// Whether a club name keeps to the length and the characters allowed.
  bool ValidName(std::string_view name) const;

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
  List<ClubCost> creationCost;
  List<ClubRole> roles;
};

}  // namespace tresk::rules
