/*
 * Lists the configured fields of the starting state and the levels, rejects unusable values, and
 * works out the level for a given experience.
 */
#include "server/players/player_rules.h"

#include "platform/base/saturate.h"

namespace tresk::server {

void NewPlayer::Fields(Archive& field) {
  field("currencies", currencies);
  field("userdata", userdata);
}

void NewPlayer::Validate() const {
  if (currencies.Values().Any([](int64_t amount) { return amount < 0; })) {
    throw ArgumentError("currencies: a balance cannot be negative");
  }
}

void Levels::Fields(Archive& field) { field("steps", steps); }

void Levels::Validate() const {
  if (steps.IsEmpty() || steps.Min() <= 0) {
    throw ArgumentError("steps: there must be at least one, and each must be above 0");
  }
}

// Walks the steps, then divides to cover the repeats of the last one. With steps 100 and 200, an
// experience of 100 is already level 2, from 100 to 300. At 750 the loop ends at level 3 from 300;
// (750 - 300) / 200 gives 2 more levels, so level 5, from 700 to 900. Validate's rule of positive
// steps keeps the division from being by zero.
Levels::Level Levels::At(int64_t experience) const {
  Level level;
  for (const int64_t step : steps) {
    level.to = level.from + step;
    if (experience < level.to) return level;
    level = {.number = level.number + 1, .from = level.to};
  }
  const int64_t step = steps.Last();
  const int64_t beyond = (experience - level.from) / step;
  const int64_t from = level.from + beyond * step;
  return {SaturateToInt(static_cast<double>(level.number + beyond)), from, from + step};
}

}  // namespace tresk::server
