#include <gmock/gmock.h>

#include "bots/search/ismcts_bot.h"
#include "platform/base/scope_guard.h"
#include "rules/position.h"
#include "support/runtime_test.h"

namespace tresk::bots {
namespace {

using namespace rules;
using CompactSearchTest = RuntimeTest;

struct Tuning {
  int iterationsPerCard;
  int legalMoves;
  float heuristicProbability;
};

/// The move that one search gives from a seed, and the generator's next number after it, which
/// tells whether both searches drew the same numbers.
struct Outcome {
  PlayCard move;
  uint64_t nextDraw = 0;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << outcome.move.ToString() << " then " << outcome.nextDraw;
}

Outcome SearchFrom(uint64_t seed, const Tuning& tuning, const Game& game, bool onRules) {
  Random random(seed);
  tresk::detail::SetRandomOfThisThread(&random);
  const ScopeGuard restore([] { tresk::detail::SetRandomOfThisThread(nullptr); });
  const auto bot = MakeRef<ISMCTSBot>(
      tuning.iterationsPerCard, 2.0, MakeRef<RewardSkewSelection>(),
      MakeRef<RandomHeuristicSimulation>(tuning.heuristicProbability), true, tuning.legalMoves);
  const Ref<Game> copy = game.Clone();
  const PlayCard move = onRules ? bot->SearchOnRules(game.GameState.CurrentPlayer->Id, *copy)
                                : bot->Search(game.GameState.CurrentPlayer->Id, *copy);
  return {move, random.NextBits()};
}

// The compact state must play exactly as the rules engine: the same moves from the same seeds,
// drawing the same numbers, in every mode, with two seats and four, through whole hands.
TEST_F(CompactSearchTest, ChoosesAsTheRulesEngineDoes) {
  const Tuning tunings[] = {{4, 3, 0.3f}, {3, 10, 0.3f}, {3, 2, 1.0f}, {3, 10, 0.0f}};
  int searches = 0;
  for (int hand = 0; hand < 64; ++hand) {
    const Tuning& tuning = tunings[hand % std::size(tunings)];
    const auto game = NewHand(ModeOfBits(hand % 16), hand < 32 ? 2 : 4, 1000 + hand);
    game->Process(StartGame());
    for (int turn = 0; !game->GameState.FinishedGame; ++turn) {
      const int seat = game->GameState.CurrentPlayer->Id;
      const Ref<Game> asked = game->Clone();
      Optional<PlayCard> move = ISMCTSBot::ShortCut(seat, *asked);
      if (!move) {
        SCOPED_TRACE(testing::Message() << "hand " << hand << ", turn " << turn);
        const uint64_t seed = hand * 100 + turn;
        const Outcome compact = SearchFrom(seed, tuning, *asked, false);
        ASSERT_EQ(compact, SearchFrom(seed, tuning, *asked, true));
        move = compact.move;
        ++searches;
      }
      game->Process(*move);
    }
  }
  EXPECT_GT(searches, 1000);
}

}  // namespace
}  // namespace tresk::bots
