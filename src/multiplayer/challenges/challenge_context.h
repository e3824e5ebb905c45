#pragma once

#include "multiplayer/challenges/challenge_data.h"
#include "navigation/contexts/panel_context.h"

namespace tresk::multiplayer {

/// Carries a received challenge to the popup that shows it.
struct ChallengeContext : RefCounted, navigation::IPanelContext {
  explicit ChallengeContext(Ref<ChallengeData> challenge) : challenge(std::move(challenge)) {}

  Ref<ChallengeData> challenge;
};

}  // namespace tresk::multiplayer
