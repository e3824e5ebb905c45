#include "club_wars/team_war/team_war_controller.h"
#include "club_wars/team_war/team_war_records.h"
#include "data/user/tresk_user.h"
#include "platform/base/archive.h"
#include "support/engine/engine_test.h"

namespace tresk::club_wars {
namespace {

TeamWarStatus Status(std::string_view json) { return FromJson<TeamWarStatus>(json); }

TEST(TeamWarRecords, ReadTheServersPhaseExactly) {
  for (const auto& [text, status] :
       {std::pair{R"({"warStatus": "Active"})", events::EventStatus::Active},
        {R"({"warStatus": "NotStarted"})", events::EventStatus::NotStarted},
        {R"({"warStatus": "Ended"})", events::EventStatus::Ended},
        {R"({"warStatus": "active"})", events::EventStatus::NoEvent},
        {R"({})", events::EventStatus::NoEvent}}) {
    EXPECT_EQ(Status(text).WarStatus(), status) << text;
  }
}

TEST(TeamWarRecords, ATieWonIsOneTheClubScoredIn) {
  struct Case {
    const char* previous;
    bool won, lost, noResult, redeem, notify;
  };
  for (const auto& c : {
           Case{R"({"valid": true, "result": 0, "scoreUs": 5, "scoreThem": 5})", true, false, false,
                true, false},
           Case{R"({"valid": true, "result": 0})", false, false, true, false, false},
           Case{R"({"valid": true, "result": 1, "scoreUs": 3, "redeemed": true})", true, false,
                false, false, false},
           Case{R"({"valid": true, "result": -1, "scoreThem": 2})", false, true, false, false,
                true},
           Case{R"({"valid": true, "result": -1, "notified": true})", false, true, false, false,
                false},
       }) {
    const auto status = Status(std::string(R"({"previousWar": )") + c.previous + "}");
    EXPECT_EQ(status.TeamHasWon(), c.won) << c.previous;
    EXPECT_EQ(status.TeamHasLost(), c.lost) << c.previous;
    EXPECT_EQ(status.WarNoResult(), c.noResult) << c.previous;
    EXPECT_EQ(status.ShouldRedeem(), c.redeem) << c.previous;
    EXPECT_EQ(status.ShouldBeNotified(), c.notify) << c.previous;
  }
}

TEST(TeamWarRecords, TheLastMatchAndTheBoosterPeriod) {
  const auto status = Status(R"({
      "matchmaking": true,
      "currentWar": {"valid": true,
                     "boostTime": {"start": "2026-03-07T10:00:00Z", "end": "2026-03-07T12:00:00Z"}},
      "playerInfo": {"lost_last": true, "points": 4294967303, "last_match_id": "m-12"}})");
  EXPECT_TRUE(status.Matchmaking());
  EXPECT_FALSE(status.WarInProgress());
  EXPECT_EQ(status.LastPoints(), 7);
  EXPECT_TRUE(status.LostLast());
  EXPECT_TRUE(status.IsBoosterTime(DateTime(2026, 3, 7, 10, 0, 0, DateTimeKind::Utc)));
  EXPECT_FALSE(status.IsBoosterTime(DateTime(2026, 3, 7, 12, 0, 0, DateTimeKind::Utc)));
  EXPECT_FALSE(Status(R"({"playerInfo": {"lost_last": true}})").LostLast())
      << "no match, nothing lost";
  EXPECT_FALSE(Status(R"({"currentWar": {"boostTime": {"start": "2026-03-07T10:00:00Z"}}})")
                   .IsBoosterTime(DateTime(2026, 3, 8, 0, 0, 0, DateTimeKind::Utc)));
}

TEST(TeamWarRecords, TheBoardListsEveryMemberAndTheOutsidersLast) {
  const auto user = [](const char* id) { return MakeRef<data::TreskUser>(id, ""); };
  List<clubs::TreskLeaderboardEntry> server;
  server.Add(FromJson<clubs::TreskLeaderboardEntry>(R"({"userId": "b", "score": 4, "rank": 1})"));
  const auto rows =
      TeamWarStatus::CreateLeaderboard(server, {user("a"), user("b"), user("c")}, {"a", "b"});
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows[0].userId, "b");
  EXPECT_EQ(rows[0].score, 4);
  EXPECT_EQ(rows[1].userId, "a") << "a participant without a server row";
  EXPECT_EQ(rows[1].score, 0);
  EXPECT_EQ(rows[1].rank, 0);
  EXPECT_FALSE(rows[1].excluded);
  EXPECT_EQ(rows[2].userId, "c");
  EXPECT_EQ(rows[2].score, -1);
  EXPECT_EQ(rows[2].rank, -1);
  EXPECT_TRUE(rows[2].excluded);
}

}  // namespace
}  // namespace tresk::club_wars
