/*
 * Lists a move's cards from a copy of `takens`, which stays as it was, and formats the move as
 * text.
 */
#include "bots/candidate_move.h"

#include "platform/base/format.h"

namespace tresk::bots {

rules::CardList CandidateMove::Cards() const {
  rules::CardList allCards = takens;
  allCards.Add(playedCard);
  return allCards;
}

std::string CandidateMove::ToString() const {
  return Format("[Move: playedCard={0}, takens={1}, allCards={2}]", playedCard, takens.ToString(),
                "");
}

}  // namespace tresk::bots
