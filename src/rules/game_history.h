#pragma once

#include <array>
#include <ranges>
#include <span>

#include "rules/game_state.h"
#include "rules/play/state_change.h"

namespace tresk::rules {

struct SinglePlay {
  int player = 0;  ///< The place in the turn order, not the seat.
  int card = 0;
  CardList takens = {};
};

/// The plays of the current hand, for the bots' heuristics. Players are counted by their place in
/// the turn order: the starting seat is 0. Its game updates it before any listener hears a change.
class GameHistory {
 public:
  explicit GameHistory(const GameState& state) : state_(state) {}

  /// Forgets everything.
  void SetUp();
  void UpdateHistory(const IGameStateChange& change);

  /// The place of the seat to move.
  int CurrentPlayerIndex() const;
  /// The cards played so far, by place.
  std::span<const CardList> PlayerHands() const {
    return std::span(playerHands).first(state_.SeatCount());
  }
  /// The plays, the most recent first.
  auto PlayStack() const { return std::span(plays_).first(playCount_) | std::views::reverse; }

  /// By rank: an odd number of its cards have captured, or been taken in a sum.
  std::array<bool, Card::NumberOfRanks> unpaired{};

 private:
  void Record(int card, const CardList& takens);
  void FlipPairing(int card) { unpaired[RankIndexOf(card)] ^= true; }

  const GameState& state_;
  std::array<CardList, kMaxSeats> playerHands;
  std::array<SinglePlay, Card::NumberOfCards> plays_;
  int playCount_ = 0;
};

}  // namespace tresk::rules
