#include "events/leaderboards/leaderboards.h"
#include "support/engine/engine_test.h"

namespace tresk::events {
namespace {

LeaderboardRows Ranks(int from, int to) {
  LeaderboardRows rows;
  for (int rank = from; rank <= to; ++rank) {
    clubs::TreskLeaderboardEntry row;
    row.userId = "p" + std::to_string(rank);
    row.rank = rank;
    rows.Add(row);
  }
  return rows;
}

std::string Shown(const LeaderboardRows& rows) {
  std::string text;
  for (const auto& row : rows)
    text += (row.IsEmpty() ? std::string("gap") : std::to_string(row.rank)) + " ";
  return text;
}

TEST(Leaderboards, ChunksMergeWithAGapWhereRanksAreSkippedAndNoRankTwice) {
  const auto merge = LeaderboardController::MergeLeaderboardChunks;
  EXPECT_EQ(Shown(merge(Ranks(1, 3), Ranks(15, 17), Ranks(17, 19))), "1 2 3 gap 15 16 17 18 19 ");
  EXPECT_EQ(Shown(merge(Ranks(1, 10), Ranks(10, 12), {})), "1 2 3 4 5 6 7 8 9 10 11 12 ");
  EXPECT_EQ(Shown(merge({}, Ranks(5, 6), LeaderboardRows())), "gap 5 6 ");
  EXPECT_EQ(LeaderboardController::CacheKey("weekly", true), "weekly_F");
  EXPECT_EQ(LeaderboardController::CacheKey("weekly", false), "weekly");
}

class LeaderboardSource : public EngineTest {};

TEST_F(LeaderboardSource, EveryRequestFailsAtOnce) {
  auto& controller = Shared<LeaderboardController>();
  bool failed = false;
  controller.GetLeaderboard("weekly", false).Catch(this, [&] { failed = true; });
  Step();
  EXPECT_TRUE(failed);
  EXPECT_EQ(controller.GetCached("weekly", false), nullptr);
}

}  // namespace
}  // namespace tresk::events
