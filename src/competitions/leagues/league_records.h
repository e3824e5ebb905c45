#pragma once

#include <cstdint>
#include <string>

#include "backend/records/date_range.h"
#include "backend/records/server_call.h"
#include "cloud/records/delta_response.h"
#include "cloud/records/leaderboards.h"
#include "platform/base/json.h"

namespace tresk::data {
class IExtendedPrize;
}

// What the game and the server say to each other of the weekly league rounds.
namespace tresk::competitions {

using TreskLeagueLeaderboardEntry = cloud::LeagueLeaderboardEntry;
using LeagueLeaderboard = List<TreskLeagueLeaderboardEntry>;

/// One round as the server describes it.
struct LeagueRoundInfo {
  void Fields(Archive& field);

  bool HasNextLeague() const { return nextLeague >= 0; }
  bool HasPrevLeague() const { return prevLeague >= 0; }

  backend::DateRange active;
  int league = 0;
  /// -1 where there is none.
  int prevLeague = -1;
  int nextLeague = -1;
  int promoted = 0;
  int demoted = 0;
  int minRankToDemote = 0;
  int prizesCount = 0;
};

struct LeagueRoundStatus {
  void Fields(Archive& field);

  LeagueLeaderboard leaderboard;
  LeagueRoundInfo roundInfo;
};

struct LeaguePlayerDataResultDetails {
  void Fields(Archive& field);
  List<Ref<data::IExtendedPrize>> Prizes() const;

  bool redeemable = false;
  bool redeemed = false;
  /// Positive when promoted, negative when relegated.
  int promotion = 0;
  /// "score", "inactive", "dead" or "booster".
  std::string reason;
  /// 1-based; below 1 without a place.
  int rank = 0;
  int64_t score = 0;
  List<Json> prizes;
  std::string processedTime;
};

/// The player's result of a round that the server has closed.
struct LeaguePlayerDataResult {
  void Fields(Archive& field);

  std::string instanceId;
  int league = 0;
  bool processed = false;
  LeaguePlayerDataResultDetails result;
};

struct LR_StatusResponse {
  void Fields(Archive& field);
  /// Throw when the text is not a date.
  DateTime StartTime() const;
  DateTime EndTime() const;

  LeaguePlayerDataResult status;
  std::string startTime;
  std::string endTime;
};

struct LRChampionsData {
  void Fields(Archive& field);

  int participants = 0;
  LeagueLeaderboard leaderboard;
};

struct LR_Request {
  void Fields(Archive& field);

  int league = 0;
};

struct LR_GetLeaderboardRequest {
  void Fields(Archive& field);

  bool previous = false;
};

/// What the home button shows of the player's standing, from the quick notification
/// "NewLeagueRounds".
struct League_HintData {
  void Fields(Archive& field);
  /// Throws when the text is not such a record.
  static League_HintData GetData(std::string_view text);

  int rank = 0;
  /// Positive in the promotion zone, negative in the relegation zone.
  int promotionStatus = 0;
};

// The records of the previous backend, whose calls carry the common envelope.

struct LR_GetChampions : backend::ServerCallData {
  void Fields(Archive& field);

  int league = 0;
};

struct LR_GetChampions_Response : backend::ServerCallResponse {
  void Fields(Archive& field);

  LRChampionsData champions;
};

struct LR_GetLeaderboard : backend::ServerCallData {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};

struct LR_GetLeaderboard_Response : backend::ServerCallResponse {
  void Fields(Archive& field);

  LeagueLeaderboard leaderboard;
  LeagueRoundInfo roundInfo;
};

struct LeagueRound_GetInfo : backend::ServerCallData {
  void Fields(Archive& field);

  std::string challengeId;
};

struct LeagueRound_GetInfoResponse : backend::ServerCallResponse {
  void Fields(Archive& field);

  LeagueRoundInfo info;
};

struct LR_RedeemPrize_Response : cloud::KorvexDeltaServerResponse {};

struct LR_RedeemPrize : backend::ServerCallData, cloud::IDeltaQuery<LR_RedeemPrize_Response> {
  void Fields(Archive& field) { backend::ServerCallData::Fields(field); }
};

}  // namespace tresk::competitions
