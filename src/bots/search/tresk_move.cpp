/*
 * Gives a move its list of cards and its text, and draws a random move from a list, leaving the
 * card order to `CandidateMove`.
 */
#include "bots/search/tresk_move.h"

#include "bots/candidate_move.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/random.h"

namespace tresk::bots {

rules::CardList TreskMove::Cards() const { return CandidateMove{PlayedCard, Takens}.Cards(); }

std::string TreskMove::ToString() const {
  return Format("[Move: PlayerId = {0}, PlayedCard= {1}, Takens= {2}, Skew= {3:R}]", PlayerId,
                PlayedCard, Takens.ToString(), Skew);
}

TreskMove AnyOf(const Moves& moves) {
  // This must come before the draw, since indexing an empty vector is undefined.
  if (moves.empty()) throw ArgumentOutOfRangeError("moves", "There is no legal move");
  return moves[Random::Shared().Next(static_cast<int>(moves.size()))];
}

}  // namespace tresk::bots
