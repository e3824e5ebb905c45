#pragma once

#include <string>

#include "multiplayer/matchmaker/matchmaker_query.h"
#include "platform/base/task.h"
#include "platform/base/time_span.h"

namespace tresk::multiplayer {

/// Finds other players, from `Services`. There is one search or wait at a time: a new one cancels
/// the last. A search that runs out of time fails with TimeoutError, and its ticket stays on the
/// server until it is removed.
class IMatchmakerService {
 public:
  using Matched = net::MatchmakerMatched;

  static constexpr TimeSpan kDefaultTimeout = TimeSpan::FromMinutes(2);
  /// A result with this ticket ends whichever search is running.
  static constexpr std::string_view FORCED_TICKET_ID = "ForcedTicket";

  virtual ~IMatchmakerService() = default;

  /// Only tickets with the same match code meet.
  virtual Task<Matched> AddMatchmakerAsync(const std::string& matchCode,
                                           TimeSpan timeout = kDefaultTimeout,
                                           Optional<MatchmakerQuery> additionalQuery = {}) = 0;
  /// For the leader of a party.
  virtual Task<Matched> AddMatchmakerPartyAsync(const std::string& partyId,
                                                const std::string& matchCode,
                                                TimeSpan timeout = kDefaultTimeout,
                                                Optional<MatchmakerQuery> additionalQuery = {}) = 0;
  /// For its other members. It has no time limit.
  virtual Task<Matched> WaitForMatchmakerPartyAsync(const std::string& partyId) = 0;
  virtual void ForceMatchmakerMatched(const Matched& matched) = 0;

  /// Cancels a party member's wait, and tells the server nothing. A search is no wait: it goes on.
  virtual Task<> CancelWaitForMatchmakerPartyAsync() = 0;
  /// Cancels the search, and takes its ticket off the server. It never fails.
  virtual Task<> RemoveMatchmakerAsync() = 0;
};

}  // namespace tresk::multiplayer
