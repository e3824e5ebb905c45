#pragma once

#include <cstdint>
#include <string>

#include "backend/records/date_range.h"
#include "backend/records/server_call.h"
#include "cloud/records/leaderboards.h"
#include "cloud/records/reward_records.h"
#include "data/user/team_user_data.h"
#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/json.h"

namespace tresk::data {
class IExtendedPrize;
}

// What the game and the server say to each other of the club division rounds: a round's clubs,
// the players of one club in a round, the club's finished rounds and the home hint.
namespace tresk::competitions {

/// The head of a round.
class DivisionBaseInfo {
 public:
  void Fields(Archive& field);

  const std::string& Round() const { return round; }
  const backend::DateRange& Active() const { return active; }
  const std::string& Division() const { return division; }
  const std::string& NextDivision() const { return nextDivision; }
  const std::string& PrevDivision() const { return prevDivision; }

  std::string round;
  backend::DateRange active;
  std::string division;
  std::string nextDivision;
  std::string prevDivision;
};

struct DivisionRoundCount {
  void Fields(Archive& field);

  std::string id;
  int count = 0;
};

class DivisionRoundInfo : public DivisionBaseInfo {
 public:
  void Fields(Archive& field);

  bool IsParticipating(const std::string& userId) const;
  int GetRoundCountInDivision(const std::string& roundDivision) const;

  int promoted = 0;
  int demoted = 0;
  int totalTeams = 0;
  Optional<List<std::string>> participants;
  Optional<List<DivisionRoundCount>> divisionRoundCounts;
  /// Below 1 when no place wins a trophy.
  int maxRankForScudetto = 0;
};

/// One club's row in a round.
struct DivisionRoundLeaderboardEntry {
  void Fields(Archive& field);

  data::TeamUserData team;
  int rank = 0;
  int score = 0;
  /// 1 promoted, 0 staying, -1 relegated.
  int promotionStatus = 0;
  bool prizes = false;
};

/// A round with its rows: the context of the round and champions popups.
struct DivisionRoundLeaderboard : RefCounted, navigation::IPanelContext {
  void Fields(Archive& field);

  List<DivisionRoundLeaderboardEntry> Leaderboard;
  Optional<DivisionRoundInfo> RoundInfo;
};

/// A club's finished round.
class DivisionHistoryEntry : public DivisionBaseInfo {
 public:
  void Fields(Archive& field);

  /// Whether the player may redeem the round's reward.
  bool HasReward(const std::string& userId) const;

  DivisionRoundLeaderboardEntry leaderboardEntry;
  Optional<List<std::string>> rewardedPlayers;
};

/// The history screen's context.
struct DivisionHistory : RefCounted, navigation::IPanelContext {
  List<DivisionHistoryEntry> History;
};

/// One player's row in a club's round.
struct DivisionTeamLeaderboardEntry : cloud::LeaderboardEntry {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const;

  List<Json> prizes;
};

/// The club players screen's context, made by the controller.
struct DivisionTeamLeaderboard : RefCounted, navigation::IPanelContext {
  List<DivisionTeamLeaderboardEntry> Leaderboard;
  int StartingPenalty = 0;
  backend::DateRange DateRange;
  std::string Division;
};

/// The club's last finished round, as the update popup shows it.
class LastDivisionLeaderboard {
 public:
  LastDivisionLeaderboard(bool hasReward, std::string roundId, int rank, std::string rankDivision,
                          DivisionHistoryEntry divisionHistory)
      : HasReward(hasReward),
        roundId_(std::move(roundId)),
        rank_(rank),
        rankDivision_(std::move(rankDivision)),
        divisionHistory_(std::move(divisionHistory)) {}

  const std::string& RoundId() const { return roundId_; }
  int Rank() const { return rank_; }
  const std::string& RankDivision() const { return rankDivision_; }
  const DivisionHistoryEntry& DivisionHistory() const { return divisionHistory_; }

  bool HasReward = false;

 private:
  std::string roundId_;
  int rank_ = 0;
  std::string rankDivision_;
  DivisionHistoryEntry divisionHistory_;
};

/// The home hint of the club's place in its round.
class TeamDivision_HintData {
 public:
  void Fields(Archive& field);
  /// Throws for a text that is no such record.
  static TeamDivision_HintData GetData(const std::string& notificationData);

  int rank = 0;
  int promotionStatus = 0;
  bool isInPrison = false;
};

// The payloads of the calls.

struct DivisionGetLeaderboardRequest {
  void Fields(Archive& field);
  std::string roundId;
};

struct DivisionGetChampionsLeaderboardRequest {
  void Fields(Archive& field);
  std::string division;
};

struct DivisionGetTeamLeaderboardResponse {
  void Fields(Archive& field);

  List<DivisionTeamLeaderboardEntry> leaderboard;
  int startingPenalty = 0;
};

struct DivisionGetHistoryResponse {
  void Fields(Archive& field);

  List<DivisionHistoryEntry> history;
};

// The queries of the older backend, which nothing sends any more.

struct TeamDivisions_LoadRoundLeaderboard : backend::ServerCallData {
  void Fields(Archive& field);
  std::string type;
  std::string parameter;
};

struct TeamDivisions_LoadRoundLeaderboardResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  List<DivisionRoundLeaderboardEntry> leaderboard;
  DivisionRoundInfo roundInfo;
};

struct TeamDivisions_LoadTeamLeaderboard : backend::ServerCallData {
  void Fields(Archive& field);
  std::string roundId;
};

struct TeamDivisions_LoadTeamLeaderboardResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  List<DivisionTeamLeaderboardEntry> leaderboard;
};

struct TeamDivisions_GetRoundHistory : backend::ServerCallData {
  void Fields(Archive& field);
};

struct TeamDivisions_GetRoundHistoryResponse : backend::ServerCallResponse {
  void Fields(Archive& field);
  List<DivisionHistoryEntry> history;
};

// The calls. An empty round id asks for the player's club's current round.

using DivisionRedeemResponse = cloud::RewardRedeemResponse<List<Json>>;

Promise<Ref<DivisionRoundLeaderboard>> DivisionsLoadRoundLeaderboard(std::string roundId);
Promise<Ref<DivisionRoundLeaderboard>> DivisionsLoadChampionsLeaderboard(std::string divisionId);
Promise<DivisionGetTeamLeaderboardResponse> DivisionsLoadTeamLeaderboard(std::string roundId);
Promise<List<DivisionHistoryEntry>> DivisionsGetHistory();
Promise<DivisionRedeemResponse> DivisionsRedeem(std::string roundId);

}  // namespace tresk::competitions
