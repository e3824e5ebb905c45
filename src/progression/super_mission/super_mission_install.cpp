/*
 * Hooks the super table into the app at start-up. InstallSuperMission registers the controller as
 * both a service and a special event, gives the navigator the panel and its popups, and adds an
 * overlay to the end-of-match screen. Once a match is settled, ShowStars finds that overlay again
 * by its component type and hands it the star counts from before and after.
 */
#include "progression/super_mission/super_mission_install.h"

#include "data/user/tresk_user.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_scene.h"
#include "match/end_game/end_game_ui.h"
#include "match/match_extension.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "progression/super_mission/super_mission_chest.h"
#include "progression/super_mission/super_mission_controller.h"
#include "progression/super_mission/super_mission_end_game.h"
#include "progression/super_mission/super_mission_panel.h"

namespace tresk::progression {
namespace {

void ShowStars(match::EndGameUI& screen, const match::SettledMatch& match) {
  if (!match.won || !match.oldUser) return;
  // The search takes in inactive nodes, so an overlay that is switched off is still found.
  const auto overlay = screen.GetNode().GetInChildren<SuperMissionEndGame>(Inactive::Include);
  if (!overlay) return;
  // The old count comes from the user kept with the match and the new one from the current record,
  // so a win that added a star might pass 4 and 5.
  overlay->Show(match.oldUser->CurrentSuperMission().stars, CurrentSuperMission().stars,
                match.table);
}

}  // namespace

void InstallSuperMission(AppBuilder& app) {
  ServiceLocator::AddAsset<SuperMissionController>(app);
  events::AddSpecialEventFeature<SuperMissionController>(app);
  const auto provider = navigation::ProviderOf<SuperMissionController>();
  navigation::AddScreen(app, kSuperMissionPanel, BuildSuperMissionPanel, {.provider = provider});
  navigation::AddPopup(app, kSuperMissionInfoPanel, BuildSuperMissionInfoPanel);
  navigation::AddPopup(app, kSuperMissionV2ConfirmPopup, BuildSuperMissionV2ConfirmPopup);
  navigation::AddPopup(app, kSuperMissionChestPanel, BuildSuperMissionChestPanel);

  app.Add(match::EndGameRow{.slot = match::EndGameSlot::Overlay,
                            .build = [](Node screen, Handle<match::EndGameUI>) {
                              BuildSuperMissionEndGame(screen.AddChild("SuperMission"));
                            }});
  app.Add(match::MatchExtension{.settled = ShowStars});
}

}  // namespace tresk::progression
