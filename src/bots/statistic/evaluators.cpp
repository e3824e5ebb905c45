/*
 * Scores moves as weighted sums of yes-or-no features and small counts, with separate methods for
 * captures, for cards laid without taking, and for risk. The point methods expect the table as it
 * is before the move, while `CalculateRisk` reads it as it stands at the call and so describes the
 * outcome only once the move has been applied. Hand and history facts are gathered at
 * construction, so an evaluator serves one turn.
 */
#include "bots/statistic/evaluators.h"

#include "bots/legal_moves.h"

// Sums of floats depend on their order, and thresholds are compared with them: keep the terms'.

namespace tresk::bots {

using namespace rules;

namespace {

constexpr CardSet kSevenOnly = CardSet::Of(kGoldSeven);
constexpr CardSet kSevenOrKing = CardSet::Of(kGoldSeven, kGoldKing);
constexpr CardSet kAceTargets = CardSet::Of(kGoldSeven, kGoldKing, kGoldTwo, kGoldThree);
constexpr CardSet kNapolaRanks =
    kAces | CardSet::OfRank(Ranks::Two) | CardSet::OfRank(Ranks::Three);

// Both arguments are evaluated even when the condition is false, so `weight` must be computable
// either way.
constexpr float If(bool condition, float weight) { return condition ? weight : 0; }

/// Adds the weights for winning a gold, then a seven or a six.
float WithGoldAndPrimiera(float sum, const BenefitPoints& benefit, int card,
                          const CardList& takens) {
  const CardSet won = CardsOf(card, takens);
  return sum + If(won.Intersects(kGolds), benefit.GoldCard) +
         If(won.Intersects(kSixes | kSevens), benefit.PrimieraCard);
}

/// Adds the weights for capturing one of the prizes, then for capturing with one.
float WithPrizes(float sum, const BenefitPoints& benefit, int card, const CardList& takens,
                 CardSet prizes) {
  return sum + If(takens.ToSet().Intersects(prizes), benefit.TableGoldSeven) +
         If(prizes.Contains(card), benefit.HandGoldSeven);
}

}  // namespace

// The base is built first, so `inHand` and `WhoPlayed` can be used here. `history` must outlive
// the evaluator.
WeightedMoveEvaluator::WeightedMoveEvaluator(GameState& state, const BenefitPoints& benefit,
                                             const GameHistory& history)
    : MoveEvaluator(state, benefit, &history),
      haveAce(inHand.Intersects(kAces)),
      playedAces(std::ranges::count_if(
          history.PlayStack(), [](const SinglePlay& play) { return kAces.Contains(play.card); })),
      playedGoldAce(WhoPlayed(kGoldAce)) {}

float WeightedMoveEvaluator::CalculateRisk(const Move&) const {
  float golds = 0;
  // A lone gold with two cards of its rank unaccounted for gives 2 * 0.8 here by default, and
  // `SweepChance` adds 2 * 1.0, for 3.6 in all.
  for (const int card : table.Cards.Only(kGolds)) golds += RiskLosingCard(card, table.Cards);
  return golds * benefit.GoldCard + SweepChance() * benefit.GiveTresk;
}

float WeightedMoveEvaluator::AceUsage(int card, const CardList& takens) const {
  if (!kAces.Contains(card)) {
    if (!haveAce) return 0;
    // Playing another card while a target lies there passes up the ace's chance and costs
    // `Capture`; with no target, saving the ace earns it.
    return table.Cards.ToSet().Intersects(kAceTargets) ? -benefit.Capture : benefit.Capture;
  }
  // After two aces have been played the ace is worth 0, but the penalty for a small haul stays.
  const float worth = If(playedAces < 2, benefit.AceTakesAll);
  const CardSet taken = takens.ToSet();
  // With the defaults, two cards in hand and at most one ace played, taking four cards with the
  // gold seven among them gives -1.2 + 1.2 + 2.4 + 0.6 = 3. Taking three cards with no gold, seven
  // or king gives -1.2 - 4.8 = -6.
  return If(hand.Cards.Count() >= 2, -worth) +
         (takens.Count() > 3 ? worth : -(benefit.NoAce + benefit.Capture)) +
         If(taken.Intersects(kAceTargets), 2 * worth) +
         If(taken.Intersects(kGolds | kSevens | kKings), 0.5f * worth);
}

float WeightedMoveEvaluator::TeamCapturePoints(int card, const CardList& takens,
                                               CardSet prizes) const {
  float sum = benefit.Capture + If(WillBeTresk(card, takens), benefit.TakeTresk);
  sum = WithGoldAndPrimiera(sum, benefit, card, takens);
  // A capture of one card gets neither sign. By default, a dealer-side capture of two cards starts
  // at 0.8 + 0.8, and `Pairing` can add three times 0.8.
  sum += If(takens.Count() > 1, dealerTeam ? benefit.Pairing : -benefit.Pairing);
  sum = GameOfSeven(card, takens) + (sum + benefit.Pairing * Pairing(card, takens));
  return WithPrizes(sum, benefit, card, takens, prizes) + OpenTableTerm(takens);
}

float WeightedMoveEvaluator::OpenTableTerm(const CardList& takens) const {
  // What is left must exceed the highest value, so that no single card matches its sum; a
  // remainder equal to it earns nothing.
  return If(table.Cards.ValueSum() - takens.ValueSum() > kHighestValue, benefit.Capture);
}

float WeightedMoveEvaluator::NapolaTerm(int card, const CardList& takens) const {
  if (OpponentPlayedGoldAce() || !CardsOf(card, takens).Intersects(kNapolaRanks)) return 0;
  return benefit.Napola * PossibleNapolaPoints(card, takens);
}

float WeightedMoveEvaluator::GiveTreskTerm(int card) const {
  return If(ValueOf(card) + table.Cards.ValueSum() <= kHighestValue, -benefit.GiveTresk);
}

bool WeightedMoveEvaluator::OpponentPlayedGoldAce() const {
  return playedGoldAce != -1 && playedGoldAce != playerIndex && playedGoldAce != partner;
}

float ClassicMoveEvaluator::EvaluatePoints(int card, const CardList& takens) const {
  float sum = benefit.Capture + If(WillBeTresk(card, takens), benefit.TakeTresk);
  sum = WithPrizes(sum, benefit, card, takens, kSevenOnly);
  return WithGoldAndPrimiera(sum, benefit, card, takens) +
         benefit.Cardinality * CountCardsInHand(RankOf(card)) +
         benefit.Pairing * Pairing(card, takens) + OpenTableTerm(takens);
}

float ClassicMoveEvaluator::EvaluatePointsSingleCard(int card) const {
  // A plain seven counts as a risk too until the gold seven is captured.
  const bool risksGold = IsGold(card) || (kSevens.Contains(card) && !IsCaptured(kGoldSeven));
  return benefit.Cardinality * CountCardsInHand(RankOf(card)) - If(risksGold, benefit.GoldCard) +
         GiveTreskTerm(card);
}

float TreskoneMoveEvaluator::EvaluatePoints(int card, const CardList& takens) const {
  return TeamCapturePoints(card, takens, kSevenOnly);
}

float TreskoneMoveEvaluator::EvaluatePointsSingleCard(int card) const {
  const auto played = History().PlayerHands();
  const bool isEarly = played[0].Count() <= 4;
  float sum = benefit.Cardinality * CountCardsInHand(RankOf(card)) +
              If(playerIndex == 0 && isEarly && RankOf(card) <= Ranks::Five, benefit.LowerCard) -
              If(IsGold(card), benefit.GoldCard);
  if (kSevens.Contains(card)) {
    // No earlier seven gives -1, which matches neither seat, so the bonus needs a seven already
    // played by this side.
    const int lastSeven = WhoPlayedLast(Ranks::Seven);
    const bool followsOwnSide = lastSeven == partner || lastSeven == playerIndex;
    sum += played[playerIndex].Count() < 5
               ? -benefit.Seven
               : If(!inHand.Contains(kGoldSeven) && isEarly && followsOwnSide, benefit.Seven);
  }
  return sum + GiveTreskTerm(card);
}

float GenericMoveEvaluator::EvaluatePoints(int card, const CardList& takens) const {
  // The gold king is a prize whatever the mode says; the mode gates the other two terms alone.
  return TeamCapturePoints(card, takens, kSevenOrKing) +
         If(state.GameMode.AceTakesAll, AceUsage(card, takens)) +
         If(state.GameMode.Napola, NapolaTerm(card, takens));
}

float BizarreMoveEvaluator::EvaluatePoints(int card, const CardList& takens) const {
  float sum =
      benefit.Capture + AceUsage(card, takens) + If(WillBeTresk(card, takens), benefit.TakeTresk);
  sum = WithGoldAndPrimiera(sum, benefit, card, takens) +
        benefit.Cardinality * CountCardsInHand(RankOf(card)) +
        benefit.Pairing * Pairing(card, takens);
  return WithPrizes(sum, benefit, card, takens, kSevenOrKing) + NapolaTerm(card, takens);
}

float BizarreMoveEvaluator::EvaluatePointsSingleCard(int card) const {
  const Ranks rank = RankOf(card);
  const bool goldIsGone = IsCaptured(Card::Get(rank, Suits::Golds).Id);
  // The hand count works against the card here: by default a lone card starts at 0 and one of a
  // pair at -0.8. A lone plain two with the gold two captured then gets 0.8, less 0.5 while the
  // napola penalty applies.
  return benefit.Cardinality * (1 - CountCardsInHand(rank)) - If(IsGold(card), benefit.GoldCard) +
         If(goldIsGone && (rank == Ranks::Seven || rank == Ranks::King), benefit.Seven) +
         If(goldIsGone && (rank == Ranks::Two || rank == Ranks::Three), benefit.LowerCard) +
         GiveTreskTerm(card) -
         If(kNapolaRanks.Contains(card) && !OpponentPlayedGoldAce(), benefit.Napola);
}

float BizarreMoveEvaluator::CalculateRisk(const Move& move) const {
  const auto invites = [this](int gold) {
    return !IsCaptured(gold) && table.Cards.ToSet().Intersects(CardSet::OfRank(RankOf(gold)));
  };
  return WeightedMoveEvaluator::CalculateRisk(move) +
         If(invites(kGoldTwo) || invites(kGoldThree), benefit.LowerCard);
}

float OldMoveEvaluator::EvaluatePoints(int card, const CardList& takens) const {
  const GameMode& mode = state.GameMode;
  // The `+ 1` belongs to the second branch alone. By default a plain capture starts at 1 and a
  // sweep at 1.8, while a take-all ace starts at 1.2 with four cards or more and at 0 below that.
  float sum = state.IsTakeAllAce(card) ? If(takens.Count() >= 4, benefit.AceTakesAll)
                                       : If(WillBeTresk(card, takens), benefit.TakeTresk) + 1;
  sum = WithPrizes(sum, benefit, card, takens, mode.GoldKing ? kSevenOrKing : kSevenOnly);
  sum += If(mode.Napola, PossibleNapolaPoints(card, takens));
  return WithGoldAndPrimiera(sum, benefit, card, takens);
}

float OldMoveEvaluator::EvaluatePointsSingleCard(int card) const {
  const GameMode& mode = state.GameMode;
  const Ranks rank = RankOf(card);
  if (IsGold(card) || rank == Ranks::Seven || (mode.GoldKing && rank == Ranks::King)) return -1;
  if (mode.Napola && kNapolaRanks.Contains(card)) {
    // While the opponents have won none of the gold ace, two and three, an own run of 0 gives -3,
    // a run of 1 gives -2, and 3 or more gives 0.
    return DefendingNapola() ? std::min(CurrentNapolaPoints() - 3, 0) : -1;
  }
  if (rank != MostFrequentRank()) return 0;
  return If(IsSafeToLay(card) ? rank < Ranks::Six : rank > Ranks::Six, 1);
}

bool OldMoveEvaluator::IsSafeToLay(int card) const {
  const CardList others(CardSet::OfRank(RankOf(card)) - CardSet::Of(card));
  // An empty table passes, as `all_of` holds for an empty range.
  return std::ranges::all_of(others, [this](int other) { return IsCaptured(other); }) ||
         std::ranges::all_of(table.Cards, [=](int lying) {
           return RankOf(lying) > Ranks::Six || RankIndexOf(card) + RankIndexOf(lying) > 9;
         });
}

/// A tie goes to the rank that reaches the count first.
Ranks OldMoveEvaluator::MostFrequentRank() const {
  std::array<int, Card::NumberOfRanks> counts{};
  int best = 0;
  Ranks mostFrequent = Ranks::Ace;
  for (const int card : hand.Cards) {
    if (++counts[RankIndexOf(card)] <= best) continue;
    // A count passes `best` by one at most, so one step keeps them equal.
    ++best;
    mostFrequent = RankOf(card);
  }
  return mostFrequent;
}

float OldMoveEvaluator::CalculateRisk(const Move& move) const {
  const CardList& left = table.Cards;
  const float laid = If(move.Takens.IsEmpty(), 1);
  // A bare table has nothing to lose; a take-all ace still costs 1, or 2 if it took nothing.
  if (left.IsEmpty()) return If(state.IsTakeAllAce(move.Card), 1 + laid);
  return laid + RiskLosingCard(kGoldSeven, left) +
         If(state.GameMode.GoldKing, RiskLosingCard(kGoldKing, left)) + SweepChance() +
         SumOfSeven() + LowCardsTaken(left) + MuleCard(move.Card, move.Takens);
}

}  // namespace tresk::bots
