#pragma once

#include "match/session/socket_status_reporter.h"
#include "multiplayer/session/connection_status.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::SocketStatusReporter;
}  // namespace tresk::multiplayer
