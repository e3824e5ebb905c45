#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "rules/game_mode.h"
#include "rules/player.h"
#include "rules/score/game_score.h"
#include "rules/score/match_result.h"

namespace tresk::rules {

/// What lasts from hand to hand: the variant, the target and the scores so far. Each hand's `Game`
/// shares it and writes to it.
class MatchState : public RefCounted {
 public:
  /// All zero, for the wire reader to fill.
  MatchState() = default;
  /// A new match. `Treskone` always seats four.
  MatchState(const Optional<rules::GameMode>& mode, int players, int points);

  std::array<int, kTeams> TotalScoreSums() const;
  /// The result on the scores so far. A tie at or above the target means another hand.
  MatchResult GetMatchResult() const;
  std::string ToString() const;

  std::vector<GameScore> previousScore;  ///< Every finished hand, in the order played.
  Optional<rules::GameMode> GameMode;
  int Points = 0;  ///< The target; 0 makes a match of a single hand.
  int numberOfPlayers = 0;
  MatchResult matchResult = MatchResult::Won0;
  int startingPlayerId = 0;  ///< The seat that starts the current hand; -1 before the first.
  int currentTurn = 0;       ///< The turns begun in the whole match.
};

}  // namespace tresk::rules
