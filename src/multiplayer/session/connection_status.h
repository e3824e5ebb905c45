#pragma once

#include "match/session/connection_status.h"

// The names that multiplayer's code and its callers use; they stand with the match.
namespace tresk::multiplayer {
using match::ConnectionStatusChangedEventArgs;
using match::ConnectionStatusManager;
using match::IConnectionStatusManager;
using match::IConnectionStatusReporter;
}  // namespace tresk::multiplayer
