#pragma once

#include "match/session/challenge_data.h"
#include "multiplayer/session/match_args.h"
#include "multiplayer/session/player.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::ChallengeData;
using match::ChallengeParticipantState;
using match::ChallengeProgress;
using match::ChallengeProgressType;
using match::ChallengeSeat;
using match::ChallengeState;
}  // namespace tresk::multiplayer
