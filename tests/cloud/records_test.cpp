/*
 * Feeds fixed input to the cloud layer's conversions and compares the outcome: text to a version
 * status, leaderboard chunks to one list, the end of a match to JSON and back, a team score to
 * text and back. The fixture adds nothing to RuntimeTest, so each test builds the records it
 * needs.
 */
#include <gmock/gmock.h>

#include "cloud/context/version_check.h"
#include "cloud/records/leaderboards.h"
#include "cloud/records/match_records.h"
#include "cloud/serialization/protobuf_wrapper.h"
#include "support/runtime_test.h"

namespace tresk::cloud {
namespace {

class CloudRecords : public RuntimeTest {};

TEST_F(CloudRecords, AVersionCheckIsANameANumberOrABoolean) {
  using enum VersionCheck::Status;
  const std::pair<const char*, VersionCheck::Status> cases[] = {
      {"", OK},
      {"update_recommended", UPDATE_RECOMMENDED},
      {"2", UPDATE_RECOMMENDED},
      {"true", OK},
      {"False", UPDATE_REQUIRED},
      {"soon", OK}};
  for (const auto& [text, status] : cases) EXPECT_EQ(ParseVersionCheck(text), status) << text;
}

TEST_F(CloudRecords, LeaderboardChunksMergeWithAGapWhereRanksAreMissing) {
  const auto chunk = [](const List<int>& ranks) {
    return ranks.Select([](int rank) {
      return SpecialEventLeaderboardEntry{{.userId = ToText(rank), .rank = rank}};
    });
  };
  // Rank 11 comes in two chunks and is kept once; -1 stands where 3 to 9 are absent. In the second
  // case player 50 is not in the middle chunk, so that chunk is dropped. An empty top gives an
  // empty list, whatever the others hold.
  const struct {
    List<int> top, aroundMe, bottom;
    const char* me;
    List<int> merged;
  } cases[] = {{{1, 2}, {10, 11}, {11, 12}, "11", {1, 2, -1, 10, 11, 12}},
               {{1, 2}, {10, 11}, {99}, "50", {1, 2, -1, 99}},
               {{1, 2}, {2, 3, 4}, {}, "3", {1, 2, 3, 4}},
               {{}, {1, 2, 3}, {}, "1", {}}};
  for (const auto& one : cases) {
    const SpecialEventLeaderboard board{chunk(one.top), chunk(one.aroundMe), chunk(one.bottom)};
    EXPECT_EQ(board.MergeLeaderboardChunks(one.me).Select(&LeaderboardEntry::rank), one.merged);
  }
}

TEST_F(CloudRecords, CapturesTravelInTheirCompactForm) {
  CaptureList list;
  list.AddCapture(12, {3, 9}, true);
  list.AddCapture(-1, {20, 25}, false);
  TreskEndMatchNonDurable request;
  request.captures = {{{list}}};
  // The key is the played card, and "s" is written only for the capture that was added with true.
  EXPECT_EQ(ToJsonValue(request, JsonMode::Graph)["captures"].ToString(),
            R"([{"captures":[{"12":{"o":0,"t":[3,9],"s":1},"-1":{"o":1,"t":[20,25]}}]}])");
  // An end kept to be sent again reads back as it was written.
  const std::string kept = ToJson(request, JsonMode::Fields);
  EXPECT_EQ(ToJson(FromJson<TreskEndMatchNonDurable>(kept, JsonMode::Fields), JsonMode::Fields),
            kept);
}

TEST_F(CloudRecords, AMatchRecordSurvivesBase64) {
  const rules::TeamScore score{.Cards = {1, 26}, .GoldSeven = true};
  EXPECT_EQ(ProtobufWrapper::DeserializeString<rules::TeamScore>(
                ProtobufWrapper::SerializeToString(score)),
            score);
}

}  // namespace
}  // namespace tresk::cloud
