#pragma once

#include <string>
#include <vector>

#include "bots/seat_zones.h"
#include "bots/statistic/benefit_points.h"
#include "rules/game_history.h"

namespace tresk::bots {

/// An evaluated move.
struct Move {
  int Card = 0;
  rules::CardList Takens = {};
  float Points = 0;  ///< How good the move is in itself.
  float Risk = 0;    ///< How exposed it leaves the table; set by the bot.

  std::string ToString() const;
};

/// Looks at one state from the side of the seat to move, and counts the cards for its subclasses,
/// which weigh what it finds. It refers to the state and the history: use it once, then drop it.
/// Players are counted by their place in the turn order, as in the history.
class MoveEvaluator : protected SeatZones {
 public:
  /// Without a history, the features that need one throw.
  MoveEvaluator(rules::GameState& state, const BenefitPoints& benefits,
                const rules::GameHistory* history);
  virtual ~MoveEvaluator() = default;

  /// Every move of the seat to move, with its points.
  virtual std::vector<Move> FindMoves() const;
  virtual float EvaluatePoints(int card, const rules::CardList& takens) const;
  virtual float EvaluatePointsSingleCard(int card) const;
  /// To be asked of an evaluator on the state after the move.
  virtual float CalculateRisk(const Move& move) const;

  rules::Possibilities GetPossibilities(int playedCard) const;
  bool IsLastCard() const { return state.IsLastCard(); }
  bool WillBeTresk(int card, const rules::CardList& takens) const;
  int CountCardsInHand(rules::Ranks rank) const;
  /// How many ranks of a sum it helps this side to flip: the dealer's wants them paired.
  float Pairing(int card, const rules::CardList& takens) const;
  bool IsCaptured(int card) const { return captured_.Contains(card); }
  /// How many cards could take this one.
  float RiskLosingCard(int card, const rules::CardList& remainingCards) const;
  /// How many cards of that rank are unaccounted for.
  float RiskLosingCardByRank(rules::Ranks rank, const rules::CardList& remainingCards) const;
  static float LowCardsTaken(const rules::CardList& remainingCards);
  /// 1 when a seven could capture something.
  float SumOfSeven() const;
  float MuleCard(int playedCard, const rules::CardList& takenCards) const;
  /// The other side holds none of the three lowest golds.
  bool DefendingNapola() const;
  int CurrentNapolaPoints() const;
  /// How many of the three lowest golds the move involves.
  static int PossiblePoints(int playedCard, const rules::CardList& takens);
  int PossibleNapolaPoints(int playedCard, const rules::CardList& takens) const;
  float GameOfSeven(int card, const rules::CardList& takens) const;

  // The most recent match among the plays of the hand, or -1.
  int LastPlayedBy(int place) const;
  int WhoPlayedLast(rules::Ranks rank) const;
  int WhoPlayed(int card) const;
  int WhoTaken(int card) const;
  int WhoTakenLast(rules::Ranks rank) const;

 protected:
  const rules::GameHistory& History() const;
  /// The exposure of a table that one card could sweep; 0 for any other.
  float SweepChance() const;

  const BenefitPoints benefit;
  rules::GameState& state;
  const rules::CardSet inHand;
  const int sevenInHand;
  int playerIndex = 0;
  bool dealerTeam = false;
  int players = 0;
  int partner = 0;
  int previousOpponent = 0;
  int nextOpponent = 0;

 private:
  int WhoPlayedAnyOf(rules::CardSet cards) const;
  int WhoTookAnyOf(rules::CardSet cards) const;

  const rules::GameHistory* history;
  const rules::CardSet captured_;
};

}  // namespace tresk::bots
