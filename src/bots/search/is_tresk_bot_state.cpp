/*
 * Gives the information-set search its moves, their weights and the value of a position. The
 * listing with a cut takes every legal move and weighs it by skew; the one without arguments
 * filters each card's captures by fixed rules instead. Since a play-out may stop between two
 * deals, the result compares what the teams have taken so far, except in Treskone, which compares
 * total scores.
 */
#include "bots/search/is_tresk_bot_state.h"

#include "bots/legal_moves.h"
#include "bots/search/policies.h"
#include "bots/search/skew_rules.h"
#include "rules/cards/insertion_sort.h"
#include "rules/score/score_calculator.h"

namespace tresk::bots {

using namespace rules;

namespace {

int Sign(int lead) { return (lead > 0) - (lead < 0); }

int CertainPoints(const TeamScore& team) {
  return team.Treske.Count() + team.GoldSeven + team.Napola.Count() + team.GoldKing;
}

}  // namespace

Moves ISTreskBotState::GetAvailableMoves() {
  Moves moves;
  for (const int card : game->GameState.CurrentHand()) {
    const Possibilities captures = game->GetPossibilities(card);
    // A card that captures nothing is laid; the loop below then adds nothing, as an empty list
    // stays empty when filtered.
    if (captures.empty()) moves.push_back({{card, {}, PlayerToMove()}});
    for (const TreskMove& move : FilterPossibilities(card, captures)) moves.push_back(move);
  }
  return moves;
}

Moves ISTreskBotState::FilterPossibilities(int card, const Possibilities& possibilities) const {
  const GameState& state = game->GameState;
  CardSet decisive = CardSet::Of(kGoldSeven);
  if (state.GameMode.GoldKing) decisive |= CardSet::Of(kGoldKing);
  if (state.GameMode.Napola) decisive |= CardSet::Of(kGoldThree);

  Moves all;
  Moves preferred;
  for (const CardList& takens : possibilities) {
    const TreskMove move{{card, takens, PlayerToMove()}};
    const CardSet involved = CardsOf(card, takens);
    // The first capture that sweeps or involves a decisive card is returned alone, dropping those
    // gathered before it. The played card counts as involved too.
    if (state.WillBeTresk(card, takens) || involved.Intersects(decisive)) return {move};
    if (involved.Intersects(kSevens | kGolds)) preferred.push_back(move);
    all.push_back(move);
  }
  return preferred.empty() ? all : preferred;
}

Moves ISTreskBotState::GetAvailableMoves(int iterations, int maxLegalMoves) {
  Moves moves = AllLegalMoves();
  SkewLegalMoves(moves, iterations, maxLegalMoves);
  return moves;
}

void ISTreskBotState::SkewLegalMoves(Moves& legalMoves, int iterations) const {
  const GameState& state = game->GameState;
  const SkewRules skew(
      state.GameMode, state.CurrentHand().ToSet(), state.Table().Cards, state.IsLastCard(),
      [&state] { return state.UnseenCards(); }, static_cast<float>(iterations));
  for (TreskMove& move : legalMoves) move.Skew = skew.SkewOf(move.PlayedCard, move.Takens.ToSet());
}

void ISTreskBotState::SkewLegalMoves(Moves& legalMoves, int iterations, int maxLegalMoves) const {
  SkewLegalMoves(legalMoves, iterations);
  // An uncut list keeps its order, unsorted: five moves with a cut of five return here, while a
  // cut of three sorts them and keeps the three highest skews.
  if (maxLegalMoves >= std::ssize(legalMoves)) return;
  InsertionSort(legalMoves, [](const auto& a, const auto& b) { return a.Skew > b.Skew; });
  legalMoves.resize(std::max(maxLegalMoves, 0));
}

// The search asks this only after its descent has played a move, so a start with twelve cards held
// is down to eleven and is not taken for a new deal.
bool ISTreskBotState::IsTerminalState() const {
  const GameState& state = game->GameState;
  int held = 0;
  for (const Player& seat : state.Players()) held += state.ZoneById(seat.Id).Cards.Count();
  if (state.GameMode.Treskone) return state.FinishedGame || held == Card::NumberOfCards / 2;
  return held == 0 || held == 12;  // twelve: four seats have just been dealt again
}

int ISTreskBotState::PartialScoreDifference(int player) const {
  const GameState& state = game->GameState;
  const GameScore score = ScoreCalculator::GetScoreCalculator().CalculateGameScore(state);
  const int myTeam = state.PlayerAt(player).TeamId;
  if (state.GameMode.Treskone) return score.TotalScores[myTeam] - score.TotalScores[1 - myTeam];

  // The hand may be unfinished, so the teams are compared with each other, not with half the deck.
  const TeamScore& mine = *score.teamScores[myTeam];
  const TeamScore& theirs = *score.teamScores[1 - myTeam];
  // Certain points of 3 against 1, a better primiera, fewer cards and equal golds give 2 + 1 - 1 +
  // 0 = 2. Leading in one of the last three adds one point, whatever the margin.
  return CertainPoints(mine) - CertainPoints(theirs) +
         Sign(mine.PrimieraSum() - theirs.PrimieraSum()) +
         Sign(mine.Cards.Count() - theirs.Cards.Count()) +
         Sign(mine.Golds.Count() - theirs.Golds.Count());
}

std::unique_ptr<IBotState> ISTreskBotState::Clone() const {
  return std::make_unique<ISTreskBotState>(game->Clone(), simulation);
}

std::unique_ptr<IBotState> ISTreskBotState::CloneAndRandomize() const {
  return std::make_unique<ISTreskBotState>(RedealtGame(), simulation);
}

TreskMove ISTreskBotState::GetSimulationMove(int iterations, int maxLegalMoves) {
  return simulation.GetSimulationMove(*this, iterations, maxLegalMoves);
}

}  // namespace tresk::bots
