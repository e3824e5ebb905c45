#pragma once

#include "bots/bot.h"

namespace tresk::bots {

/// One question to a bot, ready to cross to a worker. Make it on the thread that owns the live
/// game, which is where the game is copied; call `Calculate` on the worker.
class MoveRequest {
 public:
  MoveRequest(Ref<IBot> bot, int player, const rules::Game& liveGame);

  /// The bot's move. An error inside the bot, such as a search stopped before it began, is logged
  /// and gives none: the seat then plays its fallback.
  Optional<rules::PlayCard> Calculate() const;

 private:
  Ref<IBot> bot_;
  int player_;
  Ref<rules::Game> copy_;
};

}  // namespace tresk::bots
