/*
 * Checks how captured cards turn into points and how points end a match. The first test loads
 * whole positions through Position and compares both teams' totals; the others build the zones or
 * the earlier scores by hand.
 */
#include <gmock/gmock.h>

#include "rules/position.h"
#include "rules/score/score_calculator.h"

namespace tresk::rules {
namespace {

TEST(Score, CountsEachCategory) {
  // Ids run by suit in tens with golds at 20 to 29, so 26 is the seven of golds. In "the whole
  // suit" team 0 gets ten for the run and one each for golds, their seven and their king, 13 in
  // all. Team 1 gets the cards, and neither side has all four suits for the primiera.
  const struct {
    const char* name;
    GameMode mode;
    CardList captured;  // team 1 has the rest
    std::vector<int> expected;
  } cases[] = {
      {"nothing", {}, {}, {0, 4}},
      {"all ties",
       {},
       {0, 1, 2, 3, 6, 10, 11, 12, 13, 16, 20, 21, 22, 23, 25, 30, 31, 32, 33, 35},
       {0, 1}},
      {"primiera", {}, {6, 16, 26, 30}, {2, 2}},
      {"a missing suit", {}, {6, 16, 26}, {1, 3}},
      {"variants off", {}, {20, 21, 22, 29}, {0, 4}},
      {"a broken run", {.Napola = true}, {20, 21, 22, 24}, {3, 4}},
      {"no ace", {.Napola = true}, {21, 22, 23}, {0, 4}},
      {"the whole suit", {.Napola = true, .GoldKing = true}, CardList(kGolds), {13, 1}},
  };
  for (const auto& test : cases) {
    // The default next hand would keep card 39 away from team 1, and "all ties" would then stand
    // at 20 cards against 19.
    const auto game = Position{.nextHand = {},
                               .captured = test.captured,
                               .mode = test.mode,
                               .rest = GameZone::Captured1}
                          .Load();
    EXPECT_EQ(ScoreCalculator().CalculateGameScore(game->GameState).TotalScores, test.expected)
        << test.name;
  }
}

TEST(Score, ASweepCardAlsoCountsAsACard) {
  // Card 26 lies in the sweep zone alone, yet it must show up under Cards, Golds, GoldSeven and
  // Primiera too. Suit 0 offers 9 and 7 for the primiera, and 7 is the one picked.
  const TeamScore team = ScoreCalculator::CalculateTeamScore(
      Zone(GameZone::Treske0, {26}), Zone(GameZone::Captured0, {9, 7, 10, 31}), GameState({}, 2));
  EXPECT_EQ(team.ToString(),
            "[TeamScore: Treske = [26 ], Cards = [9 7 10 31 26 ], GoldSeven = True, "
            "Primiera = [7 10 26 31 ], Golds = [26 ], Napola = [], GoldKing = False]");
}

TEST(Match, EndsWhenOneTeamLeadsAtTheTarget) {
  using enum MatchResult;
  // Reaching the target is not enough without a lead: 11 to 11 goes on, while 12 to 14 is won by
  // team 1. With target 0 the match ends even when level, as a draw.
  for (const auto [target, team0, team1, expected] : {std::tuple(11, 11, 9, Won0),
                                                      {11, 11, 11, Unfinished},
                                                      {11, 12, 14, Won1},
                                                      {11, 10, 3, Unfinished},
                                                      {0, 3, 2, Won0},
                                                      {0, 2, 2, Draw}}) {
    const auto match = MakeRef<MatchState>(GameMode(), 2, target);
    // Splits each total over two hands, so 11 and 9 become 10 to 1 and 1 to 8. The result comes
    // out right only if the hands are added up.
    match->previousScore = {{{{team0 - 1, 1}}}, {{{1, team1 - 1}}}};
    EXPECT_EQ(match->GetMatchResult(), expected);
  }
  EXPECT_THROW(MakeRef<MatchState>(GameMode{.Treskone = true}, 3, 11), ArgumentError);
  EXPECT_THROW(MakeRef<MatchState>(GameMode(), 2, -1), ArgumentError);
}

}  // namespace
}  // namespace tresk::rules
