/*
 * Checks a move against the current state in a fixed order and returns the first rule it breaks:
 * turn, hand, cards on the table, one card before several, then the sum. A card laid without
 * taking anything skips the capture rules.
 */
#include "rules/play/action_validator.h"

#include "rules/game.h"

namespace tresk::rules {
namespace {

/// Each taken card must use up a table card of its own, so an id named twice fails.
bool AllLieOnTable(const CardList& taken, CardSet table) {
  for (const int card : taken) {
    if (!Card::IsCardId(card) || !table.Contains(card)) return false;
    table -= CardSet::Of(card);
  }
  return true;
}

ActionValidity ValidateCapture(const GameState& state, const PlayCard& move) {
  const CardSet table = state.Table().Cards.ToSet();
  if (!AllLieOnTable(move.TakenCards, table)) return ActionValidity::TakenCardNotInTable;

  const int sum = move.TakenCards.ValueSum();
  const bool takesSeveral = move.TakenCards.Count() > 1;
  // Taking 3 and 4 is refused while a 7 lies on the table, whatever card is played. A sum above
  // the highest value has no single card to match.
  if (takesSeveral && sum <= kHighestValue && table.Intersects(CardSet::OfValue(sum))) {
    return ActionValidity::TakeSingleNotValid;
  }
  // A take-all ace skips the sum, but may not take several cards while an ace lies on the table.
  if (state.IsTakeAllAce(move.PlayedCard)) {
    return takesSeveral && table.Intersects(kAces) ? ActionValidity::AceTakesAllMustTakeAnAce
                                                   : ActionValidity::Ok;
  }
  return sum == ValueOf(move.PlayedCard) ? ActionValidity::Ok : ActionValidity::TakenSumNotCorrect;
}

}  // namespace

const IActionValidator& ActionValidator::GetValidator() {
  static constexpr ActionValidator kValidator;
  return kValidator;
}

ActionValidity ActionValidator::Visit(IGame& game, const StartGame&) const {
  return Game::From(game).GameState.Started() ? ActionValidity::GameAlreadyStarted
                                              : ActionValidity::Ok;
}

ActionValidity ActionValidator::Visit(IGame& game, const PlayCard& action) const {
  const GameState& state = Game::From(game).GameState;
  // Started is tested first, so CurrentPlayer is read only in a hand that has begun.
  if (!state.Started() || action.PlayerId != state.CurrentPlayer->Id) {
    return ActionValidity::NotYourTurn;
  }
  if (!state.CurrentHand().Contains(action.PlayedCard)) return ActionValidity::CardNotInHand;
  return action.TakenCards.IsEmpty() ? ActionValidity::Ok : ValidateCapture(state, action);
}

}  // namespace tresk::rules
