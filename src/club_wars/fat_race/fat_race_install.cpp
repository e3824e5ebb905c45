/*
 * Registers the race with the app: its controller as a service and as a special event, its panel
 * and popups under their navigation names, the mission hint, and two authorities. Most of this is
 * plain registration done during the install call. The shared controller itself is touched only in
 * the start callback, which hands it two prefabs and records the default skin.
 */
#include "club_wars/fat_race/fat_race_install.h"

#include "club_wars/fat_race/fat_race_authority.h"
#include "club_wars/fat_race/fat_race_controller.h"
#include "club_wars/fat_race/fat_race_leaderboards.h"
#include "club_wars/fat_race/fat_race_panel.h"
#include "club_wars/gems/gems_fat_race_prize.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon_manager.h"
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
    // Made once the pictures can be read: the race's skin when no season's bundle gives one.
    if (const auto seasons = ServiceLocator::SeasonalityController()) {
      // Filed under the same event name as the skin reader below. Without a seasonality controller
      // no default is recorded, and the prefabs set above still stand.
      seasons->defaultSeasonalities.Add(
          {.eventName = kFatRaceEventType, .defaultSkinUI = DefaultFatRaceSkin()});
    }
  });
  app.Add(events::SeasonalitySkinReader{.eventName = kFatRaceEventType, .read = ReadFatRaceSkin});
  // Shared by the race's panel and the prize popup, whose filler accepts nothing but the race's
  // own data as context. The balloon has no provider, since the row that opens it passes a context
  // of its own.
  const auto provider = navigation::ProviderOf<FatRaceController>();
  navigation::AddScreen(app, kFatRacePanel, BuildFatRacePanel, {.provider = provider});
  navigation::AddPopup(app, kFatRaceMissionPopup, BuildFatRaceMissionPopup);
  navigation::AddPopup(app, kFatRaceAuthorityPanel, BuildFatRaceAuthorityPanel);
  navigation::AddPopup(app, kFatRaceAuthorityPopup, BuildFatRaceAuthorityPopup);
  navigation::AddPopup(app, kFatRaceBalloonPanel, BuildFatRaceBalloonPanel);
  navigation::AddPopup(app, kFatRacePrizePopup, BuildFatRacePrizePopup, {.provider = provider});
  navigation::AddAuthority<FatRaceAuthority>(app);
  // The mission button's: a tap on it is its use, after which it tells of the missions no more.
  app.Add(ftue::CatalogueHint{
      .entry = {.name = "HintId_FatRaceMission", .priority = 30, .type = kFatRaceMissionHintType},
      .condition = []() -> Handle<ICondition> { return Shared<FatRaceMissionHintCondition>(); }});
  navigation::AddPopup(app, kPopupGemsFatRacePrize, BuildGemsFatRacePrizePopup);
  navigation::AddAuthority<GemsFatRacePrizeAuthority>(app);
}

}  // namespace tresk::club_wars
