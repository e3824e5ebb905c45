#include "support/journey/table_steps.h"

namespace tresk {

bool PlayTheHandAndLeaveTo(Player& player, const std::string& panel, double seconds) {
  const bool won = player.Do("hand")["won"].AsBool();
  player.Tap("Choices/Leave");
  player.WaitFor(panel);
  player.Step(seconds);
  if (player.Sees("UnlockTablePopup")) {
    player.Tap("UnlockTablePopup/Close");
    player.WaitUntilGone("UnlockTablePopup");
    player.Step(1);
  }
  return won;
}

}  // namespace tresk
