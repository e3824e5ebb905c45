/*
 * Builds a forty-card deck that favours one of two seats. Both generators go through Stack, which
 * sorts the unplaced cards by worth, gives the favoured seat the top eleven and some by chance,
 * alternates the two seats' cards and inserts the table's four last. The easier deck also fixes
 * the first hand and the table.
 */
#include "match/scene/deck_generator.h"

#include "platform/base/random.h"
#include "rules/cards/card.h"

namespace tresk::match {

namespace {

using rules::Ranks;
using rules::Suits;

constexpr int kFirstDeal = 6;
constexpr int kCardsPerPosition = 18;
/// The rules lay two cards from the top on the table, and two from the bottom.
constexpr int kTablePlaces[] = {kFirstDeal, kFirstDeal + 1, 38, 39};

int IdOf(Ranks rank, Suits suit) { return rules::Card::Get(rank, suit).Id; }

int Worth(int card) {
  return rules::Card::Get(card).PrimieraValue() + (rules::IsGold(card) ? 8 : 0);
}

List<int> Shuffled(List<int> cards) {
  cards.Shuffle(Random::Shared());
  return cards;
}

List<int> Stack(int position, const List<int>& firstHand, List<int> table) {
  if (position != 0 && position != 1) return {};
  List<int> rest = Shuffled(List<int>::From(rules::Card::AllCardsId))
                       .Where([&](int card) { return !firstHand.Concat(table).Contains(card); })
                       .OrderByDescending(Worth);
  // Without a given table, the lowest-worth cards that are not kings fill it; a table of four
  // skips the loop.
  while (table.Count() < std::ssize(kTablePlaces)) {
    table.Add(rest.RemoveAt(
        rest.FindLastIndex([](int card) { return rules::RankOf(card) != Ranks::King; })));
  }
  // The best go to the position and the others by chance, so that it is still a game.
  constexpr int kSureCards = 11;
  const List<int> byChance = Shuffled(rest.Skip(kSureCards));
  // 18 - 0 - 11 = 7 without a first hand, 18 - 3 - 11 = 4 with one; either way 18 cards remain for
  // the other seat.
  const int missing = kCardsPerPosition - firstHand.Count() - kSureCards;
  // The first hand stays in front of the shuffled part, so it is dealt first.
  List<int> own = firstHand.Concat(Shuffled(rest.Take(kSureCards).Concat(byChance.Take(missing))));
  List<int> other = byChance.Skip(missing);

  List<int> deck;
  for (int i = 0; i < 2 * kCardsPerPosition; ++i) {
    deck.Add((i % 2 == position ? own : other).RemoveFirst());
  }
  // Ascending places keep each index final: 36 cards must grow to 38 before place 38 exists.
  for (const int place : kTablePlaces) deck.Insert(place, table.RemoveFirst());
  return deck;
}

}  // namespace

List<int> DeckGenerator::generateEasyDeck(int playerPosition) const {
  return Stack(playerPosition, {}, {});
}

List<int> DeckGenerator::generateVeryEasyDeck(int playerPosition) const {
  return Stack(playerPosition,
               {rules::kGoldSeven, IdOf(Ranks::Six, Suits::Cups), IdOf(Ranks::Five, Suits::Golds)},
               Shuffled({IdOf(Ranks::Three, Suits::Clubs), IdOf(Ranks::Four, Suits::Swords),
                         IdOf(Ranks::Five, Suits::Cups), IdOf(Ranks::Six, Suits::Golds)}));
}

}  // namespace tresk::match
