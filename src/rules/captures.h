#pragma once

#include <array>
#include <cstdint>

#include "rules/cards/card_list.h"

namespace tresk::rules {

namespace detail {

/// Offers every way of completing `chosen` with the cards from `first` on that add up to `target`.
/// The values ascend, and only later cards are tried, so each set comes out once.
template <class Take>
void OfferSums(int target, const int8_t* values, const int8_t* ids, int count, CardSet chosen,
               Take& take) {
  for (int i = 0; i < count; ++i) {
    const int rest = target - values[i];
    if (rest < 0) return;
    const CardSet extended = chosen | CardSet::Of(ids[i]);
    if (rest == 0) {
      take(extended);
    } else if (rest >= values[i]) {
      OfferSums(rest, values + i + 1, ids + i + 1, count - i - 1, extended, take);
    }
  }
}

}  // namespace detail

/// The capture search over one table, for one card after another. A card of the same rank on the
/// table is the only thing a card can take, in table order; with `acesTakeAll` an ace otherwise
/// takes the whole table, even an empty one; any other card takes each set that adds up to its
/// value. Looking for sums leaves the table sorted by rank, once for all the cards. While the
/// search lives, nothing else may change the table but by that same sort. Card ids must be valid.
class CaptureSearch {
 public:
  CaptureSearch(CardList& table, bool acesTakeAll)
      : CaptureSearch(table, table.ToSet(), acesTakeAll) {}
  /// `onTable` must be the set of the table's cards; `byRank`, that the table is sorted by rank
  /// already.
  CaptureSearch(CardList& table, CardSet onTable, bool acesTakeAll, bool byRank = false)
      : table_(table), onTable_(onTable), acesTakeAll_(acesTakeAll), byRank_(byRank) {}

  /// Whether the table has been sorted by rank.
  bool Sorted() const { return sorted_; }

  /// Calls `take(cards)` for each capture open to `card`, with the set of table cards it takes,
  /// and allocates nothing.
  template <class Take>
  void ForEach(int card, Take take) {
    const CardSet sameRank = onTable_ & CardSet::OfRank(RankOf(card));
    if (sameRank.Count() == 1) {
      take(sameRank);
      return;
    }
    if (!sameRank.IsEmpty()) {
      for (const int id : table_) {
        if (sameRank.Contains(id)) take(CardSet::Of(id));
      }
      return;
    }
    if (acesTakeAll_ && RankOf(card) == Ranks::Ace) {
      take(onTable_);
      return;
    }
    if (!sorted_) Sort();
    detail::OfferSums(ValueOf(card), values_.data(), table_.begin(), table_.Count(), CardSet(),
                      take);
  }

  /// How many captures `ForEach(card)` offers, without listing them; it leaves the table as
  /// `ForEach` does.
  int Count(int card) {
    const CardSet sameRank = onTable_ & CardSet::OfRank(RankOf(card));
    if (!sameRank.IsEmpty()) return sameRank.Count();
    if (acesTakeAll_ && RankOf(card) == Ranks::Ace) return 1;
    if (!sorted_) Sort();
    if (!counted_) CountSums();
    return sums_[ValueOf(card)];
  }

  /// The capture at `index` of those that `ForEach(card)` offers, in their order.
  CardSet Nth(int card, int index) {
    CardSet found;
    int seen = 0;
    ForEach(card, [&](CardSet cards) {
      if (seen++ == index) found = cards;
    });
    return found;
  }

 private:
  /// A stable sort by rank, by counting: the table is never long, and often sorted already.
  void Sort() {
    const int count = table_.Count();
    int8_t* ids = table_.begin();
    if (byRank_) {
      for (int i = 0; i < count; ++i) values_[i] = static_cast<int8_t>(ValueOf(ids[i]));
      sorted_ = true;
      return;
    }
    std::array<int8_t, Card::NumberOfCards> ranks;
    std::array<int, Card::NumberOfRanks + 1> starts{};
    bool inOrder = true;
    for (int i = 0; i < count; ++i) {
      ranks[i] = static_cast<int8_t>(RankIndexOf(ids[i]));
      inOrder = inOrder && (i == 0 || ranks[i - 1] <= ranks[i]);
      ++starts[ranks[i] + 1];
    }
    if (!inOrder) {
      for (int rank = 1; rank <= Card::NumberOfRanks; ++rank) starts[rank] += starts[rank - 1];
      std::array<int8_t, Card::NumberOfCards> unsorted;
      std::copy(ids, ids + count, unsorted.begin());
      const std::array<int8_t, Card::NumberOfCards> unsortedRanks = ranks;
      for (int i = 0; i < count; ++i) {
        const int place = starts[unsortedRanks[i]]++;
        ids[place] = unsorted[i];
        ranks[place] = unsortedRanks[i];
      }
    }
    for (int i = 0; i < count; ++i) values_[i] = static_cast<int8_t>(ranks[i] + 1);
    sorted_ = true;
  }

  /// For each value a card can have, how many sets of the table's cards add up to it. Only a
  /// card of that value alone would add up to it on its own, and then it is taken as a rank.
  /// The counts are the coefficients of the product of (1 + x^value) over the table; on a short
  /// table they fit in small lanes of one word, as sets with the same sum never hold one another.
  void CountSums() {
    const int count = table_.Count();
    if (count <= kMostInLanes) {
      uint64_t lanes = 1;
      for (int i = 0; i < count; ++i) lanes += (lanes << (kLaneBits * values_[i])) & kLanesMask;
      for (int sum = 0; sum <= kHighestValue; ++sum) {
        sums_[sum] = static_cast<int>(lanes >> (kLaneBits * sum) & kLaneMask);
      }
    } else {
      sums_.fill(0);
      sums_[0] = 1;
      for (int i = 0; i < count; ++i) {
        for (int sum = kHighestValue; sum >= values_[i]; --sum)
          sums_[sum] += sums_[sum - values_[i]];
      }
    }
    counted_ = true;
  }

  // Six cards give at most 20 sets of one sum (choose 3 of 6), which 5 bits hold.
  static constexpr int kMostInLanes = 6;
  static constexpr int kLaneBits = 5;
  static constexpr uint64_t kLaneMask = (uint64_t{1} << kLaneBits) - 1;
  static constexpr uint64_t kLanesMask = (uint64_t{1} << (kLaneBits * (kHighestValue + 1))) - 1;

  CardList& table_;
  const CardSet onTable_;
  const bool acesTakeAll_;
  const bool byRank_;
  bool sorted_ = false;
  bool counted_ = false;
  std::array<int8_t, Card::NumberOfCards> values_;  // of the sorted table
  std::array<int, kHighestValue + 1> sums_;         // by value, once counted
};

/// The captures of one card, in a buffer that holds any table's, so that listing them allocates
/// nothing.
class CaptureList {
 public:
  /// No table has more: a king facing the 36 cards worth 1 to 9 has 1,698 sums.
  static constexpr int kMost = 1698;

  CaptureList() {}  // the slots stay unset until a search fills them

  /// Replaces the list with the captures of `card`.
  void Find(int card, CaptureSearch& search) {
    count_ = 0;
    search.ForEach(card, [this](CardSet cards) { sets_[count_++] = cards; });
  }

  int Count() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  const CardSet* begin() const { return sets_; }
  const CardSet* end() const { return sets_ + count_; }

 private:
  union {
    CardSet sets_[kMost];
  };
  int count_ = 0;
};

}  // namespace tresk::rules
