/*
 * Switches a card view between its named states, showing the matching state object and remembering
 * the state before, to which TurnOver returns.
 */
#include "match/cards/card_selector.h"

namespace tresk::match {

void BaseCardSelector::SetCurrentState(std::string state) {
  LastState = std::exchange(currentState_, std::move(state));
  for (const Node& look : AvailableStates) look.SetActive(look.Name() == currentState_);
  if (front) front.SetActive(currentState_ != card_state::kFlipped);
}

void BaseCardSelector::TurnOver() {
  if (currentState_ != card_state::kFlipped) return SetCurrentState(card_state::kFlipped);
  // Selected, then flipped, comes back as "None"; "Disabled" comes back as "Disabled". The state
  // is passed by value, as SetCurrentState overwrites LastState.
  SetCurrentState(LastState == card_state::kSelected ? card_state::kNone : LastState);
}

}  // namespace tresk::match
