#pragma once

#include "cloud/records/match_result.h"
#include "data/user/statistics.h"
#include "rules/play/state_change.h"

namespace tresk::cloud {

/// What the cards are worth together in the primiera.
int GetPrimieraScore(const rules::CardList& primieraCards);

/// Sums up a finished match for one team, and enters its hands in that player's all-time records.
CloudOpsMatchResult TallyMatch(const rules::TreskEndGame& endMatch, int myTeam, int opponentTeam,
                               data::TreskStatistics& total);

}  // namespace tresk::cloud
