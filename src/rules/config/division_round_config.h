#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/base/list.h"

namespace tresk::rules {

/// One place of the championship's prison: the points that a club finishing there must make up
/// in its next round.
struct DivisionRoundPenaltiesConfig {
  void Fields(Archive& field);
  int Rank() const { return rank; }
  int Penalty() const { return penalty; }

  int rank = 0;
  int penalty = 0;
};

/// What a round of a club division does to its places, the "round" of each division of
/// "clubDivision": the server promotes, relegates, crowns and jails by it, and the game shows the
/// championship's counts and prison from it.
struct DivisionRoundConfig {
  void Fields(Archive& field);
  int Promoted() const { return promoted; }
  int Demoted() const { return demoted; }
  int NextDivision() const { return nextDivision; }
  int PrevDivision() const { return prevDivision; }
  int MinRankToDemote() const { return minRankToDemote; }
  int RankForScudetto() const { return rankForScudetto; }
  int RankForJoiningChampionship() const { return rankForJoiningChampionship; }
  int RankForChampionshipVanity() const { return rankForChampionshipVanity; }
  const std::string& ChampionshipVanityDuration() const { return championshipVanityDuration; }
  const List<DivisionRoundPenaltiesConfig>& PenaltiesForNextRound() const {
    return penaltiesForNextRound;
  }

  int promoted = 0;
  int demoted = 0;
  int nextDivision = 0;
  int prevDivision = 0;
  int minRankToDemote = 0;
  int rankForScudetto = 0;
  /// How many of the first places enter the championship; 0 for none.
  int rankForJoiningChampionship = 0;
  /// How many of the championship's first places win its medal.
  int rankForChampionshipVanity = 0;
  /// How long the medal lasts, as "4w".
  std::string championshipVanityDuration;
  /// The championship's prison table.
  List<DivisionRoundPenaltiesConfig> penaltiesForNextRound;
};

}  // namespace tresk::rules
