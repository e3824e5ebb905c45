#pragma once

#include "match/session/moves.h"
#include "multiplayer/session/player.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::ChatMove;
using match::GameActionMove;
using match::Move;
using match::MoveData;
}  // namespace tresk::multiplayer
