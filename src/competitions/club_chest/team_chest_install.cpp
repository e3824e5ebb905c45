/*
 * Registers the club chest with the app: its two controllers, the panel, two popups, the club's
 * toolbar button and the points shown at a match's end. The parts meet in shared objects: the
 * panel and the booster's popup take their context from TeamChestController, the club reaches it
 * as ITeamChestEvent, and Settled passes a match's points to the animation controller.
 */
#include "competitions/club_chest/team_chest_install.h"

#include "clubs/chat/team_chest_event.h"
#include "clubs/screens/club_slots.h"
#include "competitions/club_chest/team_chest_controller.h"
#include "competitions/club_chest/team_chest_points.h"
#include "competitions/club_chest/team_chest_views.h"
#include "foundation/services/service_locator.h"
#include "match/end_game/end_game_scene.h"
#include "match/match_extension.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/container.h"

namespace tresk::competitions {
namespace {

/// The chest points that the end of the match answered fly, and the chest is asked again.
void Settled(match::EndGameUI&, const match::SettledMatch& match) {
  // A response without chest points raises nothing.
  if (!match.response.teamEventV2Points) return;
  if (const auto points = ServiceLocator::TeamChestV2PointsAnimationController()) {
    points->RaiseTeamChestPointsGainedEvent(match.response.teamEventV2Points);
  }
}

}  // namespace

void InstallClubChest(AppBuilder& app) {
  ServiceLocator::AddAsset<TeamChestV2PointsAnimationController>(app);
  app.AddAsset<TeamChestController>();
  // Code that asks the container for ITeamChestEvent gets the same controller that provides the
  // panel, so both see one cached status.
  app.AddBindings([](Container& container) {
    container.Bind<clubs::ITeamChestEvent>(Shared<TeamChestController>());
  });
  navigation::AddScreen(app, kTeamChestMainPanel, BuildTeamChestMainPanel,
                        {.provider = navigation::ProviderOf<TeamChestController>()});
  // Unlike the panel and the booster's popup, this one is given no provider.
  navigation::AddPopup(app, kTeamChestInfoPopup, BuildTeamChestInfoPopup);
  navigation::AddPopup(app, kTeamChestBoosterPopup, BuildTeamChestBoosterPopup,
                       {.provider = navigation::ProviderOf<TeamChestController>()});
  app.Add(clubs::ClubButton{.slot = clubs::ClubSlot::Toolbar,
                            .order = 10,
                            .build = [](Node bar, Node) { BuildTeamChestButton(bar); }});
  app.Add(match::EndGameRow{
      .slot = match::EndGameSlot::Rows,
      .order = 20,
      .build = [](Node place, Handle<match::EndGameUI>) { BuildTeamChestPointsBadge(place); }});
  app.Add(match::MatchExtension{.settled = Settled});
}

}  // namespace tresk::competitions
