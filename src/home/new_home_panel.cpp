#include "home/new_home_panel.h"

#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/services/localization.h"

namespace tresk::home {

void NewHomePanel::Fill() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  playerName->SetText(Text::Literal(data::TreskUser::FormatUserName(user->DisplayName())));
  level->SetText(Localization::Text("Home_Level", user->Level()));
}

}  // namespace tresk::home
