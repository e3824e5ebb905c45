#include "competitions/install.h"

#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_points.h"
#include "competitions/leagues/league_popup_controller.h"
#include "competitions/leagues/league_round_cache.h"
#include "competitions/leagues/leagues_authority.h"
#include "competitions/leagues/leagues_manager.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::competitions {

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<LeaguesManager>(app);
  app.AddAsset<LeagueBoosterShortCodes>();
  app.AddAsset<LeagueRoundCache>();
  ServiceLocator::AddAsset<LeaguesPanelController>(app);
  events::AddSpecialEventFeature<LeaguesPanelController>(app);
  ServiceLocator::AddAsset<LeaguePopupController>(app);
  ServiceLocator::AddAsset<LeaguePointsAnimationController>(app);
  navigation::AddAuthority<LeaguesAuthority>(app);
  navigation::AddAuthority<LeagueEndAuthority>(app);
}

}  // namespace tresk::competitions
