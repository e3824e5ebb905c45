#include "clubs/model/team_controller.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/contexts/panel_context.h"
#include "navigation/navigator.h"

namespace tresk::clubs {
namespace {

std::string OwnClubId() {
  const auto users = ServiceLocator::UserManager();
  const auto me = users ? users->CurrentUser() : nullptr;
  return me ? me->Team().id : std::string();
}

void OpenWith(const std::string& panel, Ref<navigation::IPanelContextProviderArgs> args) {
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->OpenWith(panel, std::move(args)).Forget();
  }
}

}  // namespace

void TeamController::OpenMainPanel(bool reloadSearchContext) {
  OpenWith("TeamMainPanel", MakeRef<navigation::BoolPanelContextProviderArgs>(reloadSearchContext));
}

void TeamController::OpenTeamInfo() { OpenSpecificTeamInfo(OwnClubId()); }

void TeamController::OpenSpecificTeamInfo(const std::string& clubId) {
  OpenWith("TeamInfoPanel", MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
}

void TeamController::EditTeam() {
  OpenWith("TeamEditorPanel", MakeRef<navigation::StringPanelContextProviderArgs>(OwnClubId()));
}

}  // namespace tresk::clubs
