#pragma once

#include "match/session/player.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::DescribeCustomData;
using match::Participant;
using match::Player;
using match::PlayerStatus;
}  // namespace tresk::multiplayer
