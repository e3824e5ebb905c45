/*
 * Carries out a valid deal or move as a run of changes, each worked out from the state that the
 * reader left after the one before. A deal ends by giving the turn to the starting player; a move
 * lays a card or captures, then may end the hand or deal again. Cards change zone only through the
 * reader, while the deck's order, lastTakenTeamId, previousScore and currentTurn are written here
 * directly.
 */
#include "rules/play/action_executor.h"

#include "rules/cards/insertion_sort.h"
#include "rules/game.h"
#include "rules/score/score_calculator.h"

namespace tresk::rules {
namespace {

/// One action being carried out. Each emitted change is applied at once, so every step sees the
/// state that the steps before it left.
class Execution {
 public:
  Execution(Game& game, const ChangeReader& emit)
      : state_(game.GameState), match_(*game.MatchState), emit_(emit) {}

  void Deal() {
    if (state_.GameMode.Treskone) StackDeckForSortedHands();
    DealHands();
    if (!state_.GameMode.Treskone) DealTable();
    PassTurn(-1, state_.StartingPlayer->Id);
  }

  void Play(const PlayCard& move) {
    // Asked before the card leaves the hand, since the moves below would change the answer.
    const bool lastInDeal = state_.IsLastCardInHand();
    if (move.TakenCards.IsEmpty() && !state_.IsTakeAllAce(move.PlayedCard)) {
      Move({move.PlayedCard}, move.PlayerId, GameZone::Table);
    } else {
      Capture(move);
    }
    // The end of a hand passes no turn, so the match result is its last change.
    if (lastInDeal && Deck().IsEmpty()) return EndHand();
    if (lastInDeal && !state_.GameMode.Treskone) DealHands();
    PassTurn(move.PlayerId, (move.PlayerId + 1) % state_.SeatCount());
  }

 private:
  CardList& Deck() { return state_.Deck().Cards; }
  int CardsInDeal() const { return state_.SeatCount() * state_.GameMode.GetCards(); }
  int SeatDealtAt(int draw) const {
    return (state_.StartingPlayer->Id + draw) % state_.SeatCount();
  }

  void Move(const CardList& cards, int from, int to) { emit_(CardStateChange{cards, from, to}); }

  /// Rearranges the deck so that dealing it leaves every hand in ascending rank.
  void StackDeckForSortedHands() {
    std::array<CardList, kMaxSeats> hands;
    for (int i = 0; i < CardsInDeal(); ++i) hands[SeatDealtAt(i)].Add(Deck()[i]);
    // Draws come from the back of the deck, so each hand is stacked highest rank first to come out
    // lowest first.
    for (CardList& hand : hands) {
      InsertionSort(hand, [](int a, int b) { return RankOf(a) > RankOf(b); });
    }
    CardList stacked;
    for (int i = 0; i < CardsInDeal(); ++i) {
      // The division gives the round: with four seats, i = 5 takes card 1 of the seat after the
      // starter's.
      stacked.Add(hands[SeatDealtAt(i)][i / state_.SeatCount()]);
    }
    state_.Deck().RemoveCards(stacked);
    state_.Deck().AddCards(stacked);
  }

  void DealHands() {
    // Last() gives a new card each time only because the reader has already removed the one
    // before.
    for (int i = 0; i < CardsInDeal(); ++i) Move({Deck().Last()}, GameZone::Deck, SeatDealtAt(i));
  }

  /// Two cards from the top, then two from the bottom that are no kings: three kings on the table
  /// would rule out every sweep.
  void DealTable() {
    for (int i = 0; i < 2; ++i) Move({Deck().Last()}, GameZone::Deck, GameZone::Table);
    for (int i = 0; i < 2; ++i) {
      // The two from the top may both be kings, so barring kings here keeps the table at two at
      // most.
      Move({Deck().Only(CardSet::All() - kKings).First()}, GameZone::Deck, GameZone::Table);
    }
  }

  void Capture(const PlayCard& move) {
    const int team = TeamOf(move.PlayerId);
    const bool isTresk = state_.WillBeTresk(move.PlayedCard, move.TakenCards);
    const int captured = GameZone::CapturedOf(team);
    const CardList played{move.PlayedCard};

    state_.lastTakenTeamId = team;
    emit_(TreskCardStateChange{{played, move.PlayerId, GameZone::Table}, move.TakenCards, isTresk});
    if (!move.TakenCards.IsEmpty()) Move(move.TakenCards, GameZone::Table, captured);
    emit_(ConsecutiveCardStateChange{
        {played, GameZone::Table, isTresk ? GameZone::TreskeOf(team) : captured}});
  }

  void EndHand() {
    // The change copies this list before the reader empties the table that `left` refers to.
    if (const CardList& left = state_.Table().Cards; !left.IsEmpty()) {
      const int team = state_.lastTakenTeamId == 0 ? 0 : 1;  // team 1 when nobody ever captured
      Move(left, GameZone::Table, GameZone::CapturedOf(team));
    }
    // Scoring reads the captured zones, so the leftovers must have moved first.
    GameScore score = ScoreCalculator::GetScoreCalculator().CalculateGameScore(state_);
    // Added before the result is asked for, which must count this hand.
    match_.previousScore.push_back(score);
    emit_(TreskEndGame{{std::move(score)}, match_.GetMatchResult(), match_.previousScore});
  }

  void PassTurn(int from, int to) {
    ++match_.currentTurn;
    emit_(TurnStateChange{.previousPlayer = from, .nextPlayer = to});
  }

  GameState& state_;
  MatchState& match_;
  const ChangeReader& emit_;
};

}  // namespace

const IActionExecutor& ActionExecutor::GetExecutor() {
  static constexpr ActionExecutor kExecutor;
  return kExecutor;
}

ChangeSequence ActionExecutor::Visit(IGame& game, const StartGame&) const {
  return [&game](const ChangeReader& reader) { Execution(Game::From(game), reader).Deal(); };
}

ChangeSequence ActionExecutor::Visit(IGame& game, const PlayCard& action) const {
  return [&game, &action](const ChangeReader& reader) {
    Execution(Game::From(game), reader).Play(action);
  };
}

}  // namespace tresk::rules
