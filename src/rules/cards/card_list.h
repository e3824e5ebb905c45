#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <string>
#include <utility>

#include "rules/cards/card_set.h"

namespace tresk::rules {

/// An ordered list of card ids with room for the whole deck, held inline: copying one allocates
/// nothing. Iterate with `for (int card : list)`. It can carry a small id that names no card, so
/// that validation is the one to refuse a bad move.
class CardList {
 public:
  using value_type = int8_t;
  using iterator = value_type*;
  using const_iterator = const value_type*;

  CardList() = default;
  CardList(std::initializer_list<int> ids) { AddRange(ids); }
  /// The set's cards in ascending order.
  explicit CardList(CardSet cards) {
    for (; !cards.IsEmpty(); cards -= CardSet::Of(cards.First())) Add(cards.First());
  }

  int Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  bool Contains(int id) const { return std::find(begin(), end(), id) != end(); }
  int operator[](int index) const {
    if (index < 0 || index >= count_) ThrowOutOfRange("index", index, "no such card in the list");
    return ids_[index];
  }
  int First() const { return (*this)[0]; }
  int Last() const { return (*this)[count_ - 1]; }

  void Add(int id) {
    if (count_ == ids_.size() || !std::in_range<value_type>(id)) {
      ThrowOutOfRange("id", id, "does not fit in a list of cards");
    }
    ids_[count_++] = static_cast<value_type>(id);
  }
  template <std::ranges::range Ids>
  void AddRange(const Ids& ids) {
    for (const int id : ids) Add(id);
  }
  /// Removes these cards, keeping the order of the rest.
  void Remove(CardSet cards) {
    if (count_ > 0 && Card::IsCardId(Last()) && cards == CardSet::Of(Last())) {
      --count_;  // as when a card is dealt from the end
      return;
    }
    const auto kept = std::remove_if(begin(), end(), [=](int id) { return cards.Contains(id); });
    count_ = static_cast<uint8_t>(kept - begin());
  }
  void Clear() { count_ = 0; }

  /// The cards that are also in `wanted`, in this list's order.
  CardList Only(CardSet wanted) const {
    CardList cards = *this;
    cards.Remove(CardSet::All() - wanted);
    return cards;
  }
  CardSet ToSet() const {
    CardSet cards;
    for (const int id : *this) cards |= CardSet::Of(id);
    return cards;
  }
  /// The sum of the cards' capture values.
  int ValueSum() const {
    int sum = 0;
    for (const int id : *this) sum += ValueOf(id);
    return sum;
  }
  /// "[3 17 ]"
  std::string ToString() const;

  iterator begin() { return ids_.data(); }
  iterator end() { return ids_.data() + count_; }
  const_iterator begin() const { return ids_.data(); }
  const_iterator end() const { return ids_.data() + count_; }

  bool operator==(const CardList& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  std::array<value_type, Card::NumberOfCards> ids_{};
  uint8_t count_ = 0;
};

}  // namespace tresk::rules
