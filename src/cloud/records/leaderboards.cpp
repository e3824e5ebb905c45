/*
 * Names the fields of leaderboard entries, reads their prizes, and joins the three stretches of an
 * event's ranking into one list with pads for the gaps.
 */
#include "cloud/records/leaderboards.h"

#include "data/prizes/extended_prize.h"
#include "platform/base/archive.h"

namespace tresk::cloud {

void LeaderboardEntry::Fields(Archive& field) {
  field("userId", userId);
  field("score", score);
  field("rank", rank);
  field("user", user);
}

void LeagueLeaderboardEntry::Fields(Archive& field) {
  LeaderboardEntry::Fields(field);
  field("prize", prize);
  field("prizes", prizes);
  field("promotionStatus", promotionStatus);
}

void SpecialEventLeaderboardEntry::Fields(Archive& field) {
  LeaderboardEntry::Fields(field);
  field("played", played);
  field("prizes", prizes);
}

void SpecialEventLeaderboard::Fields(Archive& field) {
  field("top", top);
  field("aroundMe", aroundMe);
  field("bottom", bottom);
}

const data::Currency& LeagueLeaderboardEntry::Prize() const {
  // Once made, the value stays: a later change of `prize` is not seen, and one given to `SetPrize`
  // wins over it.
  if (!cachedPrize_) cachedPrize_ = data::Currency(prize);
  return *cachedPrize_;
}

List<Ref<data::IExtendedPrize>> LeagueLeaderboardEntry::Prizes() const {
  return data::ReadPrizes(prizes);
}

// Counts the raw `prizes`, without reading them through `Prizes`.
bool LeagueLeaderboardEntry::HasPrize() const { return Prize().value >= 1 || !prizes.IsEmpty(); }

SpecialEventLeaderboardEntry SpecialEventLeaderboard::PAD_ENTRY() {
  SpecialEventLeaderboardEntry pad;
  pad.score = pad.rank = pad.played = -1;
  return pad;
}

// Each stretch must be sorted by rank, as its first and last entries serve as its bounds. With top
// 1 to 3, the player among 8 to 10 and bottom 20 to 21, the result is 1 to 3, a pad, 8 to 10, a
// pad, 20 to 21.
SpecialEventLeaderboard::Entries SpecialEventLeaderboard::MergeLeaderboardChunks(
    const std::string& currentUserId) const {
  Entries merged = top;
  int last = top.IsEmpty() ? 1 : top.Last().rank;
  const auto holds = [](const Entries& entries, const std::string& userId) {
    return entries.Any([&](const auto& entry) { return entry.userId == userId; });
  };
  // Sees `merged` and `last` by reference, so the bottom is filtered against what `append` has
  // added by then.
  const auto newIn = [&](const Entries& chunk) {
    return chunk.Where(
        [&](const auto& entry) { return entry.rank > last && !holds(merged, entry.userId); });
  };
  const auto append = [&](const Entries& candidates) {
    if (candidates.IsEmpty()) return;
    if (last + 1 < candidates.First().rank) merged.Add(PAD_ENTRY());
    merged.AddRange(candidates);
    last = candidates.Last().rank;
  };

  if (const Entries near = newIn(aroundMe); holds(near, currentUserId)) append(near);
  append(newIn(bottom));
  return merged;
}

}  // namespace tresk::cloud
