#pragma once

#include <span>
#include <vector>

#include "bots/bot.h"
#include "bots/candidate_move.h"

namespace tresk::bots {

/// Values every card by a fixed table. Among the moves that offer no sweep it takes the richest
/// capture, or else lays down its cheapest card.
class GreedyBot final : public InstantBot {
 public:
  using Move = CandidateMove;

  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;

  static int CalculateCardValue(int card);
  static int CalculateSumValue(const rules::CardList& cards);
  static std::vector<Move> LegalMoves(rules::Game& game);
  /// Whether the move leaves a table that an unseen card can sweep.
  static bool BringToTresk(const Move& move, const rules::Game& game);
  /// The richest capture, or else the cheapest card; the first wins a tie. `moves` is not empty.
  static Move BestMove(std::span<const Move> moves);
};

}  // namespace tresk::bots
