/*
 * Builds the club record that the club screens work with, either from the full club data or from
 * the smaller team record a user carries. The full path also creates a user for each member and
 * gives each a membership made from one shared summary. Update later merges fresher data into a
 * held record, and the remaining methods derive values with a fallback for missing configuration
 * or text.
 */
#include "clubs/model/team_data.h"

#include <algorithm>

#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_division_config.h"
#include "clubs/service/club_records.h"
#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/net/session.h"

namespace tresk::clubs {
namespace {

std::string DivisionOf(int level) {
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  // Without the configuration, every level falls into the same division.
  return config ? config->DivisionIdOfLevel(level) : "division0";
}

}  // namespace

data::ClubSummary SummaryOf(const ClubData& club) {
  data::ClubSummary summary{.id = club.id,
                            .displayName = club.displayName,
                            .level = club.level,
                            .logo = club.logo,
                            .customData = club.customData};
  for (const auto& member : club.members) {
    summary.members.Add({.userId = member.userId, .role = member.role});
  }
  return summary;
}

TeamData::TeamData(const ClubData& club) {
  // A club without members is not taken over at all: even the id and the name keep their defaults.
  if (club.members.IsEmpty()) return;
  _id = club.id;
  name = club.displayName;
  description = club.description;
  division = DivisionOf(club.level);
  logo = club.GetLogo<data::EmblemData>();
  open = club.open;
  minLeagueRank = club.joinSkillMin;
  numMembers = club.members.Count();
  const auto custom = club.GetCustomData<data::TreskClubCustomData>();
  // Custom data may be absent; the club then has no scudetti and no expiration.
  scudetti = custom ? custom->scudetti : 0;
  championshipVanityExpiration = custom ? custom->championshipVanityExpiration : "";
  const auto summary = SummaryOf(club);
  const auto sessionUser = SessionUserId();
  const auto userManager = ServiceLocator::UserManager();
  for (const auto& member : club.members) {
    Ref<data::TreskUser> user;
    // The session's own player is represented by the user manager's object and not by a copy, so
    // the membership written below lands on that shared object. Other members, or this one if the
    // manager has no user, get a new object from the member's data.
    if (!sessionUser.empty() && member.userId == sessionUser && userManager) {
      user = userManager->CurrentUser();
    }
    if (!user) user = MakeRef<data::TreskUser>(member.userId, member.userdata);
    // The current user's own membership (`Team()`) stays the record the player holds.
    user->team = {};
    user->team.Init(summary, member.userId);
    members.Add(user);
  }
  motd = club.dailyMessage;
  deletedTeam = !club.searchable;
  // Present but empty, unlike in Empty(), which leaves it unset.
  leaderboard = List<TreskLeaderboardEntry>();
}

TeamData TeamData::Empty() {
  TeamData empty;
  empty.open = true;
  empty.division = TeamDivisionGenericConfig::FirstDivisionId();
  empty.motd.Reset();
  empty.leaderboard.Reset();
  return empty;
}

TeamData TeamData::FromTeamUserData(const data::TeamUserData& team) {
  TeamData data;
  data._id = team.id;
  data.name = team.name;
  data.logo = team.logo;
  // Nothing is read from the source for this: a record built here counts as open. Description,
  // members and message keep their defaults.
  data.open = true;
  data.division = team.Division();
  data.scudetti = team.scudetti;
  data.championshipVanityExpiration = team.championshipVanityExpiration;
  return data;
}

void TeamData::Fields(Archive& field) {
  field("_id", _id);
  field("name", name);
  field("description", description);
  field("division", division);
  field("logo", logo);
  field("open", open);
  field("minLeagueRank", minLeagueRank);
  field("numMembers", numMembers);
  field("scudetti", scudetti);
  field("members", members);
  field("motd", motd);
  field("leaderboard", leaderboard);
  field("deletedTeam", deletedTeam);
  field("championshipVanityExpiration", championshipVanityExpiration);
}

void TeamData::Update(const TeamData& newData) {
  // Data of another club is ignored. For the same club, the name, leaderboard and deletedTeam keep
  // their held values, as they are not copied below.
  if (newData._id != _id) return;
  description = newData.description;
  logo = newData.logo;
  minLeagueRank = newData.minLeagueRank;
  numMembers = newData.numMembers;
  division = newData.division;
  scudetti = newData.scudetti;
  championshipVanityExpiration = newData.championshipVanityExpiration;
  motd = newData.motd;
  open = newData.open;
  // An empty list is taken as members not delivered, so the known ones stay.
  if (!newData.members.IsEmpty()) members = newData.members;
}

// A held list wins over the number: 3 listed members with numMembers at 5 give 3, and an empty
// list gives 5.
int TeamData::MembersCount() const { return members.IsEmpty() ? numMembers : members.Count(); }

int TeamData::MinLeague() const {
  const auto config = data::RemoteConfig()->Sync<data::KorvexLeagueConfig>();
  // Without leagues to look in, the stored rank itself is the answer; otherwise it serves as the
  // index of the league.
  if (!config || config->leagues.IsEmpty()) return minLeagueRank;
  return data::LeagueConfigWrapper(config->leagues).GetByIndex(minLeagueRank, "", false);
}

DateTime TeamData::ChampionshipVanityExpirationDate() const {
  // Empty and unreadable text both end as the earliest date, which compares as long past.
  if (championshipVanityExpiration.empty()) return DateTime::MinValue();
  return DateTime::TryParse(championshipVanityExpiration, DateStyle::None, Culture::Current())
      .ValueOr(DateTime::MinValue());
}

// The count is taken from the member Teams, as the parameter has been moved from by then; this
// needs Teams to be declared before TotalCount. The total is never below the rows held: 30 teams
// with a count of 0 give 30, with a count of 200 they give 200.
TeamList::TeamList(List<TeamData> teams, int count)
    : Teams(std::move(teams)), TotalCount(std::max(count, Teams.Count())) {}

}  // namespace tresk::clubs
