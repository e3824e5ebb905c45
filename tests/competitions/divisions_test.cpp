#include "clubs/model/team_division_config.h"
#include "competitions/divisions/division_records.h"
#include "competitions/divisions/division_round_leaderboard.h"
#include "platform/base/archive.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"

namespace tresk::competitions {
namespace {

TEST(DivisionConfigs, ReadLowestFirstWithTheirDefaults) {
  const auto config = FromJson<clubs::TeamDivisionGenericConfig>(R"({
      "boosterItemType": "",
      "divisions": [{"division": 4, "rank": 4}, {"division": 3, "rank": 3},
                    {"division": 2, "rank": 2}, {"division": 1, "rank": 1},
                    {"division": 0, "rank": 0}]})");
  EXPECT_EQ(config.Divisions().Select([](const auto& d) { return d.ID(); }),
            List<std::string>({"division0", "division1", "division2", "division3", "division4"}));
  EXPECT_EQ(config.BoosterItemType(), "items.boosterDivisionX2");
  EXPECT_EQ(config.BoosterItemTypeX3(), "items.boosterDivisionX3");
  EXPECT_EQ(config.HistoryDetailsDuration(), "10w");
  EXPECT_FALSE(config.DivisionConfig("division9"));
}

TEST(DivisionRecords, AnswerForWhomAndHowOften) {
  const auto entry =
      FromJson<DivisionHistoryEntry>(R"({"round": "r", "rewardedPlayers": ["anna"]})");
  EXPECT_TRUE(entry.HasReward("anna"));
  EXPECT_FALSE(entry.HasReward("bruno"));
  EXPECT_FALSE(FromJson<DivisionHistoryEntry>(R"({"round": "r"})").HasReward("anna"));
  const auto info = FromJson<DivisionRoundInfo>(
      R"({"participants": ["anna"], "divisionRoundCounts": [{"id": "division1", "count": 3}]})");
  EXPECT_TRUE(info.IsParticipating("anna"));
  EXPECT_EQ(info.GetRoundCountInDivision("division1"), 3);
  EXPECT_EQ(info.GetRoundCountInDivision("division2"), 0);
  EXPECT_EQ(FromJson<DivisionRoundInfo>("{}").GetRoundCountInDivision("division1"), 0);
  EXPECT_EQ(ToJson(DivisionGetLeaderboardRequest{}), R"({"roundId":""})");
  EXPECT_EQ(ToJson(DivisionGetChampionsLeaderboardRequest{.division = "division4"}),
            R"({"division":"division4"})");
}

/// The shipped divisions: three up and none down from Division D, the championship's prison from
/// the eighth place and its medal for the first.
class DivisionRows : public EngineTest {
 public:
  static DivisionRoundLeaderboard Board(const std::string& division, int promoted, int demoted,
                                        int scudetti) {
    DivisionRoundLeaderboard board;
    DivisionRoundInfo info;
    info.division = division;
    info.promoted = promoted;
    info.demoted = demoted;
    info.maxRankForScudetto = scudetti;
    board.RoundInfo = info;
    for (int rank = 1; rank <= 10; ++rank) {
      DivisionRoundLeaderboardEntry entry;
      entry.team.id = rank == 9 ? "mine" : "club" + std::to_string(rank);
      entry.rank = rank;
      entry.promotionStatus = rank <= promoted ? 1 : rank > 10 - demoted ? -1 : 0;
      board.Leaderboard.Add(entry);
    }
    return board;
  }
  static std::string Layout(const DivisionRoundRows& rows) {
    std::string text;
    for (const auto& row : rows.rows) {
      if (!text.empty()) text += " ";
      text += row.entry ? std::to_string(row.entry->rank) : row.bar;
    }
    return text;
  }

  OfflineData data;
};

TEST_F(DivisionRows, PutTheirBarsBetweenTheZones) {
  const struct {
    std::string division;
    int promoted, demoted, scudetti;
    std::string layout;
  } cases[] = {
      {"division0", 3, 0, 1, "1 title 2 3 top 4 5 6 7 8 9 10"},
      {"division1", 3, 3, 0, "1 2 3 top 4 5 6 7 bottom 8 9 10"},
      {"division2", 3, 3, 10, "1 2 3 top 4 5 6 7 bottom 8 9 10 title"},
      {"division3", 3, 3, 1, "1 title 2 3 top championshipPromotion 4 5 6 7 bottom 8 9 10"},
      {"division4", 0, 0, 1, "1 championshipVanity 2 3 4 5 6 7 prison 8 9 10"},
  };
  for (const auto& each : cases) {
    const auto rows = BuildDivisionRoundRows(
        Board(each.division, each.promoted, each.demoted, each.scudetti), "mine", true);
    EXPECT_EQ(Layout(rows), each.layout) << each.division;
    ASSERT_GE(rows.selfIndex, 0) << each.division;
    EXPECT_EQ(rows.rows[rows.selfIndex].entry->team.id, "mine") << each.division;
  }
  EXPECT_EQ(Layout(BuildDivisionRoundRows(Board("division1", 3, 3, 1), "", false)),
            "1 2 3 4 5 6 7 8 9 10")
      << "without a bar's template, rows alone";
  EXPECT_THROW(BuildDivisionRoundRows(Board("division9", 0, 0, 0), "", true), NullReferenceError);
}

}  // namespace
}  // namespace tresk::competitions
