/*
 * Plays a hand of cards on small piles, where the hands, the table and the deck are each kept as
 * an ordered list and as a set that must change together. A position is read from a rules state or
 * dealt from a seed. Its moves are then listed, counted or searched for the best one, and `Play`
 * applies a move, which may also deal new hands or end the hand. `LeadOfTeam0` rates a position
 * that may be unfinished, while `HandScores` scores a finished one.
 */
#include "bots/search/search_state.h"

#include "bots/search/skew_rules.h"
#include "rules/cards/insertion_sort.h"
#include "rules/cards/list_extension.h"
#include "rules/cards/seeded_random.h"
#include "rules/match_state.h"

namespace tresk::bots {

using namespace rules;

namespace {

constexpr int kShortestNapola = 3;
constexpr int kHalfTheDeck = Card::NumberOfCards / 2;

/// The ranks from the highest primiera value down.
constexpr std::array kByPrimiera{Ranks::Seven,  Ranks::Six,   Ranks::Ace, Ranks::Five,
                                 Ranks::Four,   Ranks::Three, Ranks::Two, Ranks::Knave,
                                 Ranks::Knight, Ranks::King};

/// The sum of the best card of each suit; 0 when a suit is missing, as for the hand's score.
int PrimieraSumOf(CardSet cards) {
  int sum = 0;
  for (int suit = 0; suit < Card::NumberOfSuits; ++suit) {
    const int base = suit * Card::NumberOfRanks;
    const auto held = [&](Ranks rank) { return cards.Contains(base + static_cast<int>(rank)); };
    // The ranks are tried from the best down, so the first one held is the best of the suit.
    const auto best = std::ranges::find_if(kByPrimiera, held);
    if (best == kByPrimiera.end()) return 0;
    sum += Card::PrimieraPoints[static_cast<int>(*best)];
  }
  return sum;
}

int Sign(int lead) { return (lead > 0) - (lead < 0); }

}  // namespace

// The sets are built from the lists, so `table_` and `deck_` must stay declared before `tableSet_`
// and `deckSet_`: members are initialised in the order of their declaration.
SearchState::SearchState(const GameState& state)
    : mode_(state.GameMode),
      seats_(state.SeatCount()),
      mover_(state.CurrentPlayer->Id),
      starter_(state.StartingPlayer->Id),
      lastTaker_(state.lastTakenTeamId),
      table_(state.Table().Cards),
      deck_(state.Deck().Cards),
      tableSet_(table_.ToSet()),
      deckSet_(deck_.ToSet()) {
  for (int seat = 0; seat < seats_; ++seat) {
    hands_[seat] = state.ZoneById(seat).Cards;
    handSets_[seat] = hands_[seat].ToSet();
    held_ += hands_[seat].Count();
  }
  for (int team = 0; team < kTeams; ++team) {
    taken_[team] = {state.TakenBy(team), state.ZoneById(GameZone::TreskeOf(team)).Cards.Count()};
  }
  // `AddToTable` only moves a new card down into place, so the table has to be in rank order
  // before the first play.
  InsertionSort(table_, [](int a, int b) { return RankIndexOf(a) < RankIndexOf(b); });
}

SearchState::SearchState(const GameMode& mode, int seats, int starter)
    : mode_(mode), seats_(seats), mover_(starter), starter_(starter), lastTaker_(-1) {}

SearchState SearchState::NewHand(MatchState& match, int seed) {
  SeededRandom random(seed);
  const int seats = match.numberOfPlayers;
  if (seats <= 0) throw ArgumentError("the match has no seats");
  // -1 marks a match that has not begun. Only then does the starter cost a draw, and it comes
  // before the shuffle, so one seed gives a first hand another deck than a later hand.
  const bool isFirstHand = match.startingPlayerId == -1;
  match.startingPlayerId = isFirstHand ? random.Next(seats) : (match.startingPlayerId + 1) % seats;
  SearchState hand(*match.GameMode, seats, match.startingPlayerId);
  hand.deck_ = CardList(CardSet::All());
  ListExtension::Shuffle(hand.deck_, random);
  if (hand.mode_.Treskone) hand.StackDeckForSortedHands();
  hand.deckSet_ = CardSet::All();
  // The hands come first and the table is dealt from what they leave; swapping the two would
  // change every hand that a seed gives.
  hand.DealHands();
  if (!hand.mode_.Treskone) hand.DealTable();
  return hand;
}

// Cards move only between the other seats, never between a hand and the deck, so the hand sizes,
// `held_` and `deckSet_` stay right. With two seats the pool is a single hand, and only the order
// of its cards changes.
void SearchState::Redeal() {
  CardList pool;
  for (int seat = 0; seat < seats_; ++seat) {
    if (seat != mover_) pool.AddRange(hands_[seat]);
  }
  ListExtension::Shuffle(pool);
  auto next = pool.begin();
  for (int seat = 0; seat < seats_; ++seat) {
    if (seat == mover_) continue;
    for (auto& card : hands_[seat]) card = *next++;
    handSets_[seat] = hands_[seat].ToSet();
  }
  ListExtension::Shuffle(deck_);
}

void SearchState::ListMoves(int iteration, int maxLegalMoves, SearchMoves& moves) {
  ListPlainMoves(moves);
  Skew(iteration, moves);
  // A negative limit is raised to 0, since `resize` would read it as a huge size.
  if (maxLegalMoves < std::ssize(moves)) KeepBest(std::max(maxLegalMoves, 0), moves);
}

void SearchState::ListPlainMoves(SearchMoves& moves) {
  moves.clear();
  const auto add = [&moves, seat = mover_](int card, CardSet takens) {
    SearchMove& move = moves.emplace_back();  // filled in place: a copy would cost more
    move.takens = takens;
    move.card = card;
    move.seat = seat;
  };
  // Cards of one rank have the same captures, in the same order unless the table was sorted
  // between them.
  struct Listed {
    int first = -1;
    int count = 0;
    bool sorted = false;
  };
  std::array<Listed, Card::NumberOfRanks> byRank;
  CaptureSearch captures(table_, tableSet_, mode_.AceTakesAll, true);
  for (const int card : hands_[mover_]) {
    Listed& listed = byRank[RankIndexOf(card)];
    // A second card of the same rank copies the first one's moves instead of searching again,
    // unless the table has been sorted since and the order of the captures may differ.
    if (listed.first >= 0 && listed.sorted == captures.Sorted()) {
      // The set is passed by value because `emplace_back` may move the vector's storage, which
      // would leave a reference into `moves[i]` dangling.
      for (int i = listed.first; i < listed.first + listed.count; ++i) add(card, moves[i].takens);
      continue;
    }
    const auto before = static_cast<int>(moves.size());
    captures.ForEach(card, [&](CardSet takens) { add(card, takens); });
    // A card that captures nothing still gives one move, with an empty set: laying it on the
    // table.
    if (std::ssize(moves) == before) add(card, CardSet());
    listed = {before, static_cast<int>(moves.size()) - before, captures.Sorted()};
  }
}

// Stores the captures of each card in `countedMoves_` for `PlainMove`. A count of 0 is kept as it
// is but adds 1 to the total, for the discard: counts of 2, 0 and 1 make 4 moves.
int SearchState::CountPlainMoves() {
  CaptureSearch captures(table_, tableSet_, mode_.AceTakesAll, true);
  int count = 0;
  int* byCard = countedMoves_.data();
  for (const int card : hands_[mover_]) {
    *byCard = captures.Count(card);
    count += std::max(*byCard++, 1);
  }
  return count;
}

// Relies on the counts of the last `CountPlainMoves`, so the hand and the table must not have
// changed since. With counts of 2, 0 and 1, index 2 passes the first card and is the discard of
// the second; index 3 is the only capture of the third.
SearchMove SearchState::PlainMove(int index) {
  const CardList& hand = hands_[mover_];
  for (int i = 0; i < hand.Count(); ++i) {
    const int count = countedMoves_[i];
    if (index >= std::max(count, 1)) {
      index -= std::max(count, 1);
      continue;
    }
    const int card = hand.begin()[i];
    if (count == 0) return {.card = card, .seat = mover_};
    CaptureSearch captures(table_, tableSet_, mode_.AceTakesAll, true);
    return {.takens = captures.Nth(card, index), .card = card, .seat = mover_};
  }
  throw ArgumentOutOfRangeError("index", "There is no such move");
}

SkewRules SearchState::SkewsAt(int iteration) const {
  return {mode_,
          handSets_[mover_],
          table_,
          deck_.IsEmpty() && IsLastCardInDeal(),
          [this] { return Unseen(); },
          static_cast<float>(iteration)};
}

void SearchState::Skew(int iteration, SearchMoves& moves) const {
  const SkewRules skew = SkewsAt(iteration);
  for (SearchMove& move : moves) move.skew = skew.SkewOf(move.card, move.takens);
}

SearchMove SearchState::BestPlainMove(int iteration) {
  const SkewRules skew = SkewsAt(iteration);
  // -1 lies below the skews of iterations from 0 on, so the first move offered is taken even when
  // its skew is 0.
  SearchMove best{.skew = -1};
  bool unbeatable = false;  // the first move with the highest skew there is
  const auto offer = [&](int card, CardSet takens) {
    if (unbeatable) return;
    const double value = skew.SkewOf(card, takens);
    if (value > best.skew) best = {.takens = takens, .skew = value, .card = card, .seat = mover_};
    // At iteration 1 the highest skew is 1 / 0.667, about 1.5. Once a move reaches it, later ones
    // could at best tie, and a tie goes to the earlier move, so the search can stop.
    unbeatable = value >= skew.Highest();
  };
  CaptureSearch captures(table_, tableSet_, mode_.AceTakesAll, true);
  for (const int card : hands_[mover_]) {
    bool any = false;
    captures.ForEach(card, [&](CardSet takens) {
      any = true;
      offer(card, takens);
    });
    if (!any) offer(card, CardSet());
    if (unbeatable) break;
  }
  return best;
}

void SearchState::KeepBest(int count, SearchMoves& moves) {
  InsertionSort(moves, [](const SearchMove& a, const SearchMove& b) { return a.skew > b.skew; });
  // `count` must not exceed the number of moves, or `resize` would append blank ones.
  moves.resize(count);
}

void SearchState::Play(int seat, int card, CardSet takens) {
  const bool lastInDeal = IsLastCardInDeal();
  // An ace that takes all counts as a capture even on an empty table: it goes to the team's cards
  // and makes that team the last taker.
  if (takens.IsEmpty() && !TakesAll(card)) {
    Discard(seat, card);
    AddToTable(card);
    tableSet_ |= CardSet::Of(card);
  } else {
    Capture(seat, card, takens);
  }
  // The deck is tested before new hands are dealt, because a deal can empty it while those hands
  // are still to be played.
  if (lastInDeal && deck_.IsEmpty()) return EndHand();
  if (lastInDeal && !mode_.Treskone) DealHands();
  mover_ = (seat + 1) % seats_;
}

bool SearchState::IsTerminal() const {
  if (mode_.Treskone) return finished_ || held_ == kHalfTheDeck;
  // `Play` refills the hands before it returns, so 0 cards held means the hand is over. Full hands
  // at four seats mean a fresh deal, which makes a newly dealt position terminal before its first
  // card is played.
  return held_ == 0 || held_ == kMaxSeats * mode_.GetCards();
}

// Each comparison is worth one point, and a tie is worth none. Say team 0 has a sweep and the gold
// seven, team 1 has more cards and more golds, and primiera is level: 2 - 0 + 0 - 1 - 1 gives 0.
int SearchState::LeadOfTeam0() const {
  const Take& team0 = taken_[0];
  const Take& team1 = taken_[1];
  const int primieraLead = PrimieraSumOf(team0.cards) - PrimieraSumOf(team1.cards);
  if (mode_.Treskone) return OwnPoints(team0) - OwnPoints(team1) + Sign(primieraLead);

  // The hand may be unfinished, so the teams are compared with each other, not with half the deck.
  return CertainPoints(team0) - CertainPoints(team1) + Sign(primieraLead) +
         Sign(team0.cards.Count() - team1.cards.Count()) +
         Sign((team0.cards & kGolds).Count() - (team1.cards & kGolds).Count());
}

CardList SearchState::ListedTakens(const GameState& state, int card, CardSet takens) {
  const bool acesTakeAll = state.GameMode.AceTakesAll;
  if (!acesTakeAll || RankOf(card) != Ranks::Ace) return CardList(takens);
  // An ace that takes all lists its cards in table order, and the searches for the cards before it
  // in the hand may have sorted the table. They are repeated here on a copy, so `state` keeps its
  // own order.
  CardList table = state.Table().Cards;
  CaptureSearch captures(table, acesTakeAll);
  for (const int held : state.ZoneById(state.CurrentPlayer->Id).Cards) {
    if (held == card) break;
    captures.ForEach(held, [](CardSet) {});  // for the sort that it may make
  }
  return table.Only(takens);
}

bool SearchState::IsLastCardInDeal() const {
  return held_ == handSets_[mover_].Count();  // the other hands are empty
}

// The deck and the other hands are merged, so the skew learns which cards are still out but not
// who holds them.
CardSet SearchState::Unseen() const {
  CardSet unseen = deckSet_;
  for (int seat = 0; seat < seats_; ++seat) {
    if (seat != mover_) unseen |= handSets_[seat];
  }
  return unseen;
}

void SearchState::Capture(int seat, int card, CardSet takens) {
  const int team = TeamOf(seat);
  // Decided before any card moves, since the counts it compares change below. Neither an ace that
  // takes all nor the last play of the hand makes a sweep.
  const bool isSweep = !takens.IsEmpty() && takens.Count() == table_.Count() && !TakesAll(card) &&
                       !(deck_.IsEmpty() && IsLastCardInDeal());
  lastTaker_ = team;
  Discard(seat, card);
  table_.Remove(takens);
  tableSet_ -= takens;
  taken_[team].cards |= takens | CardSet::Of(card);
  if (isSweep) ++taken_[team].sweeps;
}

void SearchState::AddToTable(int card) {
  table_.Add(card);
  // The strict comparison stops behind a card of equal rank, so equal ranks stay in order of
  // arrival: rank indexes 1, 4, 6 with a new 4 become 1, 4, 4, 6. The caller updates `tableSet_`.
  for (auto* it = table_.end() - 1; it != table_.begin() && RankIndexOf(it[-1]) > RankIndexOf(*it);
       --it) {
    std::swap(it[-1], *it);
  }
}

void SearchState::Discard(int seat, int card) {
  hands_[seat].Remove(CardSet::Of(card));
  handSets_[seat] -= CardSet::Of(card);
  --held_;
}

// Deals single cards from the end of the deck, beginning with the starter: with four seats and
// starter 2, the order is 2, 3, 0, 1. The deck must hold enough cards for a full round of hands.
void SearchState::DealHands() {
  const int cards = seats_ * mode_.GetCards();
  for (int i = 0; i < cards; ++i) {
    const int card = deck_.Last();
    deck_.Remove(CardSet::Of(card));
    deckSet_ -= CardSet::Of(card);
    const int seat = (starter_ + i) % seats_;
    hands_[seat].Add(card);
    handSets_[seat] |= CardSet::Of(card);
    ++held_;
  }
}

void SearchState::DealTable() {
  const auto deal = [this](int card) {
    deck_.Remove(CardSet::Of(card));
    deckSet_ -= CardSet::Of(card);
    AddToTable(card);
    tableSet_ |= CardSet::Of(card);
  };
  // Two from the top, then two from the bottom that are no kings, as the rules engine deals.
  for (int i = 0; i < 2; ++i) deal(deck_.Last());
  // The kings are filtered out afresh for each card, because the deck has just lost one. Kings
  // that are passed over stay in the deck.
  for (int i = 0; i < 2; ++i) deal(deck_.Only(CardSet::All() - kKings).First());
}

void SearchState::StackDeckForSortedHands() {
  const int cards = seats_ * mode_.GetCards();
  std::array<CardList, kMaxSeats> hands;
  for (int i = 0; i < cards; ++i) hands[(starter_ + i) % seats_].Add(deck_[i]);
  for (CardList& hand : hands) {
    InsertionSort(hand, [](int a, int b) { return RankOf(a) > RankOf(b); });
  }
  CardList stacked;
  for (int i = 0; i < cards; ++i) stacked.Add(hands[(starter_ + i) % seats_][i / seats_]);
  // The chosen cards leave the deck before they return at its end, where `DealHands` draws, so
  // none is there twice.
  deck_.Remove(stacked.ToSet());
  deck_.AddRange(stacked);
}

std::array<int, kTeams> SearchState::HandScores() const {
  std::array totals{OwnPoints(taken_[0]), OwnPoints(taken_[1])};
  const int primieraLead = PrimieraSumOf(taken_[0].cards) - PrimieraSumOf(taken_[1].cards);
  if (primieraLead != 0) ++totals[primieraLead > 0 ? 0 : 1];
  return totals;
}

// The cards left on the table go to the last team that captured, and they never count as a sweep.
void SearchState::EndHand() {
  if (!table_.IsEmpty()) {
    const int team = lastTaker_ == 0 ? 0 : 1;  // team 1 when nobody ever captured
    taken_[team].cards |= tableSet_;
    table_.Clear();
    tableSet_ = CardSet();
  }
  finished_ = true;
}

// The counts of cards and golds must exceed half, so at most one team gets each point and an even
// split gives none. Primiera is left to the callers, as it needs both teams.
int SearchState::OwnPoints(const Take& team) const {
  int points = team.sweeps + NapolaOf(team.cards);
  if (team.cards.Count() > kHalfTheDeck) ++points;
  if (team.cards.Contains(kGoldSeven)) ++points;
  if ((team.cards & kGolds).Count() > Card::NumberOfRanks / 2) ++points;
  if (mode_.GoldKing && team.cards.Contains(kGoldKing)) ++points;
  return points;
}

// Holds only points that further play cannot take away, since taken cards are never given back.
int SearchState::CertainPoints(const Take& team) const {
  return team.sweeps + static_cast<int>(team.cards.Contains(kGoldSeven)) + NapolaOf(team.cards) +
         static_cast<int>(mode_.GoldKing && team.cards.Contains(kGoldKing));
}

// Scores the length of the unbroken run of golds from the ace: ace to four gives 4, ace and two
// give 0, and without the ace it is 0 too. The bound on `run` keeps it from reading on into the
// next suit.
int SearchState::NapolaOf(CardSet cards) const {
  if (!mode_.Napola) return 0;
  int run = 0;
  while (run < Card::NumberOfRanks && cards.Contains(kGoldAce + run)) ++run;
  return run >= kShortestNapola ? run : 0;
}

}  // namespace tresk::bots
