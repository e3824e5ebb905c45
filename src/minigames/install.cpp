/*
 * Runs the installers of the server operations, the hub and the three games one after another,
 * handing each the same app builder.
 */
#include "minigames/install.h"

#include "minigames/hub/minigames_panel.h"
#include "minigames/minigames_operations.h"
#include "minigames/pickaxe/pickaxe_screens.h"
#include "minigames/word_game/word_game_install.h"
#include "minigames/zarov_azar/zarov_azar_install.h"

namespace tresk::minigames {

void Install(AppBuilder& app) {
  InstallOperations(app);
  InstallHub(app);
  InstallPickaxe(app);
  InstallWordGame(app);
  InstallZarovAzar(app);
}

}  // namespace tresk::minigames
