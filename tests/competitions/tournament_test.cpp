/*
 * Checks how a tournament's progress is derived from the few values its status record holds. A
 * JSON status is read, its opponents are spread over the configured phases, and the match numbers,
 * the current and previous phase and the redeem and restart flags are compared. A second status is
 * then merged into a live one to show which values it replaces and which it leaves.
 */
#include "competitions/tournament/tournament_records.h"
#include "data/config/records/tournament_config.h"
#include "support/game/offline_data.h"
#include "support/runtime_test.h"

namespace tresk::competitions {
namespace {

/// A run over phases of 2, 2 and 1 matches.
class TournamentRuns : public RuntimeTest {
 protected:
  TournamentRuns() {
    data.SetConfig<data::KorvexTournamentConfig>(
        R"({"matches": [{"name": "a", "matches": 2}, {"name": "b", "matches": 2},
                        {"name": "c", "matches": 1}],
            "minMatchWon": 2, "minMatchForIAP": 4})");
  }
  static Ref<TournamentStatus> Status(std::string_view json) {
    auto status = MakeRef<TournamentStatus>();
    FromJsonInto(json, *status, JsonMode::Graph);
    // Fills the phases from the opponents just read, so it has to follow the JSON read.
    status->UpdateEncounteredInfo();
    return status;
  }
  static std::string Name(const events::PhaseContext* phase) {
    return phase ? phase->name : "none";
  }

  OfflineData data;
};

TEST_F(TournamentRuns, DeriveTheMatchAndThePhaseOfTheRun) {
  struct Case {
    const char* status;
    // Counts a lost or drawn last match on top of the wins: one win and a loss make 2.
    int played;
    // One past the wins, so a match lost or drawn comes up again; -1 once all five are won.
    int next;
    const char* current;
    const char* previous;
  };
  const Case cases[] = {
      {R"({"won": 0})", 0, 1, "a", "a"},
      {R"({"won": 1, "lost_last": true})", 2, 2, "a", "a"},
      {R"({"won": 2, "lost_last": true})", 3, 3, "b", "a"},
      {R"({"won": 3, "draw_last": true})", 4, 4, "a", "a"},
      {R"({"won": 4})", 4, 5, "c", "b"},
      // Every phase full: the last phase, also before the run is over.
      {R"({"won": 5})", 5, -1, "c", "b"},
      {R"({"won": 2, "encountered": [{"id": "1"}, {"id": "2"}, {"id": "3"}, {"id": "4"},
                                     {"id": "5"}]})",
       2, 3, "none", "b"},
  };
  for (const Case& each : cases) {
    const auto status = Status(each.status);
    SCOPED_TRACE(each.status);
    EXPECT_EQ(status->MatchPlayed(), each.played);
    EXPECT_EQ(status->CurrentMatchNumber(), each.played + 1);
    EXPECT_EQ(status->NextMatchToPlay(), each.next);
    EXPECT_EQ(Name(status->CurrentPhase()), each.current);
    EXPECT_EQ(Name(status->PreviousPhase()), each.previous);
  }
  EXPECT_EQ(Status(R"({"won": 0})")->CurrentMatchCode(), "match_1");
  EXPECT_TRUE(Status(R"({"won": 5})")->ReadyToRedeem());
  EXPECT_TRUE(Status(R"({"won": 5, "redeemed": true})")->ReadyToRestart());
}

TEST_F(TournamentRuns, PadTheOpponentsAndTakeOverANewerRunInPlace) {
  const auto status = Status(
      R"({"won": 3, "encountered": [{"id": "u1", "name": "Anna"}], "tableId": "T",
          "freeTableId": "F", "title": "Cup", "cupName": "gold"})");
  // One opponent is known for three wins, so two blank ones with an empty id are added; the three
  // then fill the phases in order as 2, 1 and 0.
  ASSERT_EQ(status->Encountered().Count(), 3);
  EXPECT_EQ(status->Encountered()[2].id, "");
  auto& phases = status->PhaseContexts();
  EXPECT_EQ(phases[0].encountered.Count(), 2);
  EXPECT_EQ(phases[1].encountered.Count(), 1);
  EXPECT_EQ(phases[2].encountered.Count(), 0);

  const auto restarted = Status(R"({"won": 1, "encountered": [{"id": "u9"}], "tableId": "X"})");
  // Wins and opponents come from the newer run, while table id, title and cup name stay: "X" does
  // not replace "T".
  status->UpdateContext(*restarted);
  EXPECT_EQ(status->Won(), 1);
  EXPECT_EQ(&status->PhaseContexts(), &phases) << "the screens keep the same phases";
  EXPECT_EQ(phases[0].encountered[0].id, "u9");
  EXPECT_EQ(phases[1].encountered.Count(), 0);
  EXPECT_EQ(status->TableId(), "T");
  EXPECT_EQ(status->Title(), "Cup");
  EXPECT_EQ(status->CupName(), "gold");
}

}  // namespace
}  // namespace tresk::competitions
