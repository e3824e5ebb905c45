#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/list.h"
#include "platform/base/random.h"

namespace tresk::server::tombola {

/// One card: 15 numbers from 1 to 90 in three rows of five, each row in ascending columns (the
/// tens, with 90 in the last), and each row starting in a lower column than the last one ended,
/// which is how the client tells the rows apart.
using Card = std::array<int, 15>;

/// The column of a number on a card.
int ColumnOf(int number);
Card DealCard(Random& random);

struct DrawSeat {
  std::string playerId;
  List<Card> cards;
};

/// A prize as the draw plays it: `target` numbers in one row, or from 15 on in the whole card.
struct DrawPrize {
  std::string name;
  int target = 0;
};

struct TopEntry {
  std::string playerId;
  int filled = 0;
};

struct DrawExtraction {
  int number = 0;
  /// This number won the prize played for.
  bool winners = false;
  /// The players closest to the prize played for when the number came out.
  List<TopEntry> topPlayers;
};

struct DrawOutcome {
  List<DrawExtraction> extractions;
  /// Each prize's winners, in the order of the prizes, each player once.
  List<List<std::string>> winners;
};

/// Draws numbers until every prize is won; a prize is won by the first number that completes it
/// for anyone, shared by all whom it completes. The prizes' targets must rise.
DrawOutcome PlayDraw(const List<DrawSeat>& seats, const List<DrawPrize>& prizes, Random& random,
                     int topPlayers);

}  // namespace tresk::server::tombola
