#include <gmock/gmock.h>

#include "bots/legal_moves.h"
#include "bots/search/ismcts_bot.h"
#include "bots/search/mcts_bot.h"
#include "bots/search/search_state.h"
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

// The plain search on the compact state grows the same tree as through the rules engine: the same
// move from the same seed, drawing the same numbers, in every mode, through whole hands.
TEST_F(CompactSearchTest, ThePlainSearchChoosesAsTheRulesEngineDoes) {
  int searches = 0;
  for (int hand = 0; hand < 32; ++hand) {
    const auto game = NewHand(ModeOfBits(hand % 16), hand < 16 ? 2 : 4, 2000 + hand);
    game->Process(StartGame());
    for (int turn = 0; !game->GameState.FinishedGame; ++turn, ++searches) {
      SCOPED_TRACE(testing::Message() << "hand " << hand << ", turn " << turn);
      const auto search = [&](bool onRules) {
        Random random(static_cast<uint64_t>(hand * 100 + turn));
        tresk::detail::SetRandomOfThisThread(&random);
        const ScopeGuard restore([] { tresk::detail::SetRandomOfThisThread(nullptr); });
        const auto bot = MakeRef<MCTSBot>(40);
        const int seat = game->GameState.CurrentPlayer->Id;
        const Ref<Game> copy = game->Clone();
        const auto move =
            onRules ? bot->SearchOnRules(seat, *copy) : bot->CalculateMove(seat, *copy);
        return Outcome{*move, random.NextBits()};
      };
      const Outcome compact = search(false);
      ASSERT_EQ(compact, search(true));
      game->Process(compact.move);
    }
  }
  EXPECT_GT(searches, 500);
}

// Random play on the compact state, hand after hand of matches that end and begin again: each
// hand is dealt from its seed as the rules engine deals it, lists the same moves in the same
// order at every turn, and ends with the same takings, sweeps and points, in every mode.
TEST_F(CompactSearchTest, PlaysAndScoresWholeHandsAsTheRulesEngineDoes) {
  int hands = 0;
  for (int bits = 0; bits < 16; ++bits) {
    for (const int seats : {2, 4}) {
      const GameMode mode = ModeOfBits(bits);
      Random random(static_cast<uint64_t>(bits * 10 + seats));
      Ref<MatchState> rulesMatch;
      Ref<MatchState> compactMatch;
      for (int seed = 1; seed <= 12; ++seed, ++hands) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << bits << ", seats " << seats << ", seed " << seed);
        if (!rulesMatch || rulesMatch->matchResult != MatchResult::Unfinished) {
          rulesMatch = MakeRef<MatchState>(mode, seats, 11);
          compactMatch = MakeRef<MatchState>(mode, seats, 11);
        }
        const auto game = Game::CreateGame({rulesMatch, seed});
        game->Process(StartGame());
        SearchState hand = SearchState::NewHand(*compactMatch, seed);
        ASSERT_EQ(compactMatch->startingPlayerId, rulesMatch->startingPlayerId);
        SearchMoves listed;
        for (int turn = 0; !game->GameState.FinishedGame; ++turn) {
          const int seat = game->GameState.CurrentPlayer->Id;
          ASSERT_FALSE(hand.IsOver()) << "turn " << turn;
          ASSERT_EQ(hand.PlayerToMove(), seat) << "turn " << turn;
          std::vector<PlayCard> expected;
          ForEachLegalMove(game->GameState, [&](int card, const CardList& takens) {
            expected.push_back({seat, card, takens});
          });
          hand.ListPlainMoves(listed);
          ASSERT_EQ(listed.size(), expected.size()) << "turn " << turn;
          for (size_t i = 0; i < listed.size(); ++i) {
            ASSERT_EQ(listed[i].card, expected[i].PlayedCard) << "turn " << turn << ", move " << i;
            ASSERT_EQ(listed[i].takens, expected[i].TakenCards.ToSet())
                << "turn " << turn << ", move " << i;
          }
          const int pick = random.Next(static_cast<int>(listed.size()));
          hand.Play(seat, listed[pick].card, listed[pick].takens);
          game->Process(expected[pick]);
        }
        ASSERT_TRUE(hand.IsOver());
        const GameState& state = game->GameState;
        for (int team = 0; team < kTeams; ++team) {
          EXPECT_EQ(hand.TakenBy(team), state.TakenBy(team)) << "team " << team;
          EXPECT_EQ(hand.SweepsOf(team), state.ZoneById(GameZone::TreskeOf(team)).Cards.Count());
          EXPECT_EQ(hand.HandScores()[team], rulesMatch->previousScore.back().TotalScores[team]);
        }
        compactMatch->previousScore.push_back(rulesMatch->previousScore.back());
        compactMatch->matchResult = compactMatch->GetMatchResult();
        EXPECT_EQ(compactMatch->matchResult, rulesMatch->matchResult);
      }
    }
  }
  EXPECT_EQ(hands, 384);
}

}  // namespace
}  // namespace tresk::bots
