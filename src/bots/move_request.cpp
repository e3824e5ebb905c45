/*
 * Copies the live game when built and later asks the bot for a move on that copy, turning an
 * exception into an empty result.
 */
#include "bots/move_request.h"

#include "platform/base/log.h"
#include "rules/game.h"

namespace tresk::bots {

MoveRequest::MoveRequest(Ref<IBot> bot, int player, const rules::Game& liveGame)
    : bot_(std::move(bot)), player_(player), copy_(liveGame.Clone()) {}

Optional<rules::PlayCard> MoveRequest::Calculate() const {
  try {
    return bot_->CalculateMove(player_, *copy_);
  } catch (const std::exception&) {
    LogWarning("[AI] The bot found no move: {0}", ErrorPtr::Current());
    return {};
  }
}

}  // namespace tresk::bots
