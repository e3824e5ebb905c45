#include "tombola/draw/draw_install.h"

#include "platform/engine/application/app_builder.h"
#include "tombola/draw/tombola_controller.h"
#include "tombola/draw/tombola_recover_rewards.h"
#include "tombola/draw/tombola_screens.h"

namespace tresk::tombola {

void InstallDraw(AppBuilder& app) {
  app.AddAsset<TombolaController>();
  app.AddAsset<TombolaJoinContextProvider>();
  InstallRecovery(app);
  // TODO(tombola): the join, quantity, waiting, draw and end screens, and the hub's cell.
}

}  // namespace tresk::tombola
