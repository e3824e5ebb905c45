#pragma once

#include <string>

#include "platform/base/list.h"
#include "server/settlement/settlement.h"

namespace tresk::server {

class Call;
struct Stakes;

/// How an online match has ended for one of its players, as the rules give it from the match's
/// deal and the moves that the server relayed: the devices' own reports do not count. Unfinished
/// while the match is not over, or when the server no longer holds it.
MatchOutcome ReplayedOutcome(Call& call, const Stakes& stakes, const std::string& matchId);

/// Whether the match is one that the server relays, with `userId` among its players.
bool IsRelayedMatchOf(Call& call, const std::string& matchId, const std::string& userId);

}  // namespace tresk::server
