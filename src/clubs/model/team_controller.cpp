/*
 * Opens the club panels by name, each with one argument, through a shared helper that does nothing
 * when there is no navigator.
 */
#include "clubs/model/team_controller.h"

#include "clubs/model/club_player.h"
#include "foundation/services/service_locator.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"

namespace tresk::clubs {
namespace {

void OpenWith(const std::string& panel, Ref<navigation::IPanelContextProviderArgs> args) {
  if (const auto navigator = ServiceLocator::Navigator()) {
    // The promise is let go, so callers neither wait for the panel nor learn how opening it ended.
    navigator->OpenWith(panel, std::move(args)).Forget();
  }
}

}  // namespace

void TeamController::OpenMainPanel(bool reloadSearchContext) {
  OpenWith("TeamMainPanel", MakeRef<navigation::BoolPanelContextProviderArgs>(reloadSearchContext));
}

// The id is empty for a player without a club, and the panel is still opened with it.
void TeamController::OpenTeamInfo() { OpenSpecificTeamInfo(ClubPlayerClubId()); }

void TeamController::OpenSpecificTeamInfo(const std::string& clubId) {
  OpenWith("TeamInfoPanel", MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
}

void TeamController::EditTeam() {
  OpenWith("TeamEditorPanel",
           MakeRef<navigation::StringPanelContextProviderArgs>(ClubPlayerClubId()));
}

}  // namespace tresk::clubs
