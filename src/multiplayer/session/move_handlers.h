#pragma once

#include "match/session/move_handlers.h"
#include "multiplayer/session/handlers.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::ChatMoveHandler;
using match::GameActionHandler;
}  // namespace tresk::multiplayer
