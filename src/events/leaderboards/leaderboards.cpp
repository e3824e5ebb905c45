/*
 * Holds the leaderboard model: the translated names of a ranking, the fields of a club's row, and
 * the controller that screens ask for rows. Requests to the controller are rejected, while
 * GetCached reads a map keyed by ranking and friends flag, which is emptied when the user logs in
 * or out. MergeLeaderboardChunks stands apart from that state and joins partial answers into one
 * list.
 */
#include "events/leaderboards/leaderboards.h"

#include <algorithm>

#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"

namespace tresk::events {
namespace {

// A key without a translation comes back as it is, so a screen shows the key rather than nothing.
std::string Translated(const std::string& text, bool isKey) {
  return isKey ? Localization::Find(text).ValueOr(text) : text;
}

}  // namespace

std::string Leaderboard::Name() const { return Translated(mName, nameIsLeanKey); }

std::string Leaderboard::Description() const {
  return Translated(description, descriptionIsLeanKey);
}

void TeamLeaderboardEntry::Fields(Archive& field) {
  field("team", team);
  field("rank", rank);
  field("score", score);
  field("prizes", prizes);
}

// Rows kept for one user, the friends' above all, don't outlast a login or logout.
void LeaderboardController::Inject(Container&) {
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, &LeaderboardController::Forget);
  }
}

Promise<LeaderboardRows> LeaderboardController::GetLeaderboard(std::string id, bool friendsOnly) {
  return Promise<LeaderboardRows>::Rejected(InvalidOperationError(
      Format("No source for the leaderboard {0}", CacheKey(id, friendsOnly))));
}

const LeaderboardRows* LeaderboardController::GetCached(const std::string& id,
                                                        bool friendsOnly) const {
  const auto found = cachedLeaderboards.find(CacheKey(id, friendsOnly));
  return found == cachedLeaderboards.end() ? nullptr : &found->second;
}

std::string LeaderboardController::CacheKey(const std::string& id, bool friendsOnly) {
  return Format("{0}{1}", id, friendsOnly ? "_F" : "");
}

// Expects each part sorted by rising rank. Top 1 to 3, around me 3 to 5 and bottom 9 to 10 give 1,
// 2, 3, 4, 5, an empty row, 9, 10: the second 3 is dropped, and 9 lies beyond 5 + 1.
LeaderboardRows LeaderboardController::MergeLeaderboardChunks(
    const Optional<LeaderboardRows>& top, const Optional<LeaderboardRows>& aroundMe,
    const Optional<LeaderboardRows>& bottom) {
  LeaderboardRows merged;
  int lastRank = 1;
  if (top && !top->IsEmpty()) {
    merged.AddRange(*top);
    lastRank = top->Last().rank;
  }
  for (const auto* chunk : {&aroundMe, &bottom}) {
    if (!*chunk || (*chunk)->IsEmpty()) continue;
    const LeaderboardRows& rows = **chunk;
    if (rows.First().rank > lastRank + 1) merged.Add(clubs::TreskLeaderboardEntry());
    for (const auto& row : rows) {
      // Compared with the last rank of the parts before, not of this one, so players tied within
      // one part all stay.
      if (row.rank > lastRank) merged.Add(row);
    }
    // The maximum keeps the mark from moving back when a part lies wholly within ranks already
    // merged.
    lastRank = std::max(lastRank, rows.Last().rank);
  }
  return merged;
}

}  // namespace tresk::events
