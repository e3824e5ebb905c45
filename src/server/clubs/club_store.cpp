/*
 * Reads and writes clubs and their members, and keeps copies of a club's facts in each member's
 * user data. Membership changes go through SetMember and RemoveMember, which update the table, the
 * player's data and the list of players whose quick notifications are sent again before the call
 * commits. Save changes only the club's row, so RefreshMembersData must follow when a copied fact
 * such as the emblem or level changes. ClubJson builds the client's record from the row, the
 * member list and the rules.
 */
#include "server/clubs/club_store.h"

#include "platform/base/text.h"
#include "server/chat/chat.h"
#include "server/core/call.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

// The dot belongs to the prefix, so cutting it off a tag leaves the bare key.
constexpr std::string_view kUserPrefix = "user.";
constexpr std::string_view kCurrencyPrefix = "currency.";

// Reads by position, so the order here must match the column list of the query in Find.
StoredClub ClubOfRow(const Row& row) {
  return {.id = row[0].Text(),
          .name = row[1].Text(),
          .description = row[2].Text(),
          .dailyMessage = row[3].Text(),
          .level = static_cast<int>(row[4].Int()),
          .searchable = row[5].Int() != 0,
          .joinSkillMin = static_cast<int>(row[6].Int()),
          .open = row[7].Int() != 0,
          .logo = row[8].Text(),
          .customData = row[9].Text(),
          .creatorId = row[10].Text(),
          .createTime = row[11].Int(),
          .updateTime = row[12].Int()};
}

/// What a member's record says of the club: the game reads its name, emblem and division, and from
/// the club's own data its titles and the championship's medal.
void WriteClubData(Player& player, const StoredClub& club) {
  player.SetData("club.name", club.name);
  player.SetData("club.logo", club.logo);
  player.SetData("club.level", ToText(club.level));
  // Custom data that does not parse, or is not an object, counts as empty: the member then gets 0
  // titles and no medal date, and the call goes on.
  Json custom = Json::TryParse(club.customData).ValueOr(Json::Object());
  if (!custom.IsObject()) custom = Json::Object();
  player.SetData("club.scudetti", ToText(custom["scudetti"].IntOr(0)));
  player.SetData("club.championshipVanityExpiration",
                 custom["championshipVanityExpiration"].StringOr(""));
}

/// The players whose membership or grade this call changes.
struct ChangedMemberships {
  List<std::string> users;
};

/// What the quick notifications tell of a club (its wars, its chat, the requests to answer) follows
/// the player's membership and grade: one whose changes here hears them all again once the call
/// has made its changes, so that a club just left calls nobody to its wars.
void MembershipChanges(Call& call, std::string_view userId) {
  // The list lives as long as the call and holds each player once, however many changes the call
  // makes to them.
  auto& users = call.Local<ChangedMemberships>().users;
  if (!users.Contains(std::string(userId))) users.Add(std::string(userId));
  call.BeforeCommit("clubMemberships", [](Call& call) {
    // The list is read when this runs, not when it is registered, so players added later in the
    // call are included. Those who are not online are skipped.
    for (const auto& user : call.Local<ChangedMemberships>().users) {
      if (!call.Online().OfUser(user).IsEmpty()) PushQuickNotifications(call, user);
    }
  });
}

}  // namespace

ClubStore::ClubStore(Call& call) : call_(call), rules_(call.Config<ClubRules>()) {}

Optional<StoredClub> ClubStore::Find(std::string_view clubId) {
  const auto row = call_.Db().QueryRow(
      "SELECT id, name, description, daily_message, level, searchable, join_skill_min, open, "
      "logo, custom_data, creator_id, create_time, update_time FROM clubs WHERE id = ?",
      clubId);
  return row ? Optional<StoredClub>(ClubOfRow(*row)) : Optional<StoredClub>();
}

// Stores both times as the caller set them, and the lower-case name that NameTaken searches by.
void ClubStore::Insert(const StoredClub& club) {
  call_.Db().Execute(
      "INSERT INTO clubs(id, name, name_key, description, daily_message, level, searchable, "
      "join_skill_min, open, logo, custom_data, creator_id, create_time, update_time) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      club.id, club.name, ToLower(club.name), club.description, club.dailyMessage, club.level,
      club.searchable ? 1 : 0, club.joinSkillMin, club.open ? 1 : 0, club.logo, club.customData,
      club.creatorId, club.createTime, club.updateTime);
}

// The name, creator and creation time are not written. The row's update time is the call's own,
// while the struct passed in keeps its old one.
void ClubStore::Save(const StoredClub& club) {
  call_.Db().Execute(
      "UPDATE clubs SET description = ?, daily_message = ?, level = ?, searchable = ?, "
      "join_skill_min = ?, open = ?, logo = ?, custom_data = ?, update_time = ? WHERE id = ?",
      club.description, club.dailyMessage, club.level, club.searchable ? 1 : 0, club.joinSkillMin,
      club.open ? 1 : 0, club.logo, club.customData, call_.Now().ToUnixSeconds(), club.id);
}

List<StoredMember> ClubStore::Members(std::string_view clubId) {
  List<StoredMember> members;
  for (const Row& row : call_.Db().Query(
           "SELECT user_id, role FROM club_members WHERE club_id = ? ORDER BY joined_at, user_id",
           clubId)) {
    members.Add({.userId = row[0].Text(), .role = row[1].Text()});
  }
  // Sorting by rank alone gives the promised order only if OrderBy keeps ties as the query
  // returned them. Members of ranks 2, 0 and 2, in order of joining, come out as second, first,
  // third. A role that the rules no longer hold goes last.
  const auto rank = [&](const StoredMember& member) {
    const auto* role = rules_.Role(member.role);
    return role ? role->rank : INT32_MAX;
  };
  return members.OrderBy(rank);
}

std::string ClubStore::ClubOf(std::string_view userId) {
  return call_.Db().QueryValue("SELECT club_id FROM club_members WHERE user_id = ?", userId).Text();
}

Optional<StoredMember> ClubStore::Member(std::string_view clubId, std::string_view userId) {
  const auto row = call_.Db().QueryRow(
      "SELECT user_id, role FROM club_members WHERE club_id = ? AND user_id = ?", clubId, userId);
  if (!row) return {};
  return StoredMember{.userId = (*row)[0].Text(), .role = (*row)[1].Text()};
}

// Null in two cases: the player is not a member of this club, or the rules have no role of the
// stored id.
const ClubRole* ClubStore::RoleOf(std::string_view clubId, std::string_view userId) {
  const auto member = Member(clubId, userId);
  return member ? rules_.Role(member->role) : nullptr;
}

int ClubStore::CountWithRole(std::string_view clubId, std::string_view roleId) {
  return static_cast<int>(
      call_.Db()
          .QueryValue("SELECT COUNT(*) FROM club_members WHERE club_id = ? AND role = ?", clubId,
                      roleId)
          .Int());
}

void ClubStore::SetMember(const StoredClub& club, std::string_view userId,
                          std::string_view roleId) {
  // A player has one row whatever the club, and a conflict changes only its role, keeping the club
  // and the time of joining. Someone in another club must therefore be removed from it first, or
  // the row would name the old club and the user data the new one.
  call_.Db().Execute(
      "INSERT INTO club_members(user_id, club_id, role, joined_at) VALUES(?, ?, ?, ?) "
      "ON CONFLICT(user_id) DO UPDATE SET role = excluded.role",
      userId, club.id, roleId, call_.Now().Ticks());
  MembershipChanges(call_, userId);
  Player player(call_, userId);
  player.SetData("club.id", club.id);
  player.SetData("club.role", roleId);
  WriteClubData(player, club);
}

void ClubStore::RemoveMember(std::string_view clubId, std::string_view userId) {
  call_.Db().Execute("DELETE FROM club_members WHERE club_id = ? AND user_id = ?", clubId, userId);
  // The club's id is also the id of its chat group.
  LeaveGroup(call_, std::string(clubId), std::string(userId));
  MembershipChanges(call_, userId);
  Player player(call_, userId);
  // Runs even if no row was deleted, so the club passed must be the player's own. These keys
  // mirror those of SetMember and WriteClubData: one added there must be cleared here too, or it
  // outlives the membership.
  player.SetData("club.id", "");
  player.SetData("club.role", "");
  player.SetData("club.name", "");
  player.SetData("club.logo", "");
  player.SetData("club.level", "0");
  player.SetData("club.scudetti", "0");
  player.SetData("club.championshipVanityExpiration", "");
}

void ClubStore::RefreshMembersData(const StoredClub& club) {
  for (const auto& member : Members(club.id)) {
    Player player(call_, member.userId);
    WriteClubData(player, club);
  }
}

void ClubStore::NotifyMembersOfChange(const StoredClub& club) {
  constexpr int kUpdateData = 159;
  const Json nobody = Json::Object({{"role", ""}, {"userId", ""}, {"userdata", ""}});
  // Built once and sent to all, so it leaves out the members' user data.
  const Json content = Json::Object({{"club", ClubJson(club, false)},
                                     {"from", nobody},
                                     {"to", nobody},
                                     {"clubId", club.id},
                                     {"clubName", club.name}});
  for (const auto& member : Members(club.id)) {
    Notify(call_, member.userId, {.code = kUpdateData, .content = content});
  }
}

// Case does not matter: "Lions" and "LIONS" share the key "lions". Only searchable clubs hold
// their names, and `exceptId` lets a club be checked without meeting itself.
bool ClubStore::NameTaken(std::string_view name, std::string_view exceptId) {
  return call_.Db()
      .QueryRow("SELECT 1 FROM clubs WHERE name_key = ? AND searchable = 1 AND id != ?",
                ToLower(name), exceptId)
      .HasValue();
}

bool ClubStore::Banned(std::string_view clubId, std::string_view userId) {
  return call_.Db()
      .QueryRow("SELECT 1 FROM club_bans WHERE club_id = ? AND user_id = ?", clubId, userId)
      .HasValue();
}

Json ClubStore::UserdataOf(std::string_view userId, const List<std::string>& tags) {
  const auto account =
      call_.Db().QueryRow("SELECT display_name, avatar_url FROM accounts WHERE id = ?", userId);
  auto data = Json::Object();
  if (!account) return data;
  const Player player(call_, userId);
  for (const auto& tag : tags) {
    // The two account fields must be tested before the general prefix, which would otherwise look
    // them up in the player's data. A tag such as "currency.gold" gives the balance of "gold", and
    // one with neither prefix is left out.
    if (tag == "user.displayName") {
      data.Set(tag, (*account)[0].Text());
    } else if (tag == "user.avatarUrl") {
      data.Set(tag, (*account)[1].Text());
    } else if (tag.starts_with(kUserPrefix)) {
      data.Set(tag, player.Data(std::string_view(tag).substr(kUserPrefix.size())));
    } else if (tag.starts_with(kCurrencyPrefix)) {
      data.Set(tag, player.Balance(std::string_view(tag).substr(kCurrencyPrefix.size())));
    }
  }
  return data;
}

Json ClubStore::ClubJson(const StoredClub& club, bool userDetails) {
  auto members = Json::Array();
  const auto stored = Members(club.id);
  for (const auto& member : stored) {
    members.Add(Json::Object(
        {{"role", member.role},
         {"userId", member.userId},
         {"userdata",
          userDetails ? UserdataOf(member.userId, rules_.userdataMembersTags).ToString() : ""}}));
  }
  return Json::Object({{"id", club.id},
                       {"displayName", club.name},
                       {"displayDescription", club.description},
                       {"dailyMessage", club.dailyMessage},
                       {"level", club.level},
                       {"searchable", club.searchable},
                       {"joinSkillMin", club.joinSkillMin},
                       {"lastSeen", DateTime::FromUnixSeconds(club.updateTime).ToString("O")},
                       {"members", members},
                       {"creatorId", club.creatorId},
                       {"name", club.name},
                       {"description", club.description},
                       {"avatarUrl", ""},
                       {"langTag", ""},
                       {"open", club.open},
                       {"edgeCount", stored.Count()},
                       {"maxCount", rules_.membersMax},
                       {"updateTime", club.updateTime},
                       {"logo", club.logo},
                       {"customData", club.customData},
                       {"createTime", club.createTime}});
}

// An unknown club gives an empty object, not an error.
Json ClubStore::ClubJson(std::string_view clubId, bool userDetails) {
  const auto club = Find(clubId);
  return club ? ClubJson(*club, userDetails) : Json::Object();
}

}  // namespace tresk::server
