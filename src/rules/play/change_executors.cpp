/*
 * Carries changes into the state and back: cards move between zones, the turn moves between seats,
 * and the end of a hand updates the match. Undoing a card move is the same move with its zones
 * swapped.
 */
#include "rules/play/change_executors.h"

#include "platform/base/errors.h"
#include "rules/game.h"

namespace tresk::rules {
namespace {

void MoveCards(GameState& state, const CardList& cards, int from, int to) {
  state.ZoneById(from).RemoveCards(cards);
  state.ZoneById(to).AddCards(cards);
}

}  // namespace

const ApplyExecutor& ApplyExecutor::GetApplyExecutor() {
  static constexpr ApplyExecutor kExecutor;
  return kExecutor;
}

void ApplyExecutor::Visit(const CardStateChange& change, IGame& game) const {
  MoveCards(Game::From(game).GameState, change.affectedCards, change.fromZone, change.toZone);
}

void ApplyExecutor::Visit(const TurnStateChange& change, IGame& game) const {
  GameState& state = Game::From(game).GameState;
  state.CurrentPlayer = state.PlayerAt(change.nextPlayer);
}

// Accept must be given an ApplyExecutor itself: through IApplyExecutor a TreskEndGame would land
// here too and be refused.
void ApplyExecutor::Visit(const EndGame&, IGame&) const {
  throw ArgumentError("chabge is not a valid instance");
}

void ApplyExecutor::Visit(const TreskEndGame& change, IGame& game) const {
  Game& finished = Game::From(game);
  // Replaces the whole list, so a hand that the executor has already added is not counted twice.
  finished.MatchState->previousScore = change.PreviousScores;
  finished.MatchState->matchResult = change.Result;
  finished.GameState.FinishedGame = true;
}

const UndoExecutor& UndoExecutor::GetUndoExecutor() {
  static constexpr UndoExecutor kExecutor;
  return kExecutor;
}

void UndoExecutor::Visit(const CardStateChange& change, GameState& state) const {
  MoveCards(state, change.affectedCards, change.toZone, change.fromZone);
}

void UndoExecutor::Visit(const TurnStateChange& change, GameState& state) const {
  state.CurrentPlayer = {};
  // A previousPlayer of -1 marks the first deal, so the turn goes back to nobody.
  if (change.previousPlayer != -1) state.CurrentPlayer = state.PlayerAt(change.previousPlayer);
}

void UndoExecutor::Visit(const EndGame&, GameState&) const {
  throw NotSupportedError("The end of a hand cannot be undone");
}

}  // namespace tresk::rules
