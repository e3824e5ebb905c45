/*
 * Numbers the deck so that an id carries both suit and rank, and keeps one constant table of cards
 * indexed by id. The checked lookups return references into that table, while the free functions
 * at the end do the same arithmetic on bare ids. All of it rests on the order of the enumerators.
 */
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "platform/base/enum_names.h"
#include "rules/out_of_range.h"

namespace tresk::rules {

// The position of a rank is the last digit of its ids and its index in PrimieraPoints, so
// reordering changes both.
enum class Ranks { Ace, Two, Three, Four, Five, Six, Seven, Knave, Knight, King };
TRESK_ENUM_NAMES(Ranks, Ace, Two, Three, Four, Five, Six, Seven, Knave, Knight, King);

// Golds must stay third: kGoldAce to kGoldKing assume that its ids run from 20 to 29.
enum class Suits { Clubs, Cups, Golds, Swords };
TRESK_ENUM_NAMES(Suits, Clubs, Cups, Golds, Swords);

/// One card of the 40-card Italian deck. Zones, moves and messages hold plain ids
/// (suit * 10 + rank); `Card::Get(id)` says what an id stands for.
class Card {
 public:
  static constexpr int NumberOfRanks = 10;
  static constexpr int NumberOfSuits = 4;
  static constexpr int NumberOfCards = NumberOfRanks * NumberOfSuits;
  // Indexed by rank from the ace: id 26 has rank index 6 and scores 21.
  static constexpr std::array<int, NumberOfRanks> PrimieraPoints{16, 12, 13, 14, 15,
                                                                 18, 21, 10, 10, 10};
  static const std::array<Card, NumberOfCards> AllCards;
  static const std::array<int, NumberOfCards> AllCardsId;

  static constexpr const Card& Get(int id);
  static const Card& Get(Ranks rank, Suits suit);
  static constexpr const Card& GoldAce() { return Get(20); }
  static constexpr const Card& GoldSeven() { return Get(26); }

  static constexpr bool IsCardId(int id) { return id >= 0 && id < NumberOfCards; }
  static constexpr void CheckCardId(int id) {
    if (!IsCardId(id)) ThrowOutOfRange("id", id, "must be between 0 and 39");
  }

  constexpr Ranks Rank() const { return static_cast<Ranks>(Id % NumberOfRanks); }
  constexpr Suits Suit() const { return static_cast<Suits>(Id / NumberOfRanks); }
  constexpr bool IsGold() const { return Suit() == Suits::Golds; }
  constexpr int PrimieraValue() const { return PrimieraPoints[Id % NumberOfRanks]; }
  std::string ToString() const;

  bool operator==(const Card&) const = default;

  // Being const, it rules out assignment: a Card can be copied but not overwritten.
  const int Id;

 private:
  // Private, so that a card with an unchecked id cannot be built from outside.
  constexpr explicit Card(int id) : Id(id) {}
};

// Expands 0 to 39 into constructor calls, so the card at index n has Id n, which both Get
// functions rely on. Card has no default constructor, so the array cannot be created empty and
// filled in a loop.
inline constexpr std::array<Card, Card::NumberOfCards> Card::AllCards =
    []<int... Ids>(std::integer_sequence<int, Ids...>) {
      return std::array{Card(Ids)...};
    }(std::make_integer_sequence<int, NumberOfCards>());

inline constexpr std::array<int, Card::NumberOfCards> Card::AllCardsId = [] {
  std::array<int, NumberOfCards> ids{};
  for (const Card& card : AllCards) ids[card.Id] = card.Id;
  return ids;
}();

constexpr const Card& Card::Get(int id) {
  CheckCardId(id);
  return AllCards[id];
}

inline constexpr int kGoldAce = 20;
inline constexpr int kGoldTwo = 21;
inline constexpr int kGoldThree = 22;
inline constexpr int kGoldSeven = 26;
inline constexpr int kGoldKing = 29;

// Unchecked shorthands, for ids that come out of a zone.
constexpr int RankIndexOf(int id) { return id % Card::NumberOfRanks; }
// An id below 0 would give a negative remainder, which is no rank.
constexpr Ranks RankOf(int id) { return static_cast<Ranks>(RankIndexOf(id)); }
constexpr bool IsGold(int id) { return id >= kGoldAce && id <= kGoldKing; }

/// What the card counts for in a capture: 1 for an ace, up to 10 for a king.
constexpr int ValueOf(int id) { return RankIndexOf(id) + 1; }
inline constexpr int kHighestValue = Card::NumberOfRanks;

}  // namespace tresk::rules

template <>
struct std::hash<tresk::rules::Card> {
  // Ids are unique in the deck, so different cards never share a hash.
  size_t operator()(const tresk::rules::Card& card) const { return card.Id; }
};
