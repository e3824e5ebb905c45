#pragma once

#include <bit>
#include <cstdint>

#include "rules/cards/card.h"

namespace tresk::rules {

/// An unordered set of cards in one machine word, for counting and membership tests.
/// Ids are not checked: they must name cards.
class CardSet {
 public:
  constexpr CardSet() = default;

  template <class... Ids>
  static constexpr CardSet Of(Ids... ids) {
    return CardSet(((uint64_t{1} << ids) | ...));
  }
  static constexpr CardSet All() { return CardSet((uint64_t{1} << Card::NumberOfCards) - 1); }
  static constexpr CardSet OfRank(Ranks rank) {
    return CardSet(Of(0, 10, 20, 30).bits_ << static_cast<int>(rank));
  }
  /// The four cards that count for `value` (1 to 10) in a capture.
  static constexpr CardSet OfValue(int value) { return OfRank(static_cast<Ranks>(value - 1)); }
  static constexpr CardSet OfSuit(Suits suit) {
    return CardSet(uint64_t{0x3FF} << (static_cast<int>(suit) * Card::NumberOfRanks));
  }

  constexpr bool Contains(int id) const { return (bits_ >> id & 1) != 0; }
  constexpr bool Intersects(CardSet other) const { return (bits_ & other.bits_) != 0; }
  constexpr bool IsEmpty() const { return bits_ == 0; }
  constexpr int Count() const { return std::popcount(bits_); }
  /// The lowest id of a set that is not empty.
  constexpr int First() const { return std::countr_zero(bits_); }

  constexpr CardSet operator|(CardSet other) const { return CardSet(bits_ | other.bits_); }
  constexpr CardSet operator&(CardSet other) const { return CardSet(bits_ & other.bits_); }
  constexpr CardSet operator-(CardSet other) const { return CardSet(bits_ & ~other.bits_); }
  constexpr CardSet& operator|=(CardSet other) { return *this = *this | other; }
  constexpr CardSet& operator-=(CardSet other) { return *this = *this - other; }
  bool operator==(const CardSet&) const = default;

 private:
  constexpr explicit CardSet(uint64_t bits) : bits_(bits) {}

  uint64_t bits_ = 0;
};

inline constexpr CardSet kGolds = CardSet::OfSuit(Suits::Golds);
inline constexpr CardSet kAces = CardSet::OfRank(Ranks::Ace);
inline constexpr CardSet kSixes = CardSet::OfRank(Ranks::Six);
inline constexpr CardSet kSevens = CardSet::OfRank(Ranks::Seven);
inline constexpr CardSet kKings = CardSet::OfRank(Ranks::King);

}  // namespace tresk::rules
