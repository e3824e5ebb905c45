#pragma once

#include "platform/base/time_span.h"

namespace tresk::server {

class ServerBuilder;

/// How often the waits and the turn clocks are looked at.
constexpr TimeSpan kMultiplayerTick = TimeSpan::FromMilliseconds(100);
/// The property by which a search names its table.
inline constexpr const char* kMatchCode = "matchCode";

/// Online play: the two ways of finding opponents, parties and challenges, and the matches. All of
/// it lives in memory, but for the records that settle the matches (`FindMatchRecord`); what a
/// match costs and pays is recorded by "StartMatch" and "EndMatch".
void InstallMultiplayer(ServerBuilder& server);

}  // namespace tresk::server
