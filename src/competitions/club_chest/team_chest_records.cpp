/*
 * Holds the chest's status as the cloud answers it and the questions asked of it: the event's
 * phase and redeem time, the level and bonus tables, the player's own entry. Each Fields pairs
 * members with their names in the data, so those names have to match what the cloud sends.
 * TeamChestV2Status combines the parts, as HasRedeemableChest joins the event's times with the
 * player's points. Lookups that find no entry return an empty Optional, zero or a default rather
 * than throw.
 */
#include "competitions/club_chest/team_chest_records.h"

#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "platform/base/json.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

}  // namespace

std::string SeenMarkerText(DateTime date) {
  // UTC first, so that one instant gives one text whatever zone the date came in; the badge
  // compares these texts.
  return date.ToUniversalTime().ToString({}, Culture::Current());
}

void TeamChestV2EventData::Fields(Archive& field) {
  field("visible", visible);
  field("active", active);
  field("maxRedeemTime", maxRedeemTime);
}

TeamChestPhase TeamChestV2EventData::GetEventStatus(DateTime now) const {
  // With visibility from the 1st to the 10th and play from the 3rd to the 8th, the 2nd is
  // Upcoming, the 5th Active, the 9th Ended and the 11th None. A window that is not valid also
  // gives None.
  if (!visible.IsValid() || !active.IsValid() || !visible.InRange(now)) {
    return TeamChestPhase::None;
  }
  if (active.InRange(now)) return TeamChestPhase::Active;
  return now.ToUniversalTime() < ActiveStartTime() ? TeamChestPhase::Upcoming
                                                   : TeamChestPhase::Ended;
}

DateTime TeamChestV2EventData::MaxRedeemTime() const {
  return ui::DateTimeExtensions::ParseStringToDate(maxRedeemTime);
}

bool TeamChestV2EventData::IsInRedeemTime() const {
  const DateTime now = UtcNow();
  // Both bounds are exclusive and the visible window plays no part, so this can hold while the
  // phase is None.
  return active.IsValid() && now > ActiveEndTime() && now < MaxRedeemTime();
}

bool TeamChestV2EventData::IsActive() const {
  const DateTime now = UtcNow();
  // Both ends count as active, so at the exact end the event is still active and not yet in redeem
  // time.
  return active.IsValid() && ActiveStartTime() <= now && now <= ActiveEndTime();
}

void TeamChestV2LevelConfig::Fields(Archive& field) {
  field("level", level);
  field("points", points);
}

void TeamChestV2DivisionConfig::Fields(Archive& field) {
  field("rank", rank);
  field("bonusMultiplier", bonusMultiplier);
}

void TeamChestV2ConfigData::Fields(Archive& field) {
  field("levels", levels);
  field("bonusDivision", bonusDivision);
}

Optional<TeamChestV2LevelConfig> TeamChestV2ConfigData::LastLevel() const {
  if (levels.IsEmpty()) return {};
  // Last by position in the list, not by the highest level number.
  return levels.Last();
}

Optional<TeamChestV2DivisionConfig> TeamChestV2ConfigData::LastDivision() const {
  if (bonusDivision.IsEmpty()) return {};
  return bonusDivision.Last();
}

int TeamChestV2ConfigData::GetLevelMaxValue(int level) const {
  const int at =
      levels.FindIndex([&](const TeamChestV2LevelConfig& each) { return each.level == level; });
  return at < 0 ? 0 : levels[at].points;
}

Optional<TeamChestV2LevelConfig> TeamChestV2ConfigData::NextLevelConfig(int currentTier) const {
  // Tier 3 looks for level 4; at the top level there is none and the result is empty.
  const int at = levels.FindIndex(
      [&](const TeamChestV2LevelConfig& each) { return each.level == currentTier + 1; });
  if (at < 0) return {};
  return levels[at];
}

Optional<TeamChestV2DivisionConfig> TeamChestV2ConfigData::GetBonusForRank(int rank) const {
  const int at = bonusDivision.FindIndex(
      [&](const TeamChestV2DivisionConfig& each) { return each.rank == rank; });
  if (at < 0) return {};
  return bonusDivision[at];
}

void TeamChestV2MemberData::Fields(Archive& field) {
  field("userId", userId);
  field("points", points);
  field("excluded", excluded);
  field("inTeam", inTeam);
  field("userData", userData);
}

Ref<data::TreskUser> TeamChestV2MemberData::TreskUser() const {
  return MakeRef<data::TreskUser>(userId, userData);
}

std::map<std::string, std::string> TeamChestV2MemberData::Userdata() const {
  std::map<std::string, std::string> values;
  if (userData.empty()) return values;
  const Json parsed = Json::Parse(userData);
  if (!parsed.IsObject()) return values;
  for (const auto& [key, value] : parsed.Members()) {
    // Strings are stored bare and other values as their JSON text, so a number 3 becomes the text
    // 3. Data that is empty or not an object gives an empty map.
    values[key] = value.IsString() ? value.AsString() : value.ToString();
  }
  return values;
}

void TeamChestV2TeamData::Fields(Archive& field) {
  field("clubId", clubId);
  field("level", level);
  field("levelCurrPoints", levelCurrPoints);
  field("levelMaxPoints", levelMaxPoints);
  field("points", points);
  field("division", division);
  field("exMembersPoints", exMembersPoints);
  field("members", members);
}

Optional<TeamChestV2MemberData> TeamChestV2TeamData::MyEntry() const {
  const auto me = data::CurrentUser();
  if (!me) return {};
  const int at = members.FindIndex(
      [&](const TeamChestV2MemberData& member) { return member.userId == me->UserId; });
  if (at < 0) return {};
  // The entry is a copy: a change to it does not reach the status.
  return members[at];
}

void TeamChestV2PlayerData::Fields(Archive& field) {
  field("redeemed", redeemed);
  field("booster", booster);
  field("playerRedeemThreshold", playerRedeemThreshold);
}

void TeamChestV2LeaderboardEntryData::Fields(Archive& field) {
  field("score", score);
  field("teamData", teamData);
  field("clubId", clubId);
  field("rank", rank);
}

void TeamChestV2LeaderboardData::Fields(Archive& field) {
  field("leaderboardTop", leaderboardTop);
  field("leaderboardAroundMe", leaderboardAroundMe);
  field("myClubEntry", myClubEntry);
}

void TeamChestV2Status::Fields(Archive& field) {
  field("eventData", eventData);
  field("config", config);
  field("team", team);
  field("player", player);
  field("leaderboard", leaderboard);
  field("eventAvailable", eventAvailable);
}

bool TeamChestV2Status::HasRedeemableChest() const {
  if (!eventAvailable || !eventData.IsInRedeemTime() || player.redeemed) return false;
  const auto mine = team.MyEntry();
  return mine && mine->points >= player.playerRedeemThreshold;
}

int TeamChestV2Status::ChestLevel() const {
  // A rank listed in the bonus table adds one level: a club at level 4 gets 5 if its rank is
  // listed, and stays at 4 if not.
  return team.level + (config.GetBonusForRank(leaderboard.myClubEntry.rank) ? 1 : 0);
}

TeamChestV2Rank TeamChestV2RankDataSO::operator[](int level) const {
  const int at = icons.FindIndex([&](const TeamChestV2Rank& rank) { return rank.level == level; });
  if (at >= 0) return icons[at];
  // The default carries level 0, not the level asked for.
  return {.level = 0, .icon = defaultIcon, .textColor = defaultColor};
}

}  // namespace tresk::competitions
