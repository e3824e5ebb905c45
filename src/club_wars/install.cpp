#include "club_wars/install.h"

#include "club_wars/medieval_war/medieval_war_authority.h"
#include "club_wars/medieval_war/medieval_war_controller.h"
#include "club_wars/medieval_war/medieval_war_panel.h"
#include "club_wars/medieval_war/medieval_war_store.h"
#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"

namespace tresk::club_wars {
namespace {

/// Opens the war's panel on a status as the server would send it, without asking the server.
Json ShowWar(Driver&, const std::string& status) {
  auto& controller = Shared<MedievalWarController>();
  auto context = MakeRef<MedievalWarContext>();
  context->status = FromJson<MedievalWarStatus>(status);
  context->messageData = MedievalWarMessagesData{};
  controller.cachedContext = context;
  controller.chatRegistered = true;
  controller.currentChatId = context->status->round.chatId;
  ServiceLocator::Navigator()->Open(kMedievalWarPanel).Forget();
  return {};
}

}  // namespace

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
  navigation::AddScreen(app, kMedievalWarStorePanel, BuildMedievalWarStorePanel);
  navigation::AddAuthority<MedievalWarAuthority>(app);
  app.Add(
      DriverCommand{"medieval-war-status", "JSON: opens the war's panel on that status", ShowWar});
}

}  // namespace tresk::club_wars
