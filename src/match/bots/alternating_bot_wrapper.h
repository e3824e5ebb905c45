#pragma once

#include <atomic>

#include "bots/bot.h"
#include "rules/game_mode.h"

namespace tresk::match {

/// The bot of a player's first matches: weak, except as the player's side in Treskone.
class AlternatingBotWrapper final : public RefCounted, public bots::IBot {
 public:
  explicit AlternatingBotWrapper(const rules::GameMode& rules);

  Optional<rules::PlayCard> CalculateMove(int player, rules::Game& game) override;
  int StopCalculate() override { return (strongIsCurrent_ ? strong_ : weak_)->StopCalculate(); }

 private:
  const Ref<IBot> weak_;
  const Ref<IBot> strong_;
  const bool treskone_;
  std::atomic<bool> strongIsCurrent_ = false;
};

}  // namespace tresk::match
