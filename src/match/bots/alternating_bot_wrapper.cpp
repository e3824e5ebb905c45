/*
 * Chooses between two bots afresh for each move; the strong one plays only in Treskone, for team
 * 0.
 */
#include "match/bots/alternating_bot_wrapper.h"

#include "bots/strength.h"
#include "rules/game.h"

namespace tresk::match {

AlternatingBotWrapper::AlternatingBotWrapper(const rules::GameMode& rules)
    : weak_(bots::MakeBotOfStrength("weak", rules)),
      strong_(bots::MakeBotOfStrength("strong", rules)),
      treskone_(rules.Treskone) {}

Optional<rules::PlayCard> AlternatingBotWrapper::CalculateMove(int player, rules::Game& game) {
  const bool strong = treskone_ && rules::TeamOf(game.GameState.CurrentPlayer->Id) == 0;
  // Stored before the search begins, so that a `StopCalculate` during it reaches the bot that is
  // searching.
  strongIsCurrent_ = strong;
  return (strong ? strong_ : weak_)->CalculateMove(player, game);
}

}  // namespace tresk::match
