#pragma once

#include "match/session/game_session.h"
#include "multiplayer/session/handlers.h"
#include "multiplayer/session/match_args.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::GameSession;
using match::IGameSession;
using match::SessionHandlers;
}  // namespace tresk::multiplayer
