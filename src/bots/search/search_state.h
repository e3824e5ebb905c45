#pragma once

#include <array>
#include <vector>

#include "bots/search/tresk_move.h"
#include "rules/game_state.h"

namespace tresk::rules {
class MatchState;
}

namespace tresk::bots {

class SkewRules;

using SearchMoves = std::vector<SearchMove>;

/// A hand as the information-set search plays it out: the rules of `rules::Game` in a small value
/// that copies without allocating, with no events, history or checks, so every move it is given
/// must be legal. Its piles keep their order, because that order decides which move a seeded
/// search picks; what the teams have taken is a set.
class SearchState {
 public:
  /// The hand as it stands, from the side of the seat to move.
  explicit SearchState(const rules::GameState& state);
  /// The next hand of the match from the seed, dealt as `rules::Game::CreateGame` and its
  /// `StartGame` deal it; it sets the match's starting seat as they do.
  static SearchState NewHand(rules::MatchState& match, int seed);

  int PlayerToMove() const { return mover_; }
  /// How many cards the seat to move holds.
  int HandCount() const { return hands_[mover_].Count(); }
  /// Deals the other seats' cards among them again and shuffles the deck, with the thread's
  /// generator, as `ISTreskBotState::CloneAndRandomize` does.
  void Redeal();
  /// Replaces `moves` with the legal moves of the seat to move, in hand order, skewed for that
  /// iteration and cut to the best `maxLegalMoves`. Looking for sums sorts the table, as in the
  /// rules engine.
  void ListMoves(int iteration, int maxLegalMoves, SearchMoves& moves);
  /// The same moves in hand order, not yet skewed.
  void ListPlainMoves(SearchMoves& moves);
  /// How many moves `ListPlainMoves` would list, without listing them; it leaves the table as
  /// that does.
  int CountPlainMoves();
  /// The move at `index` of those that `ListPlainMoves` lists, unskewed, as last counted.
  SearchMove PlainMove(int index);
  /// Gives the listed moves their skews for that iteration.
  void Skew(int iteration, SearchMoves& moves) const;
  /// The first of the plain moves with the highest skew for that iteration, found without
  /// listing them. The seat to move must hold a card.
  SearchMove BestPlainMove(int iteration);
  /// Keeps the `count` listed moves with the highest skews, the highest first; equal skews keep
  /// their order.
  static void KeepBest(int count, SearchMoves& moves);
  void Play(int seat, int card, rules::CardSet takens);
  /// A play-out ends here: at the end of the hand, once four seats have just been dealt again, or
  /// half-way through a hand of `Treskone`.
  bool IsTerminal() const;
  /// What team 0 leads by on what the teams have taken so far; team 1 leads by its opposite.
  int LeadOfTeam0() const;
  /// Every card has been played, and what was left on the table taken.
  bool IsOver() const { return finished_; }
  /// The points of each team in a hand that is over, as the rules score it.
  std::array<int, rules::kTeams> HandScores() const;
  /// What the team has taken, the cards of its sweeps included.
  rules::CardSet TakenBy(int team) const { return taken_[team].cards; }
  int SweepsOf(int team) const { return taken_[team].sweeps; }
  /// A capture of the seat to move in `state` in the order that the rules engine's listing gives
  /// it, as a move carries it.
  static rules::CardList ListedTakens(const rules::GameState& state, int card,
                                      rules::CardSet takens);

 private:
  struct Take {
    rules::CardSet cards;  ///< Its sweeps included.
    int sweeps = 0;
  };

  SearchState(const rules::GameMode& mode, int seats, int starter);

  bool TakesAll(int card) const {
    return mode_.AceTakesAll && rules::RankOf(card) == rules::Ranks::Ace;
  }
  bool IsLastCardInDeal() const;
  rules::CardSet Unseen() const;
  void Capture(int seat, int card, rules::CardSet takens);
  SkewRules SkewsAt(int iteration) const;
  /// Puts the card on the table, after the cards of its rank and below.
  void AddToTable(int card);
  /// Takes the card out of the seat's hand.
  void Discard(int seat, int card);
  void DealHands();
  void DealTable();
  /// Orders the deck so that the deal of a hand of `Treskone` leaves every hand in falling rank.
  void StackDeckForSortedHands();
  void EndHand();
  int OwnPoints(const Take& team) const;
  int CertainPoints(const Take& team) const;
  int NapolaOf(rules::CardSet cards) const;

  rules::GameMode mode_;
  int seats_;
  int mover_;
  int starter_;
  int held_ = 0;  ///< The cards in all the hands.
  int lastTaker_;
  bool finished_ = false;
  std::array<rules::CardList, rules::kMaxSeats> hands_;
  // Kept sorted by rank. Looking for sums sorts the table so, stably, and nothing else asks for
  // its order but a capture of the same rank, where only the order of the cards of that rank
  // counts, which is the order they came in either way.
  rules::CardList table_;
  rules::CardList deck_;
  // The same piles as sets, for the questions that do not need their order.
  std::array<rules::CardSet, rules::kMaxSeats> handSets_;
  rules::CardSet tableSet_;
  rules::CardSet deckSet_;
  std::array<Take, rules::kTeams> taken_;
  std::array<int, rules::Card::NumberOfCards> countedMoves_;  // the captures of each card in hand
};

}  // namespace tresk::bots
