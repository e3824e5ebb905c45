/*
 * Looks up six zones once, from the side of the seat to move at construction, and keeps references
 * to them. Later changes to a zone's cards show through, but a new `CurrentPlayer` does not rebind
 * anything, so a turn change needs a new object.
 */
#pragma once

#include "rules/game_state.h"

namespace tresk::bots {

/// The zones of a state from the side of the seat to move. It refers to the state.
struct SeatZones {
  // Teams must be numbered 0 and 1 for `1 - TeamId` to be the other side.
  explicit SeatZones(const rules::GameState& state)
      : currentTreske(state.ZoneById(rules::GameZone::TreskeOf(state.CurrentPlayer->TeamId))),
        currentCaptured(state.ZoneById(rules::GameZone::CapturedOf(state.CurrentPlayer->TeamId))),
        opponentTreske(state.ZoneById(rules::GameZone::TreskeOf(1 - state.CurrentPlayer->TeamId))),
        opponentCaptured(
            state.ZoneById(rules::GameZone::CapturedOf(1 - state.CurrentPlayer->TeamId))),
        hand(state.ZoneById(state.CurrentPlayer->Id)),
        table(state.Table()) {}

  rules::CardSet OwnCards() const {
    return currentTreske.Cards.ToSet() | currentCaptured.Cards.ToSet();
  }
  rules::CardSet OpponentCards() const {
    return opponentTreske.Cards.ToSet() | opponentCaptured.Cards.ToSet();
  }

  const rules::Zone& currentTreske;
  const rules::Zone& currentCaptured;
  const rules::Zone& opponentTreske;
  const rules::Zone& opponentCaptured;
  const rules::Zone& hand;
  const rules::Zone& table;
};

}  // namespace tresk::bots
