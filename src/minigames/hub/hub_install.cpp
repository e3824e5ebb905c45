#include "minigames/hub/minigames_panel.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::minigames {

void InstallHub(AppBuilder& app) {
  app.AddAsset<MinigameController>();
  navigation::AddScreen(app, kMetagamesPanel, BuildMetagamesPanel,
                        {.provider = navigation::ProviderOf<MinigameController>()});
}

}  // namespace tresk::minigames
