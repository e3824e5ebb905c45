#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "server/settlement/settlement.h"

namespace tresk::server {

class Call;
struct Stakes;

/// How an online match has ended for one of its players, as the rules give it from the match's
/// deal and the moves that the server relayed: the devices' own reports do not count. Unfinished
/// while the match is not over, or when the server has kept nothing of it.
MatchOutcome ReplayedOutcome(Call& call, const Stakes& stakes, const std::string& matchId);

/// What the server knows of a match that it relays, or has relayed, for one of its players.
struct RelayedMatch {
  /// The table that its players searched for; empty for a match made without a search.
  std::string matchCode;
  /// Whether the server has relayed a move of another player's to this one. A device that waits
  /// in vain for the first one plays the match against bots instead.
  bool hadOthersMove = false;
  /// Whether this player has sent a move of his own.
  bool hasMoved = false;
  /// See `MatchRecord::variant`.
  Json variant;
};

/// Absent unless the match is one that the server relays or has relayed, with `userId` among its
/// players.
Optional<RelayedMatch> FindRelayedMatchOf(Call& call, const std::string& matchId,
                                          const std::string& userId);

}  // namespace tresk::server
