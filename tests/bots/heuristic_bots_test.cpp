/*
 * Checks the exact card and capture that rule-driven bots choose in small hand-built positions.
 * Each question loads a Position into a new game and asks for seat 0's move; the evaluators and
 * the move filter are also called directly with figures. Card ids run ten to a suit, and id % 10 +
 * 1 is the value that captures add up, so 4 is a five and 26 a seven.
 */
#include <gmock/gmock.h>

#include "bots/greedy_bot.h"
#include "bots/old_tresk_bot.h"
#include "bots/simple_bots.h"
#include "bots/statistic/evaluators.h"
#include "bots/statistic/statistic_bots.h"
#include "rules/position.h"
#include "support/runtime_test.h"

namespace tresk::bots {
namespace {

using namespace rules;
using PriorityBotTest = RuntimeTest;
using FakeMatchBotTest = RuntimeTest;

// The result is dereferenced unchecked, so the position must leave seat 0 a move.
PlayCard MoveOf(const Ref<IBot>& bot, const Position& position) {
  return *bot->CalculateMove(0, *position.Load());
}

TEST_F(PriorityBotTest, FollowsItsLevelsGoals) {
  using enum BotLevel;
  // One card is worth at most ten, so a higher table total cannot be swept by value. Beside 7, an
  // eight, laying 0 makes 9 but laying 3 makes 12, hence 3 is the lowest safe card. In the sixth
  // case 23 could take 3, but would leave a lone two to sweep.
  const std::tuple<const char*, BotLevel, Position, PlayCard> cases[] = {
      {"sweeps", Easy, {.hand = {11, 4}, .table = {1, 2}}, {0, 4, {1, 2}}},
      {"lays its lowest safe card", Easy, {.hand = {6, 0, 3}, .table = {7}}, {0, 3}},
      {"wants the gold seven", Medium, {.hand = {4, 6}, .table = {1, 2, 26}}, {0, 6, {26}}},
      {"keeps the gold seven", Medium, {.hand = {26, 3}, .table = {8}}, {0, 3}},
      {"lays from a pair", Medium, {.hand = {2, 3, 13}, .table = {8}}, {0, 3}},
      {"avoids leaving a sweep", Hard, {.hand = {23, 9}, .table = {3, 1}}, {0, 9}},
      {"captures when it must", Hard, {.hand = {23}, .table = {3, 1}}, {0, 23, {3}}},
      {"takes all",
       Medium,
       {.hand = {0}, .table = {3, 8}, .mode = {.AceTakesAll = true}},
       {0, 0, {3, 8}}},
  };
  for (const auto& [name, level, position, expected] : cases) {
    EXPECT_EQ(MoveOf(MakeRef<OldTreskBot>(level), position), expected) << name;
  }
}

TEST(GreedyBot, AvoidsSweepsThenGoesByValue) {
  const auto bot = MakeRef<GreedyBot>();
  EXPECT_EQ(MoveOf(bot, {.hand = {1, 7}, .table = {9}}), (PlayCard{0, 7}));
  // Taking 26 with 6 would leave the king 9 alone for a sweep, so the five is laid instead.
  EXPECT_EQ(MoveOf(bot, {.hand = {6, 4}, .table = {26, 9}}), (PlayCard{0, 4}));
  EXPECT_EQ(MoveOf(bot, {.hand = {19, 6}, .table = {26, 9}}), (PlayCard{0, 6, {26}}));
}

TEST_F(FakeMatchBotTest, PlaysItsScriptOnceAcrossInstances) {
  // The hand holds only 7, so the first four answers come from the script, whose place outlives
  // each bot made here.
  for (const int expected : {18, 26, 4, 24, 7}) {
    EXPECT_EQ(MoveOf(MakeRef<FakeMatchBot>(), {.hand = {7}}).PlayedCard, expected);
  }
}

TEST(Evaluators, ReadTheirWeightsInOrder) {
  const BenefitPoints weights("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15.5,16");
  EXPECT_EQ(weights.Capture, 10);
  // The text ends at the fifteenth number; the sixteenth given is not in it.
  EXPECT_THAT(weights.ToString(), testing::EndsWith("13.0,14.0,15.5"));
  EXPECT_THROW(BenefitPoints("1,2"), ArgumentOutOfRangeError);
}

TEST(Evaluators, WeighTheSamePositionEachInTheirWay) {
  const auto game = Position{.hand = {26, 6, 1}, .table = {22, 3}}.Load();
  GameState& state = game->GameState;
  const auto expect = [](const MoveEvaluator& evaluator, float capture, float laid, float risk) {
    EXPECT_NEAR(evaluator.EvaluatePoints(26, {3, 22}), capture, 1e-4);
    EXPECT_NEAR(evaluator.EvaluatePointsSingleCard(1), laid, 1e-4);
    EXPECT_NEAR(evaluator.CalculateRisk({.Card = 3}), risk, 1e-4);
  };
  expect(ClassicMoveEvaluator(state, {}, game->GameHistory), 8.1f, -0.2f, 4.4f);
  expect(TreskoneMoveEvaluator(state, {}, game->GameHistory), 5.7f, 0.6f, 4.4f);
  expect(GenericMoveEvaluator(state, {}, game->GameHistory), 5.7f, 0.6f, 4.4f);
  expect(BizarreMoveEvaluator(state, {}, game->GameHistory), 8.6f, -1.5f, 5.2f);
  expect(OldMoveEvaluator(state, {}), 4.3f, 0, 6);
}

TEST(Evaluators, ValueAcesAndTheNapola) {
  const auto game = Position{.hand = {0, 1, 2}, .captured = {20, 21, 22, 23}}.Load();
  const GenericMoveEvaluator evaluator(game->GameState, {}, game->GameHistory);
  EXPECT_FLOAT_EQ(evaluator.AceUsage(0, {3, 4}), -6);
  EXPECT_FLOAT_EQ(evaluator.AceUsage(0, {3, 4, 5, 26}), 3);
  // The captured 20 to 23 form a run. Cards 24 and 25 lengthen it by two, whereas 25 without 24
  // leaves a gap and adds nothing.
  EXPECT_EQ(evaluator.PossibleNapolaPoints(0, {24, 25}), 2);
  EXPECT_EQ(evaluator.PossibleNapolaPoints(0, {25}), 0);
}

TEST(StatisticBot, FiltersByPointsThenByRisk) {
  const auto best = [](float points, float risk, std::vector<Move> moves) {
    return StatisticBot::GetBestMove(points, risk, moves).Card;
  };
  // The first argument acts as a share of the best points. At 1 only the moves with 2 points stay,
  // so card 2 loses despite its zero risk. At 0.5 a move with 1 point against 2 still stays, and
  // its lower risk wins.
  EXPECT_EQ(best(1, 1, {{0, {}, 2, 3}, {1, {}, 2, 1}, {2, {}, 1, 0}}), 1);
  EXPECT_EQ(best(0.5f, 1, {{0, {}, -1, 9}, {1, {}, -2, 0}}), 0);
  EXPECT_EQ(best(0.5f, 0.1f, {{0, {}, 2, 4}, {1, {}, 1, 3}}), 1);

  // Moves that tie without being equivalent, which would lead a standard sort astray.
  std::vector<Move> tangled;
  for (int i = 1; i < 100; ++i) tangled.push_back({i, {}, 10.0f + i % 7, 1.0f + i % 11});
  // Card 0 has 20 points against at most 16 and risk 0 against at least 1, so it must win wherever
  // it stands.
  tangled.push_back({0, {}, 20, 0});
  EXPECT_EQ(best(0.1f, 1, tangled), 0);
}

TEST(StatisticBot, TheOldOneOpensWithItsLongestRank) {
  for (const auto [thirdFive, expected] : {std::pair(34, 34), {24, 17}}) {
    const auto game = Position{.hand = {9, 7, 17, 4, 14, thirdFive, 2, 1, 0, 10},
                               .nextHand = {},
                               .mode = {.Treskone = true}}
                          .Load();
    for (int i = 0; i < 30; ++i) {
      // Zones 1 to 3 get ten cards each. The deck is read by index here, so it is cleared only
      // after the loop.
      game->GameState.ZoneById(1 + i % 3).Cards.Add(game->GameState.Deck().Cards[i]);
    }
    game->GameState.Deck().Cards.Clear();
    EXPECT_EQ(OldStatisticBot::CreateBot(1, 1, {})->CalculateMove(0, *game)->PlayedCard, expected);
  }
}

}  // namespace
}  // namespace tresk::bots
