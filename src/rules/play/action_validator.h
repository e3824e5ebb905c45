#pragma once

#include "platform/base/enum_names.h"
#include "rules/play/game_action.h"

namespace tresk::rules {

enum class ActionValidity {
  Ok,
  NotYourTurn,
  GameAlreadyStarted,
  CardNotInHand,
  TakenCardNotInTable,
  TakenSumNotCorrect,
  TakeSingleNotValid,
  AceTakesAllMustTakeAnAce,
  MustTakeCard,  ///< Never given: laying a card that could capture is legal.
};
TRESK_ENUM_NAMES(ActionValidity, Ok, NotYourTurn, GameAlreadyStarted, CardNotInHand,
                 TakenCardNotInTable, TakenSumNotCorrect, TakeSingleNotValid,
                 AceTakesAllMustTakeAnAce, MustTakeCard);

using IActionValidator = IActionVisitor<ActionValidity>;

/// Decides whether an action is legal now. It changes nothing and is safe on any move that a peer
/// may send.
class ActionValidator final : public IActionValidator {
 public:
  static const IActionValidator& GetValidator();

  ActionValidity Visit(IGame& game, const StartGame& action) const override;
  ActionValidity Visit(IGame& game, const PlayCard& action) const override;
};

}  // namespace tresk::rules
