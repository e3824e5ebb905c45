/*
 * Registers the draw with the app: its shared assets, its seasonal look, the recovery, the screens
 * and the cell that leads to it.
 */
#include "tombola/draw/draw_install.h"

#include "navigation/minigame_cell.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "tombola/draw/tombola_controller.h"
#include "tombola/draw/tombola_recover_rewards.h"
#include "tombola/draw/tombola_screens.h"
#include "tombola/draw/tombola_skin.h"

namespace tresk::tombola {

void InstallDraw(AppBuilder& app) {
  app.AddAsset<TombolaController>();
  app.AddAsset<TombolaJoinContextProvider>();
  app.Add(events::SeasonalitySkinReader{
      .eventName = std::string(TombolaJoinContextProvider::kSeasonalEvent),
      .read = ReadTombolaSkin});
  // Uses the same event name as the reader above; the two must agree for the default look to
  // belong to the same event.
  app.Add(events::SeasonalityDefaultData{
      .eventName = std::string(TombolaJoinContextProvider::kSeasonalEvent),
      .defaultSkinUI = MakeRef<TombolaSkinUIHomeButton>()});
  InstallRecovery(app);
  InstallDrawScreens(app);
  // The panel is looked up only when `open` runs, so registering the cell opens nothing.
  app.Add(navigation::MinigameCell{.id = "tombola",
                                   .title = "Tombola_Title",
                                   .description = "Tombola_Cell",
                                   .art = "ui/things/cards",
                                   .open = [] { navigation::Opens(std::string(kJoinPanel))(); }});
}

}  // namespace tresk::tombola
