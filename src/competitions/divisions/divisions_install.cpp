#include "competitions/divisions/divisions_install.h"

#include "clubs/screens/club_slots.h"
#include "competitions/champions/global_leaderboard.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/divisions/division_data.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/divisions/team_division_controller.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "match/join/async_matchmaking_manager.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::competitions {
namespace {

/// A division event that the server announces (a round's end) has the context built again.
void FollowDivisionEvents() {
  const auto joins = ServiceLocator::AsyncMatchmakingManager();
  if (!joins) return;
  joins->OnEventJoined.Subscribe(Shared<TeamDivisionController>(), [](const std::string& type) {
    if (type != kDivisionEventType) return;
    auto& controller = Shared<TeamDivisionController>();
    controller.InvalidateCachedContext();
    controller.GetContext().Forget();
  });
}

void InstallDivisionScreens(AppBuilder& app) {
  app.Add(clubs::ClubButton{.slot = clubs::ClubSlot::Divisions, .build = [](Node page, Node panel) {
                              BuildDivisionsPage(page, panel);
                            }});
  navigation::AddPopup(
      app, kDivisionRoundLeaderboardPopup, BuildDivisionRoundLeaderboardPopup,
      {.provider = navigation::ProviderOf<DivisionRoundLeaderboardContextProvider>()});
  navigation::AddPopup(
      app, kDivisionsTeamLeaderboard, BuildDivisionsTeamLeaderboard,
      {.provider = navigation::ProviderOf<DivisionTeamLeaderboardContextProvider>()});
  navigation::AddPopup(
      app, kDivisionsHistoryContributionPopup, BuildDivisionsHistoryContributionPopup,
      {.provider = navigation::ProviderOf<DivisionTeamLeaderboardContextProvider>()});
  navigation::AddPopup(app, kDivisionChampionsPopup, BuildDivisionChampionsPopup,
                       {.provider = navigation::ProviderOf<DivisionChampionsContextProvider>()});
  navigation::AddPopup(app, kDivisionUpdatePopup, BuildDivisionUpdatePopup,
                       {.provider = navigation::ProviderOf<TeamDivisionController>()});
  navigation::AddPopup(app, kDivisionEndPopup, BuildDivisionEndPopup);
  navigation::AddAuthority<DivisionUpdatePopupAuthority>(app);
  navigation::AddAuthority<DivisionEndAuthority>(app);
  navigation::AddPopup(app, kNewGlobalLeaderboardPopup, BuildNewGlobalLeaderboardPopup,
                       {.provider = navigation::ProviderOf<GlobalLeaderboardContextProvider>()});
}

}  // namespace

void InstallDivisions(AppBuilder& app) {
  ServiceLocator::AddAsset<DivisionsDataProvider>(app);
  app.AddAsset<TeamDivisionController>();
  events::AddSpecialEventFeature<TeamDivisionController>(app);
  app.AddAsset<DivisionHistoryContextProvider>();
  app.AddAsset<DivisionChampionsContextProvider>();
  app.AddAsset<DivisionRoundLeaderboardContextProvider>();
  app.AddAsset<DivisionTeamLeaderboardContextProvider>();
  app.AddAsset<GlobalLeaderboardContextProvider>();
  ServiceLocator::AddAsset<ClubDivisionChampionshipController>(app);
  events::AddSpecialEventFeature<ClubDivisionChampionshipController>(app);
  app.OnStart(FollowDivisionEvents);
  InstallDivisionScreens(app);
}

}  // namespace tresk::competitions
