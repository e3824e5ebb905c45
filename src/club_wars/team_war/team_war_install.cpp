/*
 * Registers the team war with the app: its controller as a shared asset and special event, its
 * screens, its authority, the hook that names its table, and a driver command. What needs the live
 * controller waits for the app's start, where the templates and the tutorial are handed over
 * before it begins to follow the clubs. Screens added with `Provided()` take their context from
 * that controller, and the others are added without a provider. The driver command plants a status
 * in the same controller's cache, so that the panel can be opened on a chosen state.
 */
#include "club_wars/team_war/team_war_install.h"

#include "club_wars/team_war/team_war_controller.h"
#include "club_wars/team_war/team_war_leaderboard.h"
#include "club_wars/team_war/team_war_overlays.h"
#include "club_wars/team_war/team_war_panel.h"
#include "data/tables/club_war_tables.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/prizes/extended_prize_element.h"
#include "store/prizes/prize_tiles.h"

namespace tresk::club_wars {
namespace {

/// Opens the war's panel on a status as the server would send it, without asking the server; the
/// event runs a day either side of now when the player has none.
Json ShowWar(Driver&, const std::string& status) {
  auto& controller = Shared<TeamWarController>();
  auto context = MakeRef<TeamWarContext>();
  context->status = FromJson<TeamWarStatus>(status);
  const DateTime now = DateTime::UtcNow();
  // An event that is held but no longer visible is replaced too. Run at noon on the 10th, the new
  // one is active and visible from noon on the 9th to noon on the 11th.
  if (!controller.CurrentEvent || !controller.CurrentEvent->IsVisible(now, false)) {
    auto evt = MakeRef<events::UnifiedSpecialEvent>();
    evt->eventType = kTeamWarEventType;
    evt->eventId = "teamWar-driver";
    evt->active = {.start = now.AddDays(-1).ToString("O"), .end = now.AddDays(1).ToString("O")};
    evt->visible = evt->active;
    evt->enabled = true;
    evt->controller = Handle<events::IUnifiedSpecialEventController>(controller);
    controller.SetCurrentEvent(evt);
  }
  // Cached only after the event is set, because `SetCurrentEvent` drops the last war's context and
  // would take this one with it. The panel gets the same object, so code that reads the cache and
  // code that reads the panel's context agree.
  controller.cachedContext = context;
  ServiceLocator::Navigator()->Open(kTeamWarPanel, context).Forget();
  return {};
}

navigation::PanelOptions Provided() {
  return {.provider = navigation::ProviderOf<TeamWarController>()};
}

}  // namespace

void InstallTeamWar(AppBuilder& app) {
  ServiceLocator::AddAsset<TeamWarController>(app);
  events::AddSpecialEventFeature<TeamWarController>(app);
  app.OnStart([] {
    auto& controller = Shared<TeamWarController>();
    controller.specialEventButtonPrefab = Template(BuildTeamWarHomeButton);
    controller.teamWarChestPrefab = Template(store::BuildPrizeChest);
    controller.interactiveTutorialController = TeamWarTutorial();
    controller.FollowClubs();
  });
  navigation::AddScreen(app, kTeamWarPanel, BuildTeamWarPanel, Provided());
  navigation::AddScreen(app, kTeamWarLeaderboardPanel, BuildTeamWarLeaderboardPanel, Provided());
  navigation::AddPopup(app, kTeamWarAuthorityPanel, BuildTeamWarAuthorityPopup);
  navigation::AddPopup(app, kTeamWarMatchmakingOverlay, BuildTeamWarMatchmakingOverlay, Provided());
  navigation::AddPopup(app, kTeamWarEndMatchOverlay, BuildTeamWarEndMatchOverlay, Provided());
  navigation::AddPopup(app, kTeamWarEndWarOverlay, BuildTeamWarEndWarOverlay, Provided());
  navigation::AddPopup(app, kTeamWarAwarenessPopup, BuildTeamWarAwarenessPopup);
  navigation::AddPopup(app, kTeamWarIntermediatePrizesPopup, BuildTeamWarIntermediatePrizesPopup,
                       Provided());
  navigation::AddPopup(app, kTeamWarTristepPopup, BuildTeamWarTristep);
  navigation::AddAuthority<TeamWarAuthority>(app);
  // Reads the configuration at each question instead of capturing it, so a later one is followed.
  // An empty `tableId` matches no table, not even one asked for by an empty id.
  app.Add(data::ClubWarHooks{.war = "TeamWar", .isWarTable = [](std::string_view id) {
                               const auto config = CurrentTeamWarConfig();
                               return config && !config->tableId.empty() && config->tableId == id;
                             }});
  app.Add(
      DriverCommand{"team-war-status", "JSON: opens the team war's panel on that status", ShowWar});
}

}  // namespace tresk::club_wars
