/*
 * Ties each war record's members to the names an Archive knows them by, and works out the values
 * that the record needs beyond those. A status response passes its Archive into TeamWarStatus,
 * whose nested records are handled by their own Fields. The two player boards are not among those
 * fields: they stay empty until CreateUsLeaderboard and CreateThemLeaderboard build them from the
 * loaded scores and participants, so these must run after the status is filled. The
 * configuration's title and description are looked up on each call, with a default text behind
 * them.
 */
#include "club_wars/team_war/team_war_records.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "clubs/service/club_records.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "platform/engine/services/localization.h"

namespace tresk::club_wars {

void CurrentWar::Fields(Archive& field) {
  field("valid", valid);
  field("active", active);
  field("boostTime", boostTime);
  field("boostMultiplier", boostMultiplier);
}

void PreviousWar::Fields(Archive& field) {
  field("instanceId", instanceId);
  field("scoreUs", scoreUs);
  field("scoreThem", scoreThem);
  field("result", result);
  field("notified", notified);
  field("redeemed", redeemed);
  field("valid", valid);
  field("excluded", excluded);
  field("playerScore", playerScore);
}

void TeamWarInfo::Fields(Archive& field) {
  field("clubId", clubId);
  field("name", name);
  field("logo", logo);
}

void TeamWarPlayerInfo::Fields(Archive& field) {
  field("lost_last", lost_last);
  field("points", points);
  field("last_match_id", last_match_id);
}

TeamWarStatus::TeamWarStatus() = default;
TeamWarStatus::TeamWarStatus(const TeamWarStatus&) = default;
TeamWarStatus::TeamWarStatus(TeamWarStatus&&) noexcept = default;
TeamWarStatus& TeamWarStatus::operator=(const TeamWarStatus&) = default;
TeamWarStatus& TeamWarStatus::operator=(TeamWarStatus&&) noexcept = default;
TeamWarStatus::~TeamWarStatus() = default;

// The quoted names are the data format, so a member can be renamed freely but its string cannot.
// usLeaderboard and themLeaderboard are left out on purpose of the list: they are derived from
// teamUsLeaderboard, teamThemLeaderboard and the participants.
void TeamWarStatus::Fields(Archive& field) {
  field("matchmaking", matchmaking);
  field("warStatus", warStatus);
  field("previousWar", previousWar);
  field("currentWar", currentWar);
  field("teamUs", teamUs);
  field("teamThem", teamThem);
  field("teamUsScore", teamUsScore);
  field("teamThemScore", teamThemScore);
  field("playerInfo", playerInfo);
  field("participantsUs", participantsUs);
  field("participantsThem", participantsThem);
  field("teamUsLeaderboard", teamUsLeaderboard);
  field("teamThemLeaderboard", teamThemLeaderboard);
  field("prize", prize);
  field("teamValid", teamValid);
  field("playerExcluded", playerExcluded);
  field("intermediatePrizes", intermediatePrizes);
  field("playerRedeemThresold", playerRedeemThresold);
}

// The status is kept as text and turned into the enum on each call, so no second copy can drift
// from warStatus.
events::EventStatus TeamWarStatus::WarStatus() const { return events::EventStatusNamed(warStatus); }

// The start belongs to the period and the end does not: for a boost from 18:00 to 19:00 UTC, 18:00
// gives true and 19:00 false. All three times are brought to UTC before they are compared, and an
// invalid range counts as no boost.
bool TeamWarStatus::IsBoosterTime(DateTime now) const {
  const auto& boost = currentWar.boostTime;
  if (!boost.IsValid()) return false;
  now = now.ToUniversalTime();
  return boost.Start().ToUniversalTime() <= now && now < boost.End().ToUniversalTime();
}

namespace {

List<Ref<data::TreskUser>> UsersOf(const List<clubs::ClubMember>& members) {
  List<Ref<data::TreskUser>> users;
  for (const auto& member : members) {
    users.Add(MakeRef<data::TreskUser>(member.userId, member.userdata));
  }
  return users;
}

}  // namespace

void TeamWarStatus::CreateUsLeaderboard(const List<clubs::ClubMember>& members) {
  // Replaces the whole board, so it has to be called again whenever the scores or participants are
  // loaded anew.
  usLeaderboard = CreateLeaderboard(teamUsLeaderboard, UsersOf(members), participantsUs);
}

void TeamWarStatus::CreateThemLeaderboard(const List<clubs::ClubMember>& members) {
  themLeaderboard = CreateLeaderboard(teamThemLeaderboard, UsersOf(members), participantsThem);
}

List<TeamWarLeaderboardEntry> TeamWarStatus::CreateLeaderboard(
    const List<clubs::TreskLeaderboardEntry>& serverLeaderboardEntries,
    const List<Ref<data::TreskUser>>& members, const List<std::string>& participants) {
  List<TeamWarLeaderboardEntry> rows;
  // The members decide the rows: each gives exactly one, and a server entry whose user is not
  // among them is dropped.
  for (const auto& user : members) {
    TeamWarLeaderboardEntry row(user);
    row.userId = user->UserId;
    // Taking part is decided by the participants list, not by having a server entry. A participant
    // without an entry gets score 0 and rank 0, while a member outside the list gets -1 for both
    // even if the server sent a score.
    if (participants.Contains(row.userId)) {
      row.excluded = false;
      const auto entry = serverLeaderboardEntries.Find(
          [&](const clubs::TreskLeaderboardEntry& e) { return e.userId == row.userId; });
      // An entry with an empty user id counts as no entry, so a member without an id cannot pick
      // up a score through it.
      const bool found = entry && !entry->userId.empty();
      row.score = found ? entry->score : 0;
      row.rank = found ? entry->rank : 0;
    } else {
      row.excluded = true;
      row.score = -1;
      row.rank = -1;
    }
    rows.Add(std::move(row));
  }
  // Highest score first; members tied on it stand in the server's rank order, so the ranks shown
  // read down the board, those without a rank after them.
  return rows.OrderBy([](const TeamWarLeaderboardEntry& row) {
    // The score is negated because OrderBy sorts upwards. Rows of (score, rank) (50, 0), (-1, -1),
    // (50, 2) and (80, 1) get the keys (-50, max), (1, max), (-50, 2) and (-80, 1), and so come
    // out as 80, 50 with rank 2, 50 without rank, then the excluded member.
    return std::tuple(-row.score, row.rank > 0 ? row.rank : std::numeric_limits<int>::max());
  });
}

void MatchmakingText::Fields(Archive& field) {
  field("leanKey", leanKey);
  field("duration", duration);
}

void TeamWarConfig::Fields(Archive& field) {
  field("minTeamSize", minTeamSize);
  field("boosterMultiplier", boosterMultiplier);
  field("pointsForMatch", pointsForMatch);
  field("animatedText", animatedText);
  field("tableId", tableId);
  field("teamWarTitleKey", teamWarTitleKey);
  field("teamWarDescriptionKey", teamWarDescriptionKey);
  field("tutorialEnabled", tutorialEnabled);
  field("intermediatePrizeReset", intermediatePrizeReset);
  field("intermediatePrizeIAP", intermediatePrizeIAP);
  // In seconds, as AboutToEndTimespan reads it.
  field("aboutToEndTime", aboutToEndTime);
}

namespace {

std::string TranslationOr(const std::string& key, std::string_view fallbackKey) {
  // The key comes from the configuration and may have no translation; only then is the fixed
  // fallback key used.
  if (const auto text = Localization::Find(key)) return *text;
  return Localization::Text(fallbackKey);
}

}  // namespace

std::string TeamWarConfig::TeamWarTitle() const {
  return TranslationOr(teamWarTitleKey, "TeamWar_Default_Title");
}

std::string TeamWarConfig::TeamWarDescription() const {
  return TranslationOr(teamWarDescriptionKey, "TeamWar_Default_Description");
}

Ref<TeamWarConfig> CurrentTeamWarConfig() {
  // Without a remote configuration the result is null, so callers have to test it before use.
  const auto config = data::RemoteConfig();
  return config ? config->Sync<TeamWarConfig>() : nullptr;
}

void TeamWar_GetStatusResponse::Fields(Archive& field) { field("status", status); }
void TeamWar_GetHistoryStats::Fields(Archive& field) { field("clubId", clubId); }
void TeamWar_SearchWarResponse::Fields(Archive& field) { field("result", result); }
void TeamWar_GetHistoryById::Fields(Archive& field) { field("clubId", clubId); }

void TeamWarHistoryEntry::Fields(Archive& field) {
  field("scoreUs", scoreUs);
  field("scoreThem", scoreThem);
  field("result", result);
  field("active", active);
  field("teamUs", teamUs);
  field("teamThem", teamThem);
}

void TeamWar_GetHistoryResponse::Fields(Archive& field) { field("history", history); }

}  // namespace tresk::club_wars
