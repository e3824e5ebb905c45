#pragma once

#include "match/session/match_args.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::MatchArgs;
}  // namespace tresk::multiplayer
