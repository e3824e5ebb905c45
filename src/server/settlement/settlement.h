#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "server/settlement/stakes.h"

namespace tresk::server {

class Call;
class ServerBuilder;

enum class MatchOutcome { Unfinished = -1, Draw, Won, Lost };

/// One player's side of a match, as the features that count matches are told of it.
struct MatchReport {
  std::string matchId;
  Stakes stakes;
  /// `Unfinished` at the start.
  MatchOutcome outcome = MatchOutcome::Unfinished;
  /// All that the client sent.
  Json request;
};

/// `server.Use<MatchHooks>().ended.push_back(AddLeaguePoints)`. A hook runs once for each player
/// and match, inside the call, and may add its members to the answer.
struct MatchHooks {
  using Hook = std::function<void(Call&, const MatchReport&, Json& answer)>;
  /// False refuses the match: "StartMatch" answers `Confirm` false and charges nothing.
  using Check = std::function<bool(Call&, const MatchReport&)>;

  /// What may change the cost before the table is charged, as a pass that waives a ticket.
  std::vector<std::function<void(Call&, Stakes&)>> pricing;
  /// Asked before the table is charged, as a feature whose table is closed refuses.
  std::vector<Check> admitting;
  /// Whether a feature lets this match play at its `tableMultiplier` (above 1); with none,
  /// "StartMatch" answers `Confirm` false and charges nothing.
  std::vector<Check> multiplying;
  std::vector<Hook> started;
  std::vector<Hook> ended;
  /// A match that never ended and whose cost a refund gave back: it counts for nothing. A hook
  /// that gives something back of its own, as a tournament's run, says so in `answer` (any member).
  std::vector<Hook> refunded;
};

/// "StartMatch", "EndMatch" and "RefundTable_consume". Repeating any of them changes nothing.
void InstallSettlement(ServerBuilder& server);

}  // namespace tresk::server
