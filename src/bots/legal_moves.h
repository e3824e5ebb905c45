#pragma once

#include "rules/game_state.h"
#include "rules/play/game_action.h"

namespace tresk::bots {

/// Calls `visit(card, takens)` for every move of the seat to move, in hand order: each capture of a
/// card, or laying it down when it has none.
template <class Visit>
void ForEachLegalMove(rules::GameState& state, Visit visit) {
  rules::CaptureList captures;
  rules::CaptureSearch search(state.Table().Cards, state.GameMode.AceTakesAll);
  for (const int card : state.CurrentHand()) {
    captures.Find(card, search);
    if (captures.IsEmpty()) visit(card, rules::CardList());
    for (const rules::CardSet takens : captures) visit(card, state.TakensOf(card, takens));
  }
}

/// The card with its first capture, or laid down when it has none.
rules::PlayCard FirstCaptureMove(rules::GameState& state, int player, int card);

/// The played card and the cards that it takes.
inline rules::CardSet CardsOf(int card, const rules::CardList& takens) {
  return takens.ToSet() | rules::CardSet::Of(card);
}

/// What the values on a table add up to after a move.
inline int TableSumAfter(int tableSum, int card, const rules::CardList& takens) {
  return takens.IsEmpty() ? tableSum + rules::ValueOf(card) : tableSum - takens.ValueSum();
}

/// Whether one of these cards would sweep a table with that sum.
inline bool CanSweep(rules::CardSet cards, int tableSum) {
  return tableSum >= 1 && tableSum <= rules::kHighestValue &&
         cards.Intersects(rules::CardSet::OfValue(tableSum));
}

}  // namespace tresk::bots
