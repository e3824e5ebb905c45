#include "minigames/install.h"

#include "minigames/minigames_operations.h"
#include "minigames/word_game/word_game_install.h"

namespace tresk::minigames {

void Install(AppBuilder& app) {
  InstallOperations(app);
  InstallWordGame(app);
}

}  // namespace tresk::minigames
