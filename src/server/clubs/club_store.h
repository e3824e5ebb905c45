#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "rules/config/club_rules.h"

namespace tresk::server {

/// The accounts that keep a fresh server's open clubs, whom nobody plays as.
inline constexpr std::string_view kClubHostPrefix = "tresk-club-host-";

class Call;

using rules::ClubCost;
using rules::ClubRole;
using rules::ClubRules;

/// A club's row, as the calls use it.
struct StoredClub {
  std::string id;
  std::string name;
  std::string description;
  std::string dailyMessage;
  int level = 0;
  bool searchable = true;
  int joinSkillMin = 0;
  bool open = true;
  std::string logo;
  std::string customData;
  std::string creatorId;
  int64_t createTime = 0;
  int64_t updateTime = 0;
};

struct StoredMember {
  std::string userId;
  std::string role;
};

/// The clubs' tables, read and written inside one call.
class ClubStore {
 public:
  explicit ClubStore(Call& call);

  const ClubRules& Rules() const { return rules_; }

  Optional<StoredClub> Find(std::string_view clubId);
  void Insert(const StoredClub& club);
  void Save(const StoredClub& club);
  /// By rank, then by the time they joined.
  List<StoredMember> Members(std::string_view clubId);
  /// The player's club id, or empty.
  std::string ClubOf(std::string_view userId);
  Optional<StoredMember> Member(std::string_view clubId, std::string_view userId);
  const ClubRole* RoleOf(std::string_view clubId, std::string_view userId);
  int CountWithRole(std::string_view clubId, std::string_view roleId);
  /// Adds or changes a membership, and keeps the player's user data in step.
  void SetMember(const StoredClub& club, std::string_view userId, std::string_view roleId);
  void RemoveMember(std::string_view clubId, std::string_view userId);
  /// Gives the user data of every member the club's present name, emblem and level.
  void RefreshMembersData(const StoredClub& club);
  /// Tells every member's game that the club's record has changed without anyone's doing, as when
  /// a division round moves it: the notification of a club's update, carrying the new record.
  void NotifyMembersOfChange(const StoredClub& club);
  bool NameTaken(std::string_view name, std::string_view exceptId = {});

  bool Banned(std::string_view clubId, std::string_view userId);

  /// The record the client reads as `ClubData`; members carry their user data if asked.
  Json ClubJson(const StoredClub& club, bool userDetails);
  Json ClubJson(std::string_view clubId, bool userDetails);
  /// The flat public user data under the tags of the configuration.
  Json UserdataOf(std::string_view userId, const List<std::string>& tags);

 private:
  Call& call_;
  const ClubRules& rules_;
};

}  // namespace tresk::server
