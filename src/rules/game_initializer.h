#pragma once

#include <string>

#include "platform/base/ref.h"
#include "rules/match_state.h"

namespace tresk::rules {

/// What a hand is built from. An equal seed and match state give the same hand on every device.
struct GameInitializer {
  /// Empty, for the wire reader to fill.
  GameInitializer() = default;
  GameInitializer(Ref<rules::MatchState> state, int seed);

  std::string ToString() const;

  int RandomSeed = 0;
  Ref<rules::MatchState> MatchState;
};

}  // namespace tresk::rules
