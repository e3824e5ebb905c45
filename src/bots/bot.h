#pragma once

#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "rules/play/game_action.h"

namespace tresk::rules {
class Game;
}

namespace tresk::bots {

/// A computer opponent. One instance serves every bot seat of a match, from worker threads; calls
/// that overlap are safe. `MoveRequest` is the way to run one on a worker.
class IBot {
 public:
  virtual ~IBot() = default;

  /// The move of that seat, or none. `game` is the bot's own copy, which it may change.
  virtual Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) = 0;

  /// Asks a running search to settle for its best move so far, without waiting for it. Gives the
  /// iterations done, or 0 for a bot that does not search. Safe from any thread.
  virtual int StopCalculate() = 0;
};

/// The base of the bots that answer at once.
class InstantBot : public RefCounted, public IBot {
 public:
  int StopCalculate() final { return 0; }
};

}  // namespace tresk::bots
