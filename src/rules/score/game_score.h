#pragma once

#include <string>
#include <vector>

#include "platform/base/optional.h"
#include "rules/cards/card_list.h"

namespace tresk::rules {

/// What one team took in one hand, by scoring category.
struct TeamScore {
  CardList Cards;     ///< Its captured cards, then the cards of its sweeps.
  CardList Treske;    ///< One card per sweep.
  CardList Primiera;  ///< Its best card of each suit; empty when it lacks a suit.
  CardList Golds;
  bool GoldSeven = false;
  CardList Napola;  ///< Its run of golds from the ace, when that scores.
  bool GoldKing = false;

  /// What the primiera cards are worth together.
  int PrimieraSum() const;
  static std::string Ids(const CardList& ids) { return ids.ToString(); }
  std::string ToString() const;

  bool operator==(const TeamScore&) const = default;
};

/// The points of one hand, by team.
struct IGameScore {
  std::vector<int> TotalScores{0, 0};

  bool operator==(const IGameScore&) const = default;
};

/// The score of one hand. The calculator fills both teams' slots; a decoded score holds as many as
/// its message carried.
struct GameScore : IGameScore {
  std::vector<Optional<TeamScore>> teamScores = std::vector<Optional<TeamScore>>(2);

  bool operator==(const GameScore&) const = default;
};

}  // namespace tresk::rules
