#pragma once

#include <string>

#include "cloud/records/capture_list.h"
#include "cloud/records/delta_response.h"
#include "cloud/records/match_result.h"
#include "cloud/records/special_event.h"

namespace tresk::cloud {

/// The server did not let the match start.
class MatchDeniedException : public Error {
 public:
  using Error::Error;
};

struct TreskStartMatchOptions {
  void Fields(Archive& field);

  bool useGems = false;
  int tableMultiplier = 1;
  bool enableVideoMultiplier = false;
};

/// What every request about a match begins with.
struct StartMatch : backend::ServerCallData {
  void Fields(Archive& field);

  /// The table's id.
  std::string matchConfigKey;
  std::string matchId;
  std::string tournamentId;
  std::string eventId;
};

struct TreskStartMatchNonDurable : StartMatch {
  void Fields(Archive& field);

  std::string inviteUserId;
  bool enableVideoMultiplier = false;
  List<std::string> players;
  int tableMultiplier = 0;
  TreskStartMatchOptions options;
};

struct StartMatchResponse {
  void Fields(Archive& field);

  double ChosenBetMulti = 0;
  bool VideoMultiplierEnabled = false;
};

struct TreskStartMatchResult : KorvexDeltaServerResponse {
  void Fields(Archive& field);

  bool Confirm = false;
  Ref<SpecialEvent> EventData;
  /// What a win may give the food truck; the food truck reads it, here and in `EndMatchResult`.
  Json foodTruckIngredients;
  Optional<StartMatchResponse> Resp;
  /// The player's piggy banks with this match's share, as "Piggy_GetData" lists them.
  Json piggys;
};

struct EndMatch : StartMatch {
  void Fields(Archive& field);

  CloudOpsMatchResult matchResult;
};

struct TreskEndMatchNonDurable : EndMatch {
  void Fields(Archive& field);

  std::string inviteUserId;
  List<GameCaptures> captures;
};

struct TeamChestV2Points {
  void Fields(Archive& field);

  bool booster = false;
  int points = 0;
};

struct RoundTournamentInfo {
  void Fields(Archive& field);

  std::string challengeId;
  backend::DateRange visible;
  backend::DateRange active;
  data::SerializationCurrency objective;
  int league = 0;
};

struct EndMatchResult : KorvexDeltaServerResponse {
  void Fields(Archive& field);

  Ref<SpecialEvent> EventData;
  Optional<RoundTournamentInfo> roundTournamentInfo;
  Json foodTruckIngredients;
  Optional<TeamChestV2Points> teamEventV2Points;
};

struct KorvexEndMatchResult : EndMatchResult {
  void Fields(Archive& field);

  int divisionPoints = 0;
};

}  // namespace tresk::cloud
