#pragma once

#include "bots/search/imcts_bot.h"

namespace tresk::bots {

/// A plain tree search with random play-outs. It searches the deal as it really lies, every hand
/// and the deck's order included. It counts its iterations from 0, and ignores `Exploration`.
class MCTSBot final : public IMCTSBot {
 public:
  explicit MCTSBot(int i) : IMCTSBot(i, 0) {}

  /// Searches on the compact state. Out of range when not one iteration ran.
  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;
  /// The same search played through the rules engine, move by move: far slower, and the reference
  /// that `CalculateMove` agrees with move for move, seed for seed.
  Optional<rules::PlayCard> SearchOnRules(int player, rules::Game& game);
};

}  // namespace tresk::bots
