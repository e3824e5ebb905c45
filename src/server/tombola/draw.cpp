/*
 * Deals tombola cards and plays a whole draw in advance. A card is a flat list of 15 numbers, and
 * its rows can be told apart only where the column drops, so DealCard must produce that drop and
 * PlayDraw relies on it to find the rows again. All chance comes from the Random passed in.
 */
#include "server/tombola/draw.h"

#include <algorithm>

namespace tresk::server::tombola {
namespace {

constexpr int kColumns = 9;
constexpr int kRows = 3;
constexpr int kPerRow = 5;
constexpr int kFullCard = 15;

struct Columns {
  std::array<int, kPerRow> of{};
};

// Sorted, because DealCard takes front and back as the row's lowest and highest column.
Columns RowColumns(Random& random) {
  List<int> all;
  for (int column = 0; column < kColumns; ++column) all.Add(column);
  all.Shuffle(random);
  Columns row;
  for (int i = 0; i < kPerRow; ++i) row.of[i] = all[i];
  std::sort(row.of.begin(), row.of.end());
  return row;
}

// The outer columns differ in size: the first holds 1 to 9, the last 80 to 90, the others ten
// numbers each.
int LowestOf(int column) { return column == 0 ? 1 : column * 10; }
int HighestOf(int column) { return column == kColumns - 1 ? 90 : column * 10 + 9; }

/// How far a card has come towards a target: the fullest row, or the whole card.
int Progress(const std::array<int, kRows>& rows, int total, int target) {
  const int value = target >= kFullCard ? total : *std::max_element(rows.begin(), rows.end());
  // Capped, so a row with 4 numbers counts as 3 towards a target of 3.
  return std::min(value, target);
}

}  // namespace

int ColumnOf(int number) { return std::min(number / 10, kColumns - 1); }

Card DealCard(Random& random) {
  std::array<Columns, kRows> rows;
  for (;;) {
    for (auto& row : rows) row = RowColumns(random);
    // Deals again until each row starts in a lower column than the one above ended. An equal
    // column would not do, as PlayDraw looks for a strict drop.
    if (rows[1].of.front() < rows[0].of.back() && rows[2].of.front() < rows[1].of.back()) break;
  }
  // Each column draws its numbers at once, so that none repeats, and lays them top to bottom.
  std::array<List<int>, kColumns> numbers;
  for (int column = 0; column < kColumns; ++column) {
    int used = 0;
    for (const auto& row : rows) used += std::count(row.of.begin(), row.of.end(), column);
    List<int> range;
    for (int n = LowestOf(column); n <= HighestOf(column); ++n) range.Add(n);
    range.Shuffle(random);
    for (int i = 0; i < used; ++i) numbers[column].Add(range[i]);
    numbers[column].Sort();
  }
  Card card{};
  std::array<int, kColumns> next{};
  int cell = 0;
  for (const auto& row : rows) {
    // Hands out each column's sorted numbers downwards: if rows one and three use column 2 and it
    // drew 27 and 21, row one gets 21 and row three 27.
    for (const int column : row.of) card[cell++] = numbers[column][next[column]++];
  }
  return card;
}

DrawOutcome PlayDraw(const List<DrawSeat>& seats, const List<DrawPrize>& prizes, Random& random,
                     int topPlayers) {
  struct CardState {
    int seat = 0;
    std::array<int, kRows> rows{};
    int total = 0;
  };
  List<CardState> cards;
  std::array<List<std::pair<int, int>>, 91> where;  // number -> (card, row)
  for (int seat = 0; seat < seats.Count(); ++seat) {
    for (const Card& card : seats[seat].cards) {
      const int index = cards.Count();
      cards.Add({.seat = seat});
      int row = 0;
      for (int cell = 0; cell < kFullCard; ++cell) {
        // A 71 followed by an 8 falls from column 7 to 0 and so opens a new row. Card numbers
        // index `where`, so they must lie within 1 to 90.
        if (cell > 0 && ColumnOf(card[cell]) < ColumnOf(card[cell - 1])) ++row;
        where[card[cell]].Add({index, std::min(row, kRows - 1)});
      }
    }
  }
  List<int> bag;
  for (int n = 1; n <= 90; ++n) bag.Add(n);
  bag.Shuffle(random);

  DrawOutcome outcome;
  int prize = 0;
  for (const int number : bag) {
    // Without prizes nothing is drawn; without cards all 90 numbers come out and nobody wins.
    if (prize >= prizes.Count()) break;
    for (const auto& [card, row] : where[number]) {
      ++cards[card].rows[row];
      ++cards[card].total;
    }
    const int target = prizes[prize].target;
    List<int> best;
    for (int seat = 0; seat < seats.Count(); ++seat) best.Add(0);
    // A seat counts by its best single card; numbers on different cards are not added up.
    for (const auto& card : cards)
      best[card.seat] = std::max(best[card.seat], Progress(card.rows, card.total, target));

    DrawExtraction extraction{.number = number};
    List<std::string> won;
    for (int seat = 0; seat < seats.Count(); ++seat) {
      if (best[seat] >= target) won.Add(seats[seat].playerId);
    }
    List<int> order;
    for (int seat = 0; seat < seats.Count(); ++seat) order.Add(seat);
    order.Sort([&](int a, int b) { return best[a] > best[b]; });
    for (int i = 0; i < order.Count() && i < topPlayers; ++i)
      extraction.topPlayers.Add({seats[order[i]].playerId, best[order[i]]});
    if (!won.IsEmpty()) {
      extraction.winners = true;
      outcome.winners.Add(won);
      // At most one prize falls per number. If the next target were not higher, it would be met
      // already, and whatever number came next would win it.
      ++prize;
    }
    outcome.extractions.Add(std::move(extraction));
  }
  return outcome;
}

}  // namespace tresk::server::tombola
