/*
 * Builds games for the rules tests, either a fresh hand from a seed or a hand set up card by card,
 * and prints cards and moves readably when an expectation fails.
 */
#pragma once

#include <ostream>

#include "rules/game.h"

namespace tresk::rules {

inline Ref<Game> NewHand(GameMode mode, int seats, int seed) {
  return Game::CreateGame({MakeRef<MatchState>(mode, seats, 11), seed});
}

// Bit 0 gives the first flag and bit 3 the fourth, so 5 yields {true, false, true, false} and 0 to
// 15 run through every combination of the four.
inline GameMode ModeOfBits(int bits) {
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

/// A hand in progress with seat 0 to move. The cards that it does not name lie in `rest`.
struct Position {
  CardList hand;
  CardList table;
  CardList nextHand = {39};
  CardList captured;
  GameMode mode;
  int rest = GameZone::Deck;

  Ref<Game> Load() const {
    const auto match = MakeRef<MatchState>(mode, 2, 11);
    GameState state(mode, match->numberOfPlayers);
    state.StartingPlayer = state.CurrentPlayer = state.PlayerAt(0);
    // Takes the cards out of the deck before adding them to the zone, so that no card lies in two
    // places.
    const auto place = [&](CardList cards, int zone) {
      state.Deck().RemoveCards(cards);
      state.ZoneById(zone).AddCards(cards);
    };
    place(hand, GameZone::Player0);
    place(nextHand, GameZone::Player1);
    place(table, GameZone::Table);
    place(captured, GameZone::Captured0);
    // Must come last, when the deck holds just the cards that no field named. The list is passed
    // by value, so emptying the deck does not disturb it.
    place(state.Deck().Cards, rest);
    return Game::LoadGame(state, match);
  }
};

inline void PrintTo(const CardList& cards, std::ostream* out) { *out << cards.ToString(); }
inline void PrintTo(const PlayCard& move, std::ostream* out) { *out << move.ToString(); }

}  // namespace tresk::rules
