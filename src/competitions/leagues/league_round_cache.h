#pragma once

#include "competitions/leagues/league_records.h"
#include "foundation/async/promise.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::competitions {

/// The current round's group for the screens, asked of the server once until the next sign-in,
/// sign-out or invalidation. Callers that come while it is asked share the one request, and its
/// failure too.
class LeagueRoundCache : public SharedAsset {
 public:
  void Inject(Container& container) override;

  Promise<LeagueRoundStatus> GetLeagueRoundStatus();
  /// The round tournaments are not served: always rejected, without a call.
  Promise<Json> GetTournamentStatus(bool forceRefresh);
  void Invalidate();
  void InvalidateLeagueRoundStatus();
  void InvalidateTournamentStatus() {}

  bool lrPending() const { return static_cast<bool>(inFlight_); }
  Optional<LeagueRoundStatus> leagueRound;

 private:
  Task<LeagueRoundStatus> Load();

  Optional<Promise<LeagueRoundStatus>> inFlight_;
  int generation_ = 0;
};

}  // namespace tresk::competitions
