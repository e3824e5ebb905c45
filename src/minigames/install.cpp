#include "minigames/install.h"

#include "minigames/minigames_operations.h"

namespace tresk::minigames {

void Install(AppBuilder& app) { InstallOperations(app); }

}  // namespace tresk::minigames
