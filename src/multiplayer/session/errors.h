#pragma once

#include "match/session/errors.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::MatchmakingException;
using match::ObjectDisposedError;
using match::Required;
}  // namespace tresk::multiplayer
