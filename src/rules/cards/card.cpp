/*
 * Finds cards by rank and suit in the shared table and formats them as text.
 */
#include "rules/cards/card.h"

#include "platform/base/format.h"

namespace tresk::rules {

const Card& Card::Get(Ranks rank, Suits suit) {
  const int rankIndex = static_cast<int>(rank);
  const int suitIndex = static_cast<int>(suit);
  if (rankIndex < 0 || rankIndex >= NumberOfRanks) {
    ThrowOutOfRange("rank", rankIndex, "must be between 0 and 9");
  }
  if (suitIndex < 0 || suitIndex >= NumberOfSuits) {
    ThrowOutOfRange("suit", suitIndex, "suit is not valid");
  }
  // Golds (2) and Seven (6) give 2 * 10 + 6 = 26, the same id as kGoldSeven.
  return AllCards[suitIndex * NumberOfRanks + rankIndex];
}

std::string Card::ToString() const { return Format("{0} of {1}", Rank(), Suit()); }

}  // namespace tresk::rules
