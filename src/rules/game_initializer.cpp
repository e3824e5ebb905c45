/*
 * Bundles a seed with the match that a hand is built from, refusing a missing match.
 */
#include "rules/game_initializer.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk::rules {

GameInitializer::GameInitializer(Ref<rules::MatchState> state, int seed)
    : RandomSeed(seed), MatchState(std::move(state)) {
  // Tests the member, as the parameter has been moved from.
  if (!MatchState) throw ArgumentNullError("state");
}

std::string GameInitializer::ToString() const {
  return Format("[GameInitializer: RandomSeed={0}, MatchState={1}]", RandomSeed, MatchState);
}

}  // namespace tresk::rules
