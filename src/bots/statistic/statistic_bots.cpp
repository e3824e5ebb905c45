/*
 * Picks a card without searching: an evaluator lists the moves with their points, each move is
 * played on a clone to find the risk it leaves, and two cuts, relative to the highest points and
 * the highest risk, narrow the choice. The subclasses supply the evaluator through
 * `GetMoveEvaluator`, and the old bot skips this path for the opening card of a `Treskone` hand.
 * An evaluator refers to the state of the game it was built on, so it must be dropped while that
 * game still lives.
 */
#include "bots/statistic/statistic_bots.h"

#include "bots/statistic/evaluators.h"
#include "rules/cards/insertion_sort.h"
#include "rules/game.h"

namespace tresk::bots {

using namespace rules;

namespace {

int Compare(float a, float b) { return (a > b) - (a < b); }

/// Less risk and more points each speak for a move; when they disagree the moves tie. That is no
/// strict weak order, so it must never reach a standard sort.
bool IsBetter(const Move& x, const Move& y) {
  // Each comparison gives -1, 0 or 1: equal risk with more points sums to 0 - 1 = -1 and wins,
  // while less risk with fewer points sums to -1 + 1 = 0 and ties.
  return Compare(x.Risk, y.Risk) + Compare(y.Points, x.Points) < 0;
}

bool IsOpeningOfTreskone(const GameState& state) {
  return state.GameMode.Treskone && std::ranges::all_of(state.Players(), [&](const Player& seat) {
           return state.ZoneById(seat.Id).Cards.Count() == state.GameMode.GetCards();
         });
}

// Walks the hand from the highest rank down, gold last within a rank, and tracks the longest run.
// With 7, 7, 4, 4, 4 and no gold, the third 4 counts 3 and beats the pair.
int OpeningCard(const GameState& state, CardList hand) {
  InsertionSort(hand, [](int a, int b) {
    return RankOf(a) != RankOf(b) ? RankOf(a) > RankOf(b) : !IsGold(a) && IsGold(b);
  });
  std::array<int, Card::NumberOfRanks> counts{};
  int candidate = hand.First();
  int best = -1;
  for (const int card : hand) {
    const int count = ++counts[RankIndexOf(card)];
    // The comparison is strict, so of two plain pairs the higher rank stays.
    if (count <= best || state.IsTakeAllAce(card)) continue;
    best = count;
    // With two plain fives and the gold one, the second plain five is opened and the gold stays in
    // hand. Under `Napola` the golds up to `kGoldThree` may be opened too.
    if (!IsGold(card) || (state.GameMode.Napola && card <= kGoldThree)) candidate = card;
  }
  return candidate;
}

}  // namespace

Optional<PlayCard> StatisticBot::CalculateMove(int playerId, Game& game) {
  const CardList& hand = game.GameState.ZoneById(playerId).Cards;
  if (hand.IsEmpty()) return {};
  if (hand.Count() == 1 && game.GameState.Table().Cards.IsEmpty()) {
    return PlayCard{playerId, hand.First()};
  }
  std::vector<Move> moves = GetMoveEvaluator(game)->FindMoves();
  for (Move& move : moves) {
    // A fresh clone for each move keeps the trials apart. The second evaluator is built after
    // `Process`, since the risk is read from the state that the move leaves.
    const Ref<Game> after = game.Clone();
    after->Process(PlayCard{after->GameState.CurrentPlayer->Id, move.Card, move.Takens});
    move.Risk = GetMoveEvaluator(*after)->CalculateRisk(move);
  }
  const Move best = GetBestMove(points, risk, moves);
  return PlayCard{playerId, best.Card, best.Takens};
}

Move StatisticBot::GetBestMove(float pointThreshold, float riskThreshold,
                               std::vector<Move>& moves) {
  if (moves.empty()) throw ArgumentOutOfRangeError("moves", "There is no legal move");
  InsertionSort(moves, [](const Move& a, const Move& b) { return a.Points < b.Points; });
  // With a share of 0.6 and points of 10, 7 and 5, the cut is 6 and keeps 10 and 7. If the highest
  // is -2, the cut of -1.2 drops every move, and the highest is returned outright.
  const float fewestPoints = pointThreshold * moves.back().Points;
  std::vector<Move> candidates = moves;
  std::erase_if(candidates, [=](const Move& move) { return move.Points < fewestPoints; });
  if (candidates.empty()) return moves.back();

  // For a range, `minmax` returns copies, so `safest` outlives the erasure below.
  const auto [safest, riskiest] = std::ranges::minmax(candidates, {}, &Move::Risk);
  // With a share of 0.3, risks of 4 and 1 give a cut of 1.2 and keep the 1; risks of 4 and 2 leave
  // nothing, and the safest is returned.
  const float mostRisk = riskThreshold * riskiest.Risk;
  std::erase_if(candidates, [=](const Move& move) { return move.Risk > mostRisk; });
  if (candidates.empty()) return safest;
  InsertionSort(candidates, IsBetter);
  return candidates.front();
}

Ref<StatisticRiskBot> StatisticRiskBot::CreateBot(float points, float risk,
                                                  const BenefitPoints& benefits) {
  return MakeRef<StatisticRiskBot>(points, risk, benefits);
}

Ref<StatisticRiskBot> StatisticRiskBot::ReadyForTreskone() {
  return CreateBot(0.9f, 0.9f,
                   BenefitPoints("0.9,0.3,0.9,0.7,0.2,0.2,0.8,0.7,0.1,0.9,0.3,0.6,1.0,1.1,3.5"));
}

Ref<StatisticRiskBot> StatisticRiskBot::ReadyForClassic() {
  return CreateBot(0.6f, 0.3f,
                   BenefitPoints("0.8,0.5,0.6,0.4,0.9,1.3,0.1,0.9,0.5,1.5,0.3,0.3,0.6,0.4,3.5"));
}

Ref<StatisticRiskBot> StatisticRiskBot::ReadyForBizarre() {
  return CreateBot(0.8f, 0.3f,
                   BenefitPoints("1.4,0.7,0.4,0.4,0.5,0.2,0.8,1.2,0.2,1.5,1.0,1.0,0.3,1.2,3.5"));
}

std::unique_ptr<MoveEvaluator> StatisticRiskBot::GetMoveEvaluator(Game& game) const {
  return std::make_unique<GenericMoveEvaluator>(game.GameState, benefit, game.GameHistory);
}

Ref<OldStatisticBot> OldStatisticBot::CreateBot(float points, float risk,
                                                const BenefitPoints& benefits) {
  return MakeRef<OldStatisticBot>(points, risk, benefits);
}

Optional<PlayCard> OldStatisticBot::CalculateMove(int playerId, Game& game) {
  const GameState& state = game.GameState;
  if (!IsOpeningOfTreskone(state)) return StatisticBot::CalculateMove(playerId, game);
  return PlayCard{playerId, OpeningCard(state, state.ZoneById(playerId).Cards)};
}

std::unique_ptr<MoveEvaluator> OldStatisticBot::GetMoveEvaluator(Game& game) const {
  return std::make_unique<OldMoveEvaluator>(game.GameState, benefit);
}

}  // namespace tresk::bots
