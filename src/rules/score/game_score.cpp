/*
 * Values a team's primiera by looking up each card, and prints what the team took by category.
 */
#include "rules/score/game_score.h"

#include "platform/base/format.h"

namespace tresk::rules {

// Gives 0 for an empty list, as when a suit is missing.
int TeamScore::PrimieraSum() const {
  int sum = 0;
  for (const int id : Primiera) sum += Card::Get(id).PrimieraValue();
  return sum;
}

std::string TeamScore::ToString() const {
  return Format(
      "[TeamScore: Treske = {0}, Cards = {1}, GoldSeven = {2}, Primiera = {3}, Golds = {4}, "
      "Napola = {5}, GoldKing = {6}]",
      Ids(Treske), Ids(Cards), GoldSeven, Ids(Primiera), Ids(Golds), Ids(Napola), GoldKing);
}

}  // namespace tresk::rules
