/*
 * Gives a card's move with the first capture that the state lists, or with none.
 */
#include "bots/legal_moves.h"

namespace tresk::bots {

rules::PlayCard FirstCaptureMove(rules::GameState& state, int player, int card) {
  const rules::Possibilities captures = state.GetPossibilities(card);
  return {player, card, captures.empty() ? rules::CardList() : captures.front()};
}

}  // namespace tresk::bots
