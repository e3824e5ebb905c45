/*
 * Checks how leaderboard rows are merged, how a failed request is reported and how a club's row is
 * drawn. Ranks builds rows for a span of ranks, and Shown flattens a merged list into text, so
 * that one string comparison covers order, duplicates and gaps. The fixture tests need the engine:
 * the controller is a shared object whose failure is looked at after a step, and a row element has
 * to be built as a node before Fill.
 */
#include "events/leaderboards/leaderboards.h"
#include "events/leaderboards/leaderboard_screens.h"
#include "platform/base/archive.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"
#include "store/currency/currency_panel.h"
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
  // Ranks 4 to 14 are missing, so a single gap row goes in; 17 ends the second chunk and opens the
  // third, and is kept once.
  EXPECT_EQ(Shown(merge(Ranks(1, 3), Ranks(15, 17), Ranks(17, 19))), "1 2 3 gap 15 16 17 18 19 ");
  EXPECT_EQ(Shown(merge(Ranks(1, 10), Ranks(10, 12), {})), "1 2 3 4 5 6 7 8 9 10 11 12 ");
  // With an empty first chunk the list opens at rank 5, and the gap stands for the ranks before
  // it.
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

// A club's row: its medal while it has one, and a panel for each prize it carries.
TEST_F(LeaderboardSource, AClubsRowShowsItsMedalItsScoreAndItsPrizes) {
  const Node node = Instantiate(BuildTeamLeaderboardRow, Scenes::World(), "Row");
  auto& row = *node.Get<TeamLeaderboardElement>();
  const auto entry = FromJson<TeamLeaderboardEntry>(R"({"team": {"_id": "c1", "name": "Briscola"},
      "rank": 2, "score": 12500, "prizes": [{"type": "Coins", "value": 500}]})");
  row.Fill(entry, true, false);
  EXPECT_TRUE(row.rankImage->GetNode().ActiveSelf());
  EXPECT_EQ(row.rankImage->GetSprite(), row.rankSprites["2"]);
  EXPECT_EQ(row.score->GetText(), "12,500");
  EXPECT_TRUE(row.prizesContainer.ActiveSelf());
  EXPECT_TRUE(row.prizes[0]->GetNode().ActiveSelf());
  EXPECT_FALSE(row.prizes[1]->GetNode().ActiveSelf());
  EXPECT_EQ(row.prizes[0]->Currency()->value, 500);

  auto eleventh = entry;
  eleventh.rank = 11;
  // Without prizes the whole container goes, where the single prize above only left the second
  // panel hidden.
  eleventh.prizes = {};
  row.Fill(eleventh, false, true);
  EXPECT_FALSE(row.rankImage->GetNode().ActiveSelf()) << "no medal and no default";
  EXPECT_EQ(row.rank->GetText(), "11");
  EXPECT_FALSE(row.prizesContainer.ActiveSelf());
  EXPECT_FALSE(row.background.ActiveSelf());
}

}  // namespace
}  // namespace tresk::events
