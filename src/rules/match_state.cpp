/*
 * Tracks a match across its hands: the constructor fixes its rules, seats and target, and the
 * result is worked out from the scores of past hands on each call.
 */
#include "rules/match_state.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk::rules {

MatchState::MatchState(const Optional<rules::GameMode>& mode, int players, int points)
    : GameMode(mode), Points(points), matchResult(MatchResult::Unfinished), startingPlayerId(-1) {
  if (!mode) throw ArgumentNullError("mode");
  if (players != 2 && players != 4) {
    throw ArgumentError(Format("players must be 2 or 4: {0}", players));
  }
  if (points < 0) throw ArgumentError(Format("points must be >= 0:{0}", points));
  // Treskone needs four seats, so it overrides a request for 2.
  numberOfPlayers = mode->Treskone ? kMaxSeats : players;
}

std::array<int, kTeams> MatchState::TotalScoreSums() const {
  std::array<int, kTeams> sums{};
  for (const GameScore& hand : previousScore) {
    for (int team = 0; team < kTeams; ++team) sums[team] += hand.TotalScores.at(team);
  }
  return sums;
}

// Reaching Points is not enough without a lead: with Points 11, 12 to 11 is Won0, but 12 to 12
// stays Unfinished. With Points 0, a tie is a Draw.
MatchResult MatchState::GetMatchResult() const {
  const auto [team0, team1] = TotalScoreSums();
  if (team0 >= Points && team0 > team1) return MatchResult::Won0;
  if (team1 >= Points && team1 > team0) return MatchResult::Won1;
  return Points == 0 ? MatchResult::Draw : MatchResult::Unfinished;
}

std::string MatchState::ToString() const {
  std::string hands;
  int number = 0;
  for (const GameScore& hand : previousScore) {
    hands += Format("game {0}, team0: {1}, team1: {2}", ++number, hand.TotalScores.at(0),
                    hand.TotalScores.at(1));
  }
  return Format("[MatchState: previousScore={0}]", "[" + hands + "]");
}

}  // namespace tresk::rules
