/*
 * Plays whole hands between each bot and a random opponent, through the rules engine, to show that
 * the bots' moves are legal and better than chance. One helper plays a hand, checks that no card
 * was lost or doubled, and returns the point difference; the test adds these up over modes, seat
 * counts and seeds.
 */
#include <gmock/gmock.h>

#include "bots/cheating_bot.h"
#include "bots/greedy_bot.h"
#include "bots/old_tresk_bot.h"
#include "bots/search/mcts_bot.h"
#include "bots/simple_bots.h"
#include "bots/statistic/statistic_bots.h"
#include "bots/strength.h"
#include "rules/position.h"
#include "support/runtime_test.h"

namespace tresk::bots {
namespace {

using namespace rules;
using SelfPlayTest = RuntimeTest;

/// Plays a hand against the random bot, and gives the bot's lead. An illegal move throws.
int LeadOverRandom(const Ref<IBot>& bot, GameMode mode, int seats, int seed) {
  const std::array<Ref<IBot>, kTeams> teams{bot, MakeRef<RandomCardBot>()};
  const auto game = NewHand(mode, seats, seed);
  const GameState& state = game->GameState;
  game->Process(StartGame());
  while (!state.FinishedGame) {
    const Player seat = *state.CurrentPlayer;
    // The bot thinks on a clone, so whatever it does to its copy cannot disturb the hand being
    // played.
    game->Process(*teams[seat.TeamId]->CalculateMove(seat.Id, *game->Clone()));
  }
  EXPECT_EQ(state.TakenBy(0) | state.TakenBy(1), CardSet::All());
  // The union above shows that no card is missing, but would hide one lying in two zones; the sum
  // of the counts reveals it.
  int cards = 0;
  for (const Zone& zone : state.UsedZones()) cards += zone.Cards.Count();
  EXPECT_EQ(cards, Card::NumberOfCards);
  const auto [own, other] = game->MatchState->TotalScoreSums();
  return own - other;
}

TEST_F(SelfPlayTest, EveryThinkingBotPlaysEveryModeLegallyAndBeatsRandom) {
  const std::pair<const char*, Ref<IBot>> bots[] = {
      {"easy", MakeRef<OldTreskBot>(BotLevel::Easy)},
      {"medium", MakeRef<OldTreskBot>(BotLevel::Medium)},
      {"hard", MakeRef<OldTreskBot>(BotLevel::Hard)},
      {"search", MakeSearchBot(5, 3)},
      {"plain search", MakeRef<MCTSBot>(20)},
      {"greedy", MakeRef<GreedyBot>()},
      {"cheating", MakeRef<CheatingBot>()},
      {"classic", StatisticRiskBot::ReadyForClassic()},
      {"treskone", StatisticRiskBot::ReadyForTreskone()},
      {"bizarre", StatisticRiskBot::ReadyForBizarre()},
      {"old statistic", OldStatisticBot::CreateBot(0.8f, 0.5f, {})},
  };
  for (const auto& [name, bot] : bots) {
    SCOPED_TRACE(name);
    int lead = 0;
    // Each of the 16 modes comes up four times, twice with two seats and twice with four. The hand
    // number is also the seed, so every bot faces the same deals. A lead above 32 means more than
    // half a point a hand.
    for (int hand = 0; hand < 64; ++hand) {
      lead += LeadOverRandom(bot, ModeOfBits(hand % 16), hand < 32 ? 2 : 4, hand);
    }
    EXPECT_GT(lead, 32);
  }
}

}  // namespace
}  // namespace tresk::bots
