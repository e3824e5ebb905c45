#pragma once

#include <functional>

#include "rules/play/game_action.h"
#include "rules/play/state_change.h"

namespace tresk::rules {

/// Receives an action's changes one by one. It must apply each before it returns, because the next
/// one is decided from the state.
using ChangeReader = std::function<void(IGameStateChange&&)>;

/// The changes of one action. Nothing happens until it is called with a reader; the game and the
/// action must outlive it.
using ChangeSequence = std::function<void(const ChangeReader&)>;

using IActionExecutor = IActionVisitor<ChangeSequence>;

/// The rules in motion: turns a valid action into the changes that carry it out.
class ActionExecutor final : public IActionExecutor {
 public:
  static const IActionExecutor& GetExecutor();

  ChangeSequence Visit(IGame& game, const StartGame& action) const override;
  ChangeSequence Visit(IGame& game, const PlayCard& action) const override;
};

}  // namespace tresk::rules
