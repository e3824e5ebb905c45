#include "club_wars/team_war/team_war_install.h"

#include "club_wars/team_war/team_war_controller.h"
#include "data/tables/club_war_tables.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"
#include "store/prizes/prize_tiles.h"

namespace tresk::club_wars {

void InstallTeamWar(AppBuilder& app) {
  ServiceLocator::AddAsset<TeamWarController>(app);
  events::AddSpecialEventFeature<TeamWarController>(app);
  app.OnStart([] {
    auto& controller = Shared<TeamWarController>();
    controller.teamWarChestPrefab = Template(store::BuildPrizeChest);
    controller.FollowClubs();
  });
  app.Add(data::ClubWarHooks{.war = "TeamWar", .isWarTable = [](std::string_view id) {
                               const auto config = CurrentTeamWarConfig();
                               return config && !config->tableId.empty() && config->tableId == id;
                             }});
}

}  // namespace tresk::club_wars
