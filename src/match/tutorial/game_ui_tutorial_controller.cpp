/*
 * Each listed object gets an explicit state, so its state in the scene before setup doesn't
 * matter.
 */
#include "match/tutorial/game_ui_tutorial_controller.h"

#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "match/rooms/i_current_room.h"
#include "navigation/suppliers.h"

namespace tresk::match {

void GameUITutorialController::SetupTutorial(ICurrentRoom& room) {
  const auto table = room.Table();
  // A player who hasn't completed the first-time flow gets the tutorial objects on an ordinary
  // table too.
  const bool tutorial =
      table->playMode == data::PlayMode::Tutorial || !navigation::FirstTimeFlowCompleted();
  const FtueMode mode =
      table->IsTutorialFtue2023Table() ? FtueMode::Tutorial2023 : FtueMode::Tutorial2020;
  for (const GameUIElements& entry : gameUIElements) {
    const bool matches = entry.ftueMode == FtueMode::Any || entry.ftueMode == mode;
    for (const Node& object : entry.enable) {
      if (object) object.SetActive(tutorial && matches);
    }
    // The exact opposite of the enable list's condition: outside a tutorial, every entry's disable
    // objects show, whatever its mode.
    for (const Node& object : entry.disable) {
      if (object) object.SetActive(!tutorial || !matches);
    }
  }
  if (chatSettingButton) chatSettingButton.SetActive(!table->HideChat());
}

}  // namespace tresk::match
