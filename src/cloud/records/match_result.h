#pragma once

#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "rules/score/match_result.h"

namespace tresk {
class Archive;
}

namespace tresk::cloud {

enum class CloudMatchResult { Unfinished = -1, Draw, Won, Lost };
TRESK_ENUM_NAMES(CloudMatchResult, Unfinished, Draw, Won, Lost);

/// A match as the server is told it, from the side of the player's team. A category counts the
/// hands in which the team took it.
struct CloudOpsMatchResult {
  CloudOpsMatchResult() = default;
  CloudOpsMatchResult(rules::MatchResult r, int teamId);

  void Fields(Archive& field);

  rules::MatchResult r = rules::MatchResult::Unfinished;
  int teamId = 0;
  CloudMatchResult result = CloudMatchResult::Unfinished;
  int primiera = 0;
  int golds = 0;
  int goldSeven = 0;
  int goldKing = 0;
  int cards = 0;
  int napola = 0;
  int maxNapolaH = 0;
  int treske = 0;
  int maxTreskeH = 0;
  int handsPlayed = 0;
  int handsWon = 0;
  int totalPoints = 0;
  List<int> matchScore = {0, 0};
  int drawn = 0;
};

/// The kind of a single-player match.
struct CloudOpsMatchInfo {
  void Fields(Archive& field);

  bool treskone = false;
  int players = 0;
  int playMode = 0;
  int aiLevel = 0;
};

}  // namespace tresk::cloud
