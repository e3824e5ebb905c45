#pragma once

#include "bots/bot.h"
#include "platform/base/random.h"
#include "platform/base/task.h"

namespace tresk::match {

/// Runs the searches of the match's one bot off the main thread, one at a time.
class BotSearches : public RefCounted {
 public:
  /// The searches draw from `chance` alone.
  BotSearches(Ref<bots::IBot> bot, Random chance) : bot_(std::move(bot)), chance_(chance) {}

  /// Copies the game at once. A search that is still running is cut short first.
  Task<Optional<rules::PlayCard>> Search(int player, Ref<rules::Game> game);
  /// Has the running search settle for its best move, if it is that player's.
  void Hurry(int player);
  /// Waits for the worker, which must not outlive the table.
  void Dispose();

 private:
  const Ref<bots::IBot> bot_;
  Random chance_;
  Optional<int> searchingFor_;
  bool disposed_ = false;
};

}  // namespace tresk::match
