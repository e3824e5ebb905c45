/*
 * Tests the tree search from its parts up to whole requests: the shortcuts that spare a search,
 * the skews and scores that steer it, and the MoveRequest that runs it on a game, also from
 * several threads. Expected figures are small enough to work out by hand.
 */
#include <gmock/gmock.h>

#include <thread>

#include "bots/move_request.h"
#include "bots/search/is_tresk_bot_state.h"
#include "bots/search/ismcts_bot.h"
#include "bots/search/tree_nodes.h"
#include "bots/strength.h"
#include "rules/position.h"
#include "support/runtime_test.h"

namespace tresk::bots {
namespace {

using namespace rules;
using SearchTest = RuntimeTest;
using MoveRequestTest = RuntimeTest;

Ref<Game> DealtTreskone() {
  // The seed matters: a test below plays card 0 from seat 0 as the first move of this deal.
  const auto game = NewHand({.Treskone = true}, 4, 12345);
  game->Process(StartGame());
  return game;
}

TEST_F(SearchTest, TakesObviousPrizesWithoutSearching) {
  // In the first case both cards can take 26, and 28 wins by taking the two along, 7 + 2 = 9. A
  // king capture is a prize only under GoldKing. A last card is played at once when it has one
  // move, but with 14 and 24 to choose from there is no shortcut.
  const std::pair<Position, Optional<PlayCard>> cases[] = {
      {{.hand = {6, 28}, .table = {26, 1, 4}}, PlayCard{0, 28, {1, 26}}},
      {{.hand = {8, 4}, .table = {1, 2}}, PlayCard{0, 4, {1, 2}}},
      {{.hand = {9, 4}, .table = {29, 2}, .mode = {.GoldKing = true}}, PlayCard{0, 9, {29}}},
      {{.hand = {9, 4}, .table = {29, 2}}, {}},
      {{.hand = {4}}, PlayCard{0, 4}},
      {{.hand = {4}, .table = {14, 24}}, {}},
  };
  for (const auto& [position, expected] : cases) {
    EXPECT_EQ(ISMCTSBot::ShortCut(0, *position.Load()), expected);
  }
}

TEST_F(SearchTest, SkewsMovesAndOffersTheBest) {
  const auto simulation = MakeRef<RandomHeuristicSimulation>(1.0f);
  ISTreskBotState state(Position{.hand = {1, 9, 26, 16, 4}, .table = {14}}.Load(), *simulation);
  std::vector<float> skews;
  for (const TreskMove& move : state.GetAvailableMoves(1, 10)) skews.push_back(move.Skew);
  EXPECT_THAT(skews, testing::Pointwise(testing::FloatEq(), {0.0f, 0.5f, 0.0f, 1.2f, 1.5f}));

  // The three highest skews are 1.5, 1.2 and 0.5, so the shortened list ends with the king's 0.5.
  const Moves best = state.GetAvailableMoves(1, 3);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best.back().PlayedCard, 9);
  EXPECT_EQ(state.GetSimulationMove(1, 10).PlayedCard, 4);
}

TEST_F(SearchTest, ScoresOnlyTheChildrenThatAreLegalNow) {
  const auto selection = MakeRef<RewardSkewSelection>();
  ISTreskNode root(*selection);
  const Moves moves{{{1}}, {{2}}, {{3}}};
  std::vector<ISTreskNode*> children;
  for (const TreskMove& move : moves) {
    // The pointers are used after more siblings are added, so a child must keep its address.
    children.push_back(&root.AddChild(move, 0));
    children.back()->Visited = 2;
    children.back()->Reward = 3;
  }
  // The legal children tie, and the one added first wins, whatever the order of the list. Both
  // have Available raised from 1 to 2, while the child that is not legal keeps 1.
  EXPECT_EQ(&root.SelectChild({moves[2], moves[1]}, 2), children[1]);
  EXPECT_EQ(children[0]->Available, 1);
  EXPECT_EQ(children[2]->Available, 2);
  EXPECT_EQ(root.GetBestMove().PlayedCard, 1);

  children[0]->Available = 4;
  // 3 / 2 + 2 * sqrt(ln 4 / 2) = 3.165, from Reward, Visited and Available.
  EXPECT_NEAR(root.UCT(*children[0], 2), 3.165, 0.001);
  children[1]->Move->Skew = 2;
  EXPECT_NEAR(children[1]->UCT(*children[0], 2), 4.665, 0.001);
}

TEST_F(MoveRequestTest, WorksOnTheGameAsItWasWhenAsked) {
  const auto game = DealtTreskone();
  const MoveRequest request(MakeSearchBot(2, 3), 0, *game);
  const auto asked = game->Clone();
  // Seat 0 has moved on by the time the request calculates, so reading the live game would give a
  // move that the earlier state refuses.
  game->Process(PlayCard{0, 0});
  EXPECT_EQ(asked->Validate(*request.Calculate()), ActionValidity::Ok);
}

TEST_F(MoveRequestTest, ASearchThatNeverBeganGivesNoMove) {
  EXPECT_FALSE(MoveRequest(MakeSearchBot(0, 3), 0, *DealtTreskone()).Calculate());
}

TEST_F(MoveRequestTest, OverlappingSearchesOfOneBotCanEachBeStopped) {
  const auto game = DealtTreskone();
  // Far more iterations than could finish in a test, so the loop below ends only if both searches
  // obey the stop. It keeps asking because a single stop might come before a search has begun.
  const auto bot = MakeSearchBot(100'000'000, 10);
  std::atomic<int> running = 2;
  const auto work = [&](const MoveRequest& request) {
    Random random(1);
    tresk::detail::SetRandomOfThisThread(&random);
    if (const auto move = request.Calculate()) EXPECT_EQ(move->PlayerId, 0);
    --running;
  };
  const std::jthread first(work, MoveRequest(bot, 0, *game));
  const std::jthread second(work, MoveRequest(bot, 0, *game));
  while (running > 0) {
    bot->StopCalculate();
    std::this_thread::yield();
  }
}

}  // namespace
}  // namespace tresk::bots
