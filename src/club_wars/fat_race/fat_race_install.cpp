#include "club_wars/fat_race/fat_race_install.h"

#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/fat_race/fat_race_panel.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "store/prizes/prize_tiles.h"

namespace tresk::club_wars {

void InstallFatRace(AppBuilder& app) {
  ServiceLocator::AddAsset<FatRaceController>(app);
  events::AddSpecialEventFeature<FatRaceController>(app);
  app.OnStart([] {
    auto& controller = Shared<FatRaceController>();
    controller.fatRaceHomeButtonPrefab = Template(BuildFatRaceHomeButton);
    controller.chestPrefab = Template(store::BuildPrizeChest);
  });
}

}  // namespace tresk::club_wars
