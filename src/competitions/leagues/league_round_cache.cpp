/*
 * Keeps one answer and one running request, and uses a generation counter to discard answers that
 * were overtaken by an invalidation.
 */
#include "competitions/leagues/league_round_cache.h"

#include "cloud/i_user_manager.h"
#include "competitions/leagues/league_operations.h"
#include "foundation/services/service_locator.h"
#include "platform/base/errors.h"

namespace tresk::competitions {

void LeagueRoundCache::Inject(Container&) {
  Invalidate();
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, [this] { Invalidate(); });
  }
}

Promise<LeagueRoundStatus> LeagueRoundCache::GetLeagueRoundStatus() {
  if (leagueRound) return Promise<LeagueRoundStatus>::Fulfilled(*leagueRound);
  if (inFlight_) return *inFlight_;
  inFlight_ = Promise<LeagueRoundStatus>(Load());
  return *inFlight_;
}

Task<LeagueRoundStatus> LeagueRoundCache::Load() {
  const int generation = generation_;
  const auto answer = co_await Settled(LR_LoadLeaderboard(false));
  // Cleared before the error is thrown, so the next caller after a failure asks again. If the
  // generation was 4 at the start and is now 5, `inFlight_` may belong to a newer request and is
  // left alone; the old waiters still get their answer, but it is not stored.
  if (generation == generation_) inFlight_ = {};
  if (!answer) answer.Error().Throw();
  if (generation == generation_) leagueRound = answer.Value();
  co_return answer.Value();
}

Promise<Json> LeagueRoundCache::GetTournamentStatus(bool) {
  return Promise<Json>::Rejected(InvalidOperationError("No round tournament"));
}

void LeagueRoundCache::Invalidate() { InvalidateLeagueRoundStatus(); }

void LeagueRoundCache::InvalidateLeagueRoundStatus() {
  ++generation_;
  leagueRound = {};
  inFlight_ = {};
}

}  // namespace tresk::competitions
