#pragma once

#include <string>

namespace tresk::rules {

/// The rule variant of a match. Any combination of the flags is valid.
struct GameMode {
  bool Napola = false;       ///< A run of golds from the ace scores its length.
  bool GoldKing = false;     ///< The king of golds scores a point.
  bool Treskone = false;     ///< Four seats, the whole deck dealt at once.
  bool AceTakesAll = false;  ///< An ace takes the whole table, unless another lies there.

  /// The cards that each seat receives in one deal.
  int GetCards() const { return Treskone ? 10 : 3; }
  std::string ToString() const;

  bool operator==(const GameMode&) const = default;
};

}  // namespace tresk::rules
