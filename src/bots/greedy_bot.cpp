/*
 * Lists the legal moves, drops those that leave a sweep to an unseen card, and picks the best of
 * the rest by card value. If nothing is left, it picks from the full list, as `BestMove` needs at
 * least one move.
 */
#include "bots/greedy_bot.h"

#include "bots/legal_moves.h"
#include "rules/game.h"

namespace tresk::bots {

using namespace rules;

namespace {

constexpr std::array kBasicCardValues{16, 12, 13, 14, 15, 18, 29, 10, 10, 10};
constexpr int kGoldValue = 10;
constexpr int kSettebelloValue = 100;

}  // namespace

Optional<PlayCard> GreedyBot::CalculateMove(int player, Game& game) {
  const std::vector<Move> legal = LegalMoves(game);
  if (legal.empty()) return {};
  std::vector<Move> safe = legal;
  std::erase_if(safe, [&](const Move& move) { return BringToTresk(move, game); });
  const Move best = BestMove(safe.empty() ? legal : safe);
  return PlayCard{player, best.playedCard, best.takens};
}

int GreedyBot::CalculateCardValue(int card) {
  // Checked first, because the card's rank indexes the table below. The gold seven comes to 29 +
  // 10 + 100 = 139.
  Card::CheckCardId(card);
  return kBasicCardValues[RankIndexOf(card)] + (IsGold(card) ? kGoldValue : 0) +
         (card == kGoldSeven ? kSettebelloValue : 0);
}

int GreedyBot::CalculateSumValue(const CardList& cards) {
  int sum = 0;
  for (const int card : cards) sum += CalculateCardValue(card);
  return sum;
}

std::vector<GreedyBot::Move> GreedyBot::LegalMoves(Game& game) {
  std::vector<Move> moves;
  ForEachLegalMove(game.GameState,
                   [&](int card, const CardList& takens) { moves.push_back({card, takens}); });
  return moves;
}

bool GreedyBot::BringToTresk(const Move& move, const Game& game) {
  const GameState& state = game.GameState;
  // On a table of 5, laying a 4 leaves 9, which an unseen nine sweeps; taking the 5 leaves 0,
  // which nothing can.
  return CanSweep(state.UnseenCards(),
                  TableSumAfter(state.Table().Cards.ValueSum(), move.playedCard, move.takens));
}

GreedyBot::Move GreedyBot::BestMove(std::span<const Move> moves) {
  // A capture gains its cards and a laid card is lost, so any capture beats any laid card.
  return *std::ranges::max_element(moves, {}, [](const Move& move) {
    // Laying a card worth 10 scores -10 and beats one worth 18, at -18.
    const int value = CalculateSumValue(move.Cards());
    return move.takens.IsEmpty() ? -value : value;
  });
}

}  // namespace tresk::bots
