#pragma once

#include "match/session/i_multiplayer.h"
#include "multiplayer/challenges/challenge_data.h"
#include "multiplayer/session/connection_status.h"
#include "multiplayer/session/game_session.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::IMultiplayer;
}  // namespace tresk::multiplayer
