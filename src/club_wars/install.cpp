#include "club_wars/install.h"

#include "club_wars/medieval_war/medieval_war_authority.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::club_wars {

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<MedievalWarController>(app);
  events::AddSpecialEventFeature<MedievalWarController>(app);
  app.AddAsset<MedievalWarControllerProxy>();
  app.OnStart([] {
    auto& controller = Shared<MedievalWarController>();
    controller.medievalWarHomeButtonPrefab = Template(BuildMedievalWarHomeButton);
    controller.FollowClubs();
  });
  navigation::AddScreen(app, kMedievalWarPanel, BuildMedievalWarPanel,
                        {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddScreen(app, kMedievalWarVisibilityPanel, BuildMedievalWarVisibilityPanel,
                        {.provider = navigation::ProviderOf<MedievalWarController>()});
  navigation::AddAuthority<MedievalWarAuthority>(app);
}

}  // namespace tresk::club_wars
