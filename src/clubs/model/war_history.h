#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/archive.h"
#include "platform/base/list.h"

// A club's record in the two club wars, as the info screen and its popups show it.
namespace tresk::clubs {

struct WarTeamData {
  void Fields(Archive& field);
  std::string id;
  std::string name;
  std::string logo;
};

struct WarTeam {
  void Fields(Archive& field);
  std::string clubId;
  int rank = 0;
  int score = 0;
  WarTeamData teamData;
};

struct War {
  void Fields(Archive& field);
  std::string start;
  std::string end;
  List<WarTeam> teams;
};

struct WarStats {
  void Fields(Archive& field);
  int bestScore = 0;
  int worstScore = 0;
  int totalWars = 0;
  int totalWins = 0;
};

/// The wars that a club has fought, oldest first, and its figures over all of them.
struct WarStatsHistory {
  void Fields(Archive& field);
  List<War> wars;
  WarStats stats;
};
/// The pirate war's history and the medieval war's have one shape.
using TeamWarStatsHistory = WarStatsHistory;
using MedievalWarStatsHistory = WarStatsHistory;

struct WarHistoryResponse {
  void Fields(Archive& field) { field("history", history); }
  WarStatsHistory history;
};
using TeamWar_GetHistoryStatsResponse = WarHistoryResponse;
using MedievalWar_GetHistoryStatsResponse = WarHistoryResponse;

Promise<TeamWar_GetHistoryStatsResponse> TeamWarGetHistoryStats(std::string clubId);
Promise<MedievalWar_GetHistoryStatsResponse> MedievalWarGetHistoryStats(std::string clubId);

}  // namespace tresk::clubs
