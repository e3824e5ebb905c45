#pragma once

#include <map>
#include <string>

#include "backend/records/server_call.h"
#include "clubs/model/team_data.h"
#include "competitions/divisions/division_data.h"
#include "data/config/records/social_configs.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/engine/math/color.h"
#include "ui/time/date_range.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {
class TeamConfig;
struct TeamDivisionGenericConfig;
}  // namespace tresk::clubs

// The club chest's records: the status of "ClubChest_GetStatus", its phases by the dates, and the
// lookups of its levels and bonuses.
namespace tresk::competitions {

/// The phase of the chest's event at a moment.
enum class TeamChestPhase { None = 0, Upcoming = 1, Active = 2, Ended = 3 };

struct TeamChestV2EventData {
  void Fields(Archive& field);

  TeamChestPhase GetEventStatus(DateTime now) const;
  DateTime ActiveStartTime() const { return active.Start().ToUniversalTime(); }
  DateTime ActiveEndTime() const { return active.End().ToUniversalTime(); }
  DateTime MaxRedeemTime() const;
  bool IsInRedeemTime() const;
  bool IsActive() const;

  ui::DateRange visible;
  ui::DateRange active;
  std::string maxRedeemTime;
};

struct TeamChestV2LevelConfig {
  void Fields(Archive& field);

  int level = 0;
  int points = 0;
};

struct TeamChestV2DivisionConfig {
  void Fields(Archive& field);

  int rank = 0;
  int bonusMultiplier = 0;
};

struct TeamChestV2ConfigData {
  void Fields(Archive& field);

  Optional<TeamChestV2LevelConfig> LastLevel() const;
  List<TeamChestV2LevelConfig> Levels() const { return levels; }
  Optional<TeamChestV2DivisionConfig> LastDivision() const;
  List<TeamChestV2DivisionConfig> BonusDivision() const { return bonusDivision; }
  int GetLevelMaxValue(int level) const;
  Optional<TeamChestV2LevelConfig> NextLevelConfig(int currentTier) const;
  Optional<TeamChestV2DivisionConfig> GetBonusForRank(int rank) const;

  List<TeamChestV2LevelConfig> levels;
  List<TeamChestV2DivisionConfig> bonusDivision;
};

struct TeamChestV2MemberData {
  void Fields(Archive& field);

  /// The member as a player's record, from the id and the public user data.
  Ref<data::TreskUser> TreskUser() const;
  std::map<std::string, std::string> Userdata() const;

  std::string userId;
  int points = 0;
  bool excluded = false;
  bool inTeam = false;
  std::string userData;
};

struct TeamChestV2TeamData {
  void Fields(Archive& field);

  const std::string& ClubId() const { return clubId; }
  int Level() const { return level; }
  int LevelCurrPoints() const { return levelCurrPoints; }
  int LevelMaxPoints() const { return levelMaxPoints; }
  int Points() const { return points; }
  const std::string& Division() const { return division; }
  int ExMembersPoints() const { return exMembersPoints; }
  List<TeamChestV2MemberData> Members() const { return members; }
  /// The signed-in player's own entry.
  Optional<TeamChestV2MemberData> MyEntry() const;

  std::string clubId;
  int level = 0;
  int levelCurrPoints = 0;
  int levelMaxPoints = 0;
  int points = 0;
  std::string division;
  int exMembersPoints = 0;
  List<TeamChestV2MemberData> members;
};

struct TeamChestV2PlayerData {
  void Fields(Archive& field);

  bool redeemed = false;
  bool booster = false;
  int playerRedeemThreshold = 0;
};

struct TeamChestV2LeaderboardEntryData {
  void Fields(Archive& field);

  int score = 0;
  clubs::TeamData teamData;
  std::string clubId;
  int rank = 0;
};

struct TeamChestV2LeaderboardData {
  void Fields(Archive& field);

  List<TeamChestV2LeaderboardEntryData> LeaderboardTop() const { return leaderboardTop; }
  List<TeamChestV2LeaderboardEntryData> LeaderboardAroundMe() const { return leaderboardAroundMe; }
  const TeamChestV2LeaderboardEntryData& MyClubEntry() const { return myClubEntry; }
  bool NoData() const { return leaderboardTop.IsEmpty() && leaderboardAroundMe.IsEmpty(); }

  List<TeamChestV2LeaderboardEntryData> leaderboardTop;
  List<TeamChestV2LeaderboardEntryData> leaderboardAroundMe;
  TeamChestV2LeaderboardEntryData myClubEntry;
};

struct TeamChestV2Status {
  void Fields(Archive& field);

  const TeamChestV2EventData& EventData() const { return eventData; }
  const TeamChestV2ConfigData& Config() const { return config; }
  const TeamChestV2TeamData& Team() const { return team; }
  const TeamChestV2PlayerData& Player() const { return player; }
  const TeamChestV2LeaderboardData& Leaderboard() const { return leaderboard; }
  bool EventAvailable() const { return eventAvailable; }
  bool HasRedeemableChest() const;
  /// The level of the chest that a redeem opens: the club's, one more for a rank with a bonus.
  int ChestLevel() const;

  TeamChestV2EventData eventData;
  TeamChestV2ConfigData config;
  TeamChestV2TeamData team;
  TeamChestV2PlayerData player;
  TeamChestV2LeaderboardData leaderboard;
  bool eventAvailable = false;
};

/// The look of a chest level: its icon and the colour of its number.
struct TeamChestV2Rank {
  int level = 0;
  std::string icon;
  Color textColor;
};

/// The looks of the chest's levels, with a default for a level without its own.
struct TeamChestV2RankDataSO : RefCounted {
  TeamChestV2Rank operator[](int level) const;

  std::string defaultIcon;
  Color defaultColor;
  List<TeamChestV2Rank> icons;
};

/// What the club chest's screens show.
struct TeamChestContext : RefCounted, navigation::IPanelContext {
  Optional<competitions::TeamChestV2Status> TeamChestV2Status;
  Ref<TeamChestV2RankDataSO> TeamChestV2RankData;
  Ref<DivisionGraphics> divisionGraphics;
  Ref<data::KorvexTeamChestV2Config> TeamChestConfig;
  Ref<clubs::TeamConfig> ClubsConfig;
  Ref<clubs::TeamDivisionGenericConfig> DivisionConfig;
};

// The previous backend's preview of the club chest, declared for its handlers: no operation
// builds it.
struct Club_GetEventStatusPreview : backend::ServerCallData {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};

struct Club_GetEventStatusPreviewResponse : backend::ServerCallResponse {
  void Fields(Archive& field) { field("status", status); }

  TeamChestV2Status status;
};

/// The seen marker's form of a date: the current culture's general date and time of its UTC.
std::string SeenMarkerText(DateTime date);

}  // namespace tresk::competitions
