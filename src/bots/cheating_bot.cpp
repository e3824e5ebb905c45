/*
 * Drops the legal moves that leave a table the next hand can sweep, then lets the greedy bot's
 * valuation choose among the rest, or among all when none is left.
 */
#include "bots/cheating_bot.h"

#include "bots/greedy_bot.h"
#include "bots/legal_moves.h"
#include "rules/game.h"

namespace tresk::bots {

using namespace rules;

Optional<PlayCard> CheatingBot::CalculateMove(int player, Game& game) {
  const GameState& state = game.GameState;
  const SeatZones zones = SetZones(state);
  if (zones.hand.Cards.IsEmpty()) return {};

  // The seats wrap around: of four, seat 3 is followed by seat 0.
  const CardSet nextHand = state.ZoneById((player + 1) % state.SeatCount()).Cards.ToSet();
  const int tableSum = zones.table.Cards.ValueSum();
  const std::vector<Move> legal = GreedyBot::LegalMoves(game);
  std::vector<Move> safe = legal;
  std::erase_if(safe, [&](const Move& move) {
    return CanSweep(nextHand, TableSumAfter(tableSum, move.playedCard, move.takens));
  });
  const Move best = GreedyBot::BestMove(safe.empty() ? legal : safe);
  return PlayCard{player, best.playedCard, best.takens};
}

}  // namespace tresk::bots
