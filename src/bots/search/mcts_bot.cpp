#include "bots/search/mcts_bot.h"

#include "bots/search/bot_state.h"
#include "bots/search/tree_nodes.h"

namespace tresk::bots {
namespace {

void Iterate(TreskNode& root, IBotState& state) {
  TreskNode* node = &root;
  while (!node->HasMovesToTry() && node->HasChildren()) {
    node = &node->SelectChild();
    state.DoMove(*node->Move);
  }
  if (node->HasMovesToTry()) {
    const TreskMove& move = node->SelectUntriedMove();
    state.DoMove(move);
    node = &node->AddChild(move, state);
  }
  while (!state.IsTerminalState()) state.DoMove(state.GetSimulationMove());
  for (; node; node = node->Parent) node->Update(state.GetResults(node->WhoJustMoved));
}

}  // namespace

Optional<rules::PlayCard> MCTSBot::CalculateMove(int player, rules::Game& game) {
  const auto turn = BeginSearch();
  TreskBotState state(&game);
  TreskNode root = TreskNodeTreeCreator::GenerateRootNode(state);
  for (int i = 0; i < Iterations && !stop && !state.IsTerminalState(); ++i) {
    Iterate(root, *state.Clone());
    iterationsExecuted = i;
  }
  const TreskMove& best = root.GetBestMove();
  return rules::PlayCard{player, best.PlayedCard, best.Takens};
}

}  // namespace tresk::bots
