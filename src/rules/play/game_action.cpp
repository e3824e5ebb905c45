/*
 * Renders actions as text; a GameAction hands the work to whichever kind its variant holds, so its
 * own name never appears.
 */
#include "rules/play/game_action.h"

#include "platform/base/format.h"

namespace tresk::rules {

std::string PlayCard::ToString() const {
  return Format("[PlayCard: PlayerId={0}, PlayedCard={1}, TakenCards={2}, Undoable={3}]", PlayerId,
                PlayedCard, TakenCards.ToString(), Undoable());
}

std::string GameAction::ToString() const {
  return std::visit([](const auto& action) { return action.ToString(); }, action_);
}

}  // namespace tresk::rules
