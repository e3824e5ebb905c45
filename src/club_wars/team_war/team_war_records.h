#pragma once

#include <string>

#include "club_wars/intermediate_prizes/intermediate_prizes.h"
#include "clubs/model/leaderboard_entries.h"
#include "clubs/model/war_history.h"
#include "data/config/config_object.h"
#include "data/user/team_user_data.h"
#include "events/framework/unified_special_event.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/date_time.h"
#include "platform/base/time_span.h"
#include "ui/time/date_range.h"

namespace tresk::clubs {
struct ClubMember;
}

// The records in which the server describes one pirate war between two clubs to one player.
namespace tresk::club_wars {

inline constexpr char kTeamWarEventType[] = "teamWar";
inline constexpr char kTeamWarLockedFeature[] = "specialEvents_teamwar";

// A club's war history has the shape that the club's information screen reads.
using TeamWarStatsHistory = clubs::TeamWarStatsHistory;
using TeamWarStats_War = clubs::War;
using TeamWarStats_Team = clubs::WarTeam;
using TeamWarStats_TeamInfo = clubs::WarTeamData;
using TeamWarStats_Stats = clubs::WarStats;

/// A member's row of a club's war board. A member who does not take part has score and rank -1.
using TeamWarLeaderboardEntry = clubs::TreskLeaderboardPrizeEntryWithExclusion;

struct CurrentWar {
  void Fields(Archive& field);

  bool valid = false;
  ui::DateRange active;
  ui::DateRange boostTime;
  int boostMultiplier = 0;
};

struct PreviousWar {
  void Fields(Archive& field);

  std::string instanceId;
  int scoreUs = 0;
  int scoreThem = 0;
  /// Positive when the player's club won, negative when it lost, 0 for a tie.
  int result = 0;
  bool notified = false;
  bool redeemed = false;
  bool valid = false;
  bool excluded = false;
  int playerScore = 0;
};

struct TeamWarInfo {
  void Fields(Archive& field);

  std::string clubId;
  std::string name;
  data::EmblemData logo;
};

struct TeamWarPlayerInfo {
  void Fields(Archive& field);

  bool lost_last = false;
  int64_t points = 0;
  std::string last_match_id;
};

/// The war as the current player sees it. The two player boards are not the server's: the
/// controller builds them from the clubs' members.
struct TeamWarStatus {
  // Out of line: a copy of this large record is compiled once, not in every file that makes one.
  TeamWarStatus();
  TeamWarStatus(const TeamWarStatus&);
  TeamWarStatus(TeamWarStatus&&) noexcept;
  TeamWarStatus& operator=(const TeamWarStatus&);
  TeamWarStatus& operator=(TeamWarStatus&&) noexcept;
  ~TeamWarStatus();

  void Fields(Archive& field);

  events::EventStatus WarStatus() const;
  bool HasCurrentWar() const { return currentWar.valid; }
  bool Matchmaking() const { return currentWar.valid && matchmaking; }
  bool WarInProgress() const { return currentWar.valid && !matchmaking; }
  /// The club has been paired for a war that the player may fight, or fought: it has a rival.
  bool HasWar() const { return !teamThem.clubId.empty(); }
  /// The paid track has prizes to open: while the war runs, or, once it has ended, when paid
  /// prizes that the player reached wait to be taken. A track bought after the end with none
  /// would open nothing.
  bool SellsPaidTrack() const {
    return HasWar() && (WarInProgress() || intermediatePrizes.TotalIapRedeemable() > 0);
  }
  const ui::DateRange& CurrentWarTimeWindow() const { return currentWar.active; }
  const ui::DateRange& CurrentWarBoosterTime() const { return currentWar.boostTime; }
  int CurrentWarBoosterMultiplier() const { return currentWar.boostMultiplier; }
  bool IsBoosterTime(DateTime now) const;
  bool HasPreviousWar() const { return previousWar.valid; }
  const std::string& PreviousWarID() const { return previousWar.instanceId; }
  bool Redeemed() const { return previousWar.redeemed; }
  bool Notified() const { return previousWar.notified; }
  bool PlayerWasExcluded() const { return previousWar.excluded; }
  int PlayerScore() const { return previousWar.playerScore; }
  /// A tie in which the club scored counts as won.
  bool TeamHasWon() const { return previousWar.result >= 0 && previousWar.scoreUs > 0; }
  bool TeamHasLost() const { return previousWar.result < 0; }
  bool WarNoResult() const {
    return previousWar.result == 0 && previousWar.scoreUs == 0 && previousWar.scoreThem == 0;
  }
  bool ShouldRedeem() const {
    return previousWar.valid && previousWar.result >= 0 && previousWar.scoreUs > 0 &&
           !previousWar.redeemed;
  }
  bool ShouldBeNotified() const {
    return previousWar.valid && previousWar.result < 0 && !previousWar.notified;
  }
  bool HasLastMatchInfo() const { return !playerInfo.last_match_id.empty(); }
  const std::string& LastMatchId() const { return playerInfo.last_match_id; }
  bool LostLast() const { return HasLastMatchInfo() && playerInfo.lost_last; }
  /// The low 32 bits, as the server's counters wrap.
  int LastPoints() const { return static_cast<int>(static_cast<uint32_t>(playerInfo.points)); }
  bool TeamValid() const { return teamValid; }
  bool PlayerExcluded() const { return playerExcluded; }
  const List<std::string>& ParticipantsUs() const { return participantsUs; }
  const List<std::string>& ParticipantsThem() const { return participantsThem; }
  const TeamWarInfo& TeamUs() const { return teamUs; }
  const TeamWarInfo& TeamThem() const { return teamThem; }
  int TeamUsScore() const { return teamUsScore; }
  int TeamThemScore() const { return teamThemScore; }
  PrizeList Prize() const { return data::ReadPrizes(prize); }
  int PlayerRedeemThresold() const { return playerRedeemThresold; }
  const IntermediatePrizes& GetIntermediatePrizes() const { return intermediatePrizes; }
  const List<TeamWarLeaderboardEntry>& TeamUsLeaderboard() const { return usLeaderboard; }
  const List<TeamWarLeaderboardEntry>& TeamThemLeaderboard() const { return themLeaderboard; }

  void CreateUsLeaderboard(const List<clubs::ClubMember>& members);
  void CreateThemLeaderboard(const List<clubs::ClubMember>& members);
  /// The club's members in its order, each with the server's score when taking part, best first.
  static List<TeamWarLeaderboardEntry> CreateLeaderboard(
      const List<clubs::TreskLeaderboardEntry>& serverLeaderboardEntries,
      const List<Ref<data::TreskUser>>& members, const List<std::string>& participants);

  bool matchmaking = false;
  std::string warStatus;
  PreviousWar previousWar;
  CurrentWar currentWar;
  TeamWarInfo teamUs;
  TeamWarInfo teamThem;
  int teamUsScore = 0;
  int teamThemScore = 0;
  TeamWarPlayerInfo playerInfo;
  List<std::string> participantsUs;
  List<std::string> participantsThem;
  List<clubs::TreskLeaderboardEntry> teamUsLeaderboard;
  List<clubs::TreskLeaderboardEntry> teamThemLeaderboard;
  List<Json> prize;
  bool teamValid = false;
  bool playerExcluded = false;
  IntermediatePrizes intermediatePrizes;
  int playerRedeemThresold = 0;
  List<TeamWarLeaderboardEntry> usLeaderboard;
  List<TeamWarLeaderboardEntry> themLeaderboard;
};

/// What every team war screen shows: one per load.
struct TeamWarContext : RefCounted, navigation::IPanelContext {
  TeamWarStatus status;
};

struct MatchmakingText {
  void Fields(Archive& field);

  std::string leanKey;
  double duration = 0;
};

/// The team war's configuration: "teamWar" named "default", loaded at start-up.
struct TeamWarConfig : data::ConfigObject {
  static constexpr data::ConfigTypeAttribute kConfigType{"teamWar"};
  void Fields(Archive& field) override;

  bool TutorialEnabled() const { return tutorialEnabled; }
  int MinTeamSize() const { return minTeamSize; }
  const std::string& TableId() const { return tableId; }
  int PointsForMatch() const { return pointsForMatch; }
  const std::string& IntermediatePrizeReset() const { return intermediatePrizeReset; }
  const std::string& IntermediatePrizeIap() const { return intermediatePrizeIAP; }
  const List<MatchmakingText>& AnimatedText() const { return animatedText; }
  TimeSpan AboutToEndTimespan() const { return TimeSpan::FromSeconds(aboutToEndTime); }
  std::string TeamWarTitle() const;
  std::string TeamWarDescription() const;

  int minTeamSize = 0;
  double boosterMultiplier = 0;
  int pointsForMatch = 0;
  List<MatchmakingText> animatedText;
  std::string tableId;
  std::string teamWarTitleKey;
  std::string teamWarDescriptionKey;
  bool tutorialEnabled = false;
  std::string intermediatePrizeReset;
  std::string intermediatePrizeIAP;
  double aboutToEndTime = 0;
};

/// The cached configuration, or none.
Ref<TeamWarConfig> CurrentTeamWarConfig();

// The server's calls and their answers.

struct TeamWar_GetStatus {
  void Fields(Archive&) {}
};

struct TeamWar_GetStatusResponse {
  void Fields(Archive& field);
  TeamWarStatus status;
};

struct TeamWar_GetHistoryStats {
  void Fields(Archive& field);
  std::string clubId;
};

using TeamWar_GetHistoryStatsResponse = clubs::TeamWar_GetHistoryStatsResponse;

/// The older backend's queries, which the current one never sends.
struct TeamWar_SearchWar {
  void Fields(Archive&) {}
};
struct TeamWar_SearchWarResponse {
  void Fields(Archive& field);
  bool result = false;
};
struct TeamWar_GetHistory {
  void Fields(Archive&) {}
};
struct TeamWar_GetHistoryById {
  void Fields(Archive& field);
  std::string clubId;
};

struct TeamWarHistoryEntry {
  void Fields(Archive& field);

  int64_t scoreUs = 0;
  int64_t scoreThem = 0;
  int result = 0;
  ui::DateRange active;
  TeamWarInfo teamUs;
  TeamWarInfo teamThem;
};

struct TeamWar_GetHistoryResponse {
  void Fields(Archive& field);
  List<TeamWarHistoryEntry> history;
};

}  // namespace tresk::club_wars
