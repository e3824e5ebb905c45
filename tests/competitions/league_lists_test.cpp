/*
 * Tests the leagues' pure functions on hand-made values: where the bars fall between leaderboard
 * rows, how a booster changes the crest, which state a round tournament is in, and how long a
 * round lasts. Nothing here needs a server or a scene, as the time and the records are passed in
 * or set on the values themselves.
 */
#include "competitions/leagues/league_leaderboard.h"
#include "competitions/round_tournament/round_tournament.h"
#include "platform/base/archive.h"
#include "support/runtime_test.h"

namespace tresk::competitions {
namespace {

using Bar = LeagueLeaderboardRow::BarType;
using State = LeagueLeaderboardState;

LeagueLeaderboard Rows(std::initializer_list<int> statuses) {
  LeagueLeaderboard rows;
  int rank = 0;
  for (const int status : statuses) {
    TreskLeagueLeaderboardEntry entry;
    // Raised before use, so the first entry is p1 with rank 1.
    entry.userId = "p" + std::to_string(++rank);
    entry.rank = rank;
    entry.promotionStatus = status;
    rows.Add(entry);
  }
  return rows;
}

/// "T" for the promotion bar, "B" for the demotion bar, "r" for a row.
std::string Shape(const List<LeagueLeaderboardRow>& rows) {
  std::string shape;
  for (const auto& row : rows) {
    shape += row.entry ? 'r' : (row.barType == Bar::Top ? 'T' : 'B');
  }
  return shape;
}

class LeagueLists : public RuntimeTest {};

TEST_F(LeagueLists, BarsStandBetweenTheZones) {
  LeagueRoundInfo info;
  info.promoted = 2;
  info.demoted = 1;
  info.nextLeague = 3;
  // Bars follow the rows' statuses, not the counts in the round info: {1, -1} puts the promotion
  // bar after one row although promoted is 2. Only nextLeague is changed between cases, and -1
  // takes the promotion bar away. An empty list still gets that bar.
  const struct {
    LeagueLeaderboard rows;
    int nextLeague;
    const char* shape;
  } cases[] = {{Rows({1, 1, 0, -1}), 3, "rrTrBr"},
               {Rows({1, 1}), 3, "rrT"},    // all promoted: the bar closes the list
               {Rows({1, 1}), -1, "rr"},    // the top league promotes nobody
               {Rows({1, -1}), 3, "rTBr"},  // the first row not promoted is demoted
               {Rows({}), 3, "T"}};
  for (const auto& one : cases) {
    info.nextLeague = one.nextLeague;
    EXPECT_EQ(Shape(LeaderboardRows(one.rows, info, LeagueBooster::None)), one.shape) << one.shape;
  }
}

TEST_F(LeagueLists, ABoosterLocksOrLiftsTheCrest) {
  // A guarantee booster turns a fall of -1 into 0 and locks the crest. A promotion booster lifts a
  // player without a prize by 1 and locks nothing.
  const struct {
    State state;
    int delta;
    bool locked;
  } cases[] = {{State::Demoted | State::GuaranteeBooster, 0, true},
               {State::NoPrize | State::PromotionBooster, 1, false},
               {State::Promoted, 1, false},
               {State::Demoted, -1, false},
               {State::NoPrize, 0, false}};
  for (const auto& one : cases) {
    const RowCrest crest = CrestOf(one.state);
    EXPECT_EQ(crest.delta, one.delta) << static_cast<int>(one.state);
    EXPECT_EQ(crest.locked, one.locked) << static_cast<int>(one.state);
  }
}

TEST_F(LeagueLists, ARoundTournamentsStateFollowsItsWindowsAndObjective) {
  auto info = FromJson<cloud::RoundTournamentInfo>(
      R"({"challengeId": "c1", "visible": {"start": "2025-03-01T00:00:00Z", "end":
          "2025-03-20T00:00:00Z"}, "active": {"start": "2025-03-03T00:00:00Z",
          "end": "2025-03-10T00:00:00Z"}, "objective": {"type": "Coins", "value": 100}})");
  RoundTournamentStatus status;
  status.challengeId = "c1";
  status.objective = 40;
  const auto at = [](const char* date) { return DateTime::Parse(date).ToUniversalTime(); };
  using S = RoundTournamentState;
  // The tournament can be seen from 1 to 20 March and played from 3 to 10 March. The 2nd is
  // therefore too early, the 5th is in play, and the 12th is over but still visible.
  EXPECT_EQ(SetupTournament(status, info, at("2025-03-02T00:00:00Z")), S::NOT_STARTED);
  EXPECT_EQ(SetupTournament(status, info, at("2025-03-05T00:00:00Z")), S::STARTED);
  EXPECT_EQ(SetupTournament(status, info, at("2025-03-12T00:00:00Z")), S::ENDED);
  EXPECT_EQ(SetupTournament(status, info, at("2025-03-25T00:00:00Z")), S::NO_TOURNAMENT);
  // With 120 of the 100 coins reached, the tournament stays ENDED even past its visible window,
  // where 40 gave NO_TOURNAMENT.
  status.objective = 120;
  EXPECT_EQ(SetupTournament(status, info, at("2025-03-25T00:00:00Z")), S::ENDED);
  status.challengeId = "c0";
  // The status now belongs to c0 while the info describes c1, so a reached objective from another
  // challenge counts as an overdue prize.
  EXPECT_EQ(SetupTournament(status, info, at("2025-03-05T00:00:00Z")), S::PRIZE_OVERDUE);
  EXPECT_EQ(SetupTournament({}, info, at("2025-03-05T00:00:00Z")), S::NO_TOURNAMENT);
  EXPECT_EQ(TriggerOf(S::PRIZE_AVAILABLE), "prize_available");

  RoundConfig config;
  config.lastRound = "2024-01-01";
  config.thisRound = "2024-01-08";
  EXPECT_EQ(config.RoundDuration(), TimeSpan::FromDays(7));
  // The round of seven days from 8 January ends on its last second, one second before the 15th
  // begins.
  EXPECT_EQ(config.ThisRoundEnd(), DateTime::Parse("2024-01-14T23:59:59Z").ToUniversalTime());
}

}  // namespace
}  // namespace tresk::competitions
