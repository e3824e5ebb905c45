/*
 * Maps a strength key and a game mode to a bot: a stronger key buys more iterations per card, and
 * `Treskone` raises both search settings.
 */
#include "bots/strength.h"

#include "bots/old_tresk_bot.h"
#include "bots/search/ismcts_bot.h"

namespace tresk::bots {

Ref<IBot> MakeSearchBot(int iterationsPerCard, int legalMoves) {
  constexpr double kExploration = 2.0;
  constexpr float kHeuristicProbability = 0.3f;
  return MakeRef<ISMCTSBot>(iterationsPerCard, kExploration, MakeRef<RewardSkewSelection>(),
                            MakeRef<RandomHeuristicSimulation>(kHeuristicProbability), true,
                            legalMoves);
}

Ref<IBot> MakeBotOfStrength(std::string_view key, const rules::GameMode& mode) {
  if (key == "strong") return mode.Treskone ? MakeSearchBot(50, 10) : MakeSearchBot(20, 3);
  if (key == "medium") return mode.Treskone ? MakeSearchBot(25, 10) : MakeSearchBot(10, 3);
  // Unknown keys leave here, before the mode is looked at, so callers must be ready for an empty
  // reference.
  if (key != "weak") return {};
  if (mode.Treskone) return MakeSearchBot(15, 10);
  return MakeRef<OldTreskBot>(BotLevel::Medium);
}

}  // namespace tresk::bots
