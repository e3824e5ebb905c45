/*
 * Pairs each legal move with its points and supplies the measures of table, hand and history that
 * the evaluators combine. `FindMoves` leaves the risk alone: `CalculateRisk` is a separate call.
 * The hand and the captured cards are gathered into sets at construction, while the table is read
 * live, so the two can describe different moments once a move is applied. Methods that go through
 * `History()` throw when there is none.
 */
#include "bots/statistic/move_evaluator.h"

#include "bots/legal_moves.h"
#include "platform/base/format.h"

namespace tresk::bots {

using namespace rules;

namespace {

constexpr CardSet kNapolaStart = CardSet::Of(kGoldAce, kGoldTwo, kGoldThree);

/// How many golds in a row, from `first` up to `last`, are among the cards.
int GoldRun(CardSet cards, int first, int last) {
  // This needs the golds' numbers to follow one another from ace to king. A missing first card
  // gives 0.
  int card = first;
  while (card <= last && cards.Contains(card)) ++card;
  return card - first;
}

}  // namespace

std::string Move::ToString() const {
  return Format("[Move: Card={0}, Takens={1}, Points={2}, Risk={3}]", Card, Takens.ToString(),
                Points, Risk);
}

MoveEvaluator::MoveEvaluator(GameState& state, const BenefitPoints& benefits,
                             const GameHistory* history)
    : SeatZones(state),
      benefit(benefits),
      state(state),
      inHand(hand.Cards.ToSet()),
      sevenInHand((inHand & kSevens).Count()),
      history(history),
      captured_(OwnCards() | OpponentCards()) {
  if (!history) return;
  playerIndex = history->CurrentPlayerIndex();
  dealerTeam = playerIndex % 2 == 1;
  players = static_cast<int>(history->PlayerHands().size());
  // With four seats, seat 3 gets partner 1, previous 2 and next 0. Adding `players` keeps seat 0
  // from going to -1.
  partner = (playerIndex + players / 2) % players;
  previousOpponent = (playerIndex - 1 + players) % players;
  nextOpponent = (playerIndex + 1) % players;
}

std::vector<Move> MoveEvaluator::FindMoves() const {
  std::vector<Move> moves;
  ForEachLegalMove(state, [&](int card, const CardList& takens) {
    // An ace that takes all counts as a capture even on an empty table.
    const bool isLaid = takens.IsEmpty() && !state.IsTakeAllAce(card);
    moves.push_back(
        {card, takens, isLaid ? EvaluatePointsSingleCard(card) : EvaluatePoints(card, takens)});
  });
  return moves;
}

float MoveEvaluator::EvaluatePoints(int, const CardList&) const { return 0; }

float MoveEvaluator::EvaluatePointsSingleCard(int) const { return 0; }

float MoveEvaluator::CalculateRisk(const Move&) const { return 0; }

Possibilities MoveEvaluator::GetPossibilities(int playedCard) const {
  return state.GetPossibilities(playedCard);
}

bool MoveEvaluator::WillBeTresk(int card, const CardList& takens) const {
  return !state.IsTakeAllAce(card) && !IsLastCard() && takens.Count() == table.Cards.Count();
}

int MoveEvaluator::CountCardsInHand(Ranks rank) const {
  return (inHand & CardSet::OfRank(rank)).Count();
}

float MoveEvaluator::Pairing(int card, const CardList& takens) const {
  if (takens.Count() < 2) return 0;
  // For the dealer's side the ranks marked unpaired help, for the other side the rest. The played
  // card counts too, so two takens give 0 to 3.
  const auto helps = [this](int id) { return History().unpaired[RankIndexOf(id)] == dealerTeam; };
  return helps(card) + std::ranges::count_if(takens, helps);
}

float MoveEvaluator::RiskLosingCard(int card, const CardList& remainingCards) const {
  if (IsCaptured(card)) return 0;
  const CardSet others = CardSet::OfRank(RankOf(card)) - CardSet::Of(card);
  const CardSet remaining = remainingCards.ToSet();
  // With the card on the table, the others of its rank that are neither captured nor in this hand
  // threaten it: of three, one captured and one held leave 1. Off the table, the count is of its
  // rank mates lying there.
  const int unaccounted = remaining.Contains(card) ? (others - captured_ - inHand).Count() : 0;
  return unaccounted + (others & remaining).Count();
}

float MoveEvaluator::RiskLosingCardByRank(Ranks rank, const CardList& remainingCards) const {
  return (CardSet::OfRank(rank) - captured_ - inHand - remainingCards.ToSet()).Count();
}

float MoveEvaluator::SweepChance() const {
  const CardList& cards = table.Cards;
  if (cards.Count() == 1) return RiskLosingCard(cards.First(), cards);
  if (cards.IsEmpty() || cards.ValueSum() > kHighestValue) return 0;
  // A sum of 3 becomes index 2, as ranks are numbered from 0. The tests above keep out an empty
  // table, whose index would be -1.
  return RiskLosingCardByRank(static_cast<Ranks>(cards.ValueSum() - 1), cards);
}

float MoveEvaluator::LowCardsTaken(const CardList& remainingCards) {
  return std::ranges::count_if(remainingCards, [](int id) { return RankOf(id) < Ranks::Seven; });
}

float MoveEvaluator::SumOfSeven() const {
  return GetPossibilities(Card::Get(Ranks::Seven, Suits::Clubs).Id).empty() ? 0 : 1;
}

float MoveEvaluator::MuleCard(int playedCard, const CardList& takenCards) const {
  const Ranks rank = RankOf(playedCard);
  // Playing a five on a five with the other two unseen leaves exactly 2 and gives 1. This relies
  // on `inHand` still holding the played card.
  if (RiskLosingCardByRank(rank, takenCards) != 2) return 0;
  return takenCards.Only(CardSet::OfRank(rank)).Count();
}

bool MoveEvaluator::DefendingNapola() const { return !OpponentCards().Intersects(kNapolaStart); }

int MoveEvaluator::CurrentNapolaPoints() const {
  return GoldRun(OwnCards(), kGoldAce, kGoldKing - 1);
}

int MoveEvaluator::PossiblePoints(int playedCard, const CardList& takens) {
  return (CardsOf(playedCard, takens) & kNapolaStart).Count();
}

int MoveEvaluator::PossibleNapolaPoints(int playedCard, const CardList& takens) const {
  if (!DefendingNapola()) return 0;
  const int won = CurrentNapolaPoints();
  // Before the run has three golds, each of the first three in the capture adds one: gold ace
  // held, gold two taken gives 2. Later, cards must continue the run: after three, taking the gold
  // five without the four gives 0.
  if (won < kNapolaStart.Count()) return won + PossiblePoints(playedCard, takens);
  return GoldRun(CardsOf(playedCard, takens), kGoldAce + won, kGoldKing);
}

float MoveEvaluator::GameOfSeven(int card, const CardList& takens) const {
  if (!table.Cards.ToSet().Intersects(kSevens)) return 0;
  const float seven = benefit.Seven;
  const bool takesSeven = takens.ToSet().Intersects(kSevens);
  const float ifTaking = takesSeven ? seven : 0;
  const bool playsSeven = kSevens.Contains(card);
  const float withSpareSeven = sevenInHand >= 2 && (playsSeven || !dealerTeam) ? ifTaking : 0;

  // The cases are seats at a table of four; -1, when no seven has been played, falls to the
  // default. If seat 0 or 3 played the last seven, seat 2 by default gains 0.9 by playing the gold
  // seven, and loses 0.9 by taking a seven with another card while holding it, before any pair
  // bonus.
  switch (WhoPlayedLast(Ranks::Seven)) {
    case 0:
    case 3: {
      const float pair = playsSeven && sevenInHand >= 2 ? ifTaking : 0;
      if (playerIndex == 1) return pair + ifTaking;
      if (playerIndex != 2) return pair;
      if (card == kGoldSeven) return pair + seven;
      return inHand.Contains(kGoldSeven) ? pair - ifTaking : pair;
    }
    case 1:
      if (playerIndex == 1) return ifTaking;
      return card == kGoldSeven ? seven : withSpareSeven;
    case 2:
      return (playerIndex == 0 || playerIndex == 3 ? -ifTaking : 0) + withSpareSeven;
    default:
      return 0;
  }
}

int MoveEvaluator::LastPlayedBy(int place) const {
  // The first match wins, so this gives the latest play as long as the stack is walked from the
  // newest.
  for (const SinglePlay& play : History().PlayStack()) {
    if (play.player == place) return play.card;
  }
  return -1;
}

int MoveEvaluator::WhoPlayedLast(Ranks rank) const { return WhoPlayedAnyOf(CardSet::OfRank(rank)); }

int MoveEvaluator::WhoPlayed(int card) const { return WhoPlayedAnyOf(CardSet::Of(card)); }

int MoveEvaluator::WhoTaken(int card) const { return WhoTookAnyOf(CardSet::Of(card)); }

int MoveEvaluator::WhoTakenLast(Ranks rank) const { return WhoTookAnyOf(CardSet::OfRank(rank)); }

int MoveEvaluator::WhoPlayedAnyOf(CardSet cards) const {
  for (const SinglePlay& play : History().PlayStack()) {
    if (cards.Contains(play.card)) return play.player;
  }
  return -1;
}

int MoveEvaluator::WhoTookAnyOf(CardSet cards) const {
  for (const SinglePlay& play : History().PlayStack()) {
    // Searches the takens alone; the card that made the capture is not found.
    if (cards.Intersects(play.takens.ToSet())) return play.player;
  }
  return -1;
}

const GameHistory& MoveEvaluator::History() const {
  // `OldMoveEvaluator` passes no history and must keep off the methods that call this.
  if (!history) throw NullReferenceError("The evaluator has no history");
  return *history;
}

}  // namespace tresk::bots
