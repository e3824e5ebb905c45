#pragma once

#include "match/session/handlers.h"
#include "multiplayer/session/moves.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::IChatMoveHandler;
using match::IConnectedPlayersHandler;
using match::IGameActionHandler;
using match::IMatchOverHandler;
using match::IMatchStateHandler;
using match::IMoveHandler;
using match::ITurnTimerHandler;
using match::MatchState;
using match::PlayerStateChangedEventArgs;
using match::TurnChangedEventArgs;
}  // namespace tresk::multiplayer
