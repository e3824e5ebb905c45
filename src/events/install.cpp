#include "events/install.h"

#include "events/aycw/aycw_authority.h"
#include "events/aycw/aycw_controller.h"
#include "events/aycw/aycw_panel.h"
#include "events/aycw/aycw_popups.h"
#include "events/framework/unified_special_events_controller.h"
#include "events/seasonality/seasonality.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_context.h"
#include "navigation/authorities/authority.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"

namespace tresk::events {
namespace {

/// Shows the climb of a status as the server would send it, without asking the server.
Json ShowClimb(Driver&, const std::string& status) {
  auto& controller = Shared<AYCWController>();
  controller.cachedContext = controller.CreateContext(FromJson<AYCWStatus>(status));
  ServiceLocator::Navigator()->Open(kAYCWMainPanel).Forget();
  return {};
}

}  // namespace

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<UnifiedSpecialEventsController>(app);
  ServiceLocator::AddAsset<SeasonalityController>(app);
  ServiceLocator::AddAsset<AYCWController>(app);
  AddSpecialEventFeature<AYCWController>(app);
  app.Add(home::ChooseTableExtension{
      "AYCWController",
      []() -> home::IChooseTableControllerExtension& { return Shared<AYCWController>(); }});
  app.AddAsset<AYCWTableConfigContextProvider>();
  navigation::AddScreen(app, kAYCWMainPanel, BuildAYCWMainPanel,
                        {.provider = navigation::ProviderOf<AYCWController>()});
  navigation::AddPopup(app, kAYCWJoinPopUp, BuildAYCWJoinPopup);
  navigation::AddPopup(app, "AYCWRulesPopup", BuildAYCWRulesPopup,
                       {.provider = navigation::ProviderOf<AYCWController>()});
  navigation::AddPopup(app, kAYCWResetConfirmPopup, BuildAYCWResetConfirmPopup);
  navigation::AddPopup(app, kAYCWEndEventPopup, BuildAYCWEndEventPopup);
  navigation::AddAuthority<AYCWAuthority>(app);
  app.Add(DriverCommand{"aycw-status", "JSON: opens the climb's panel on that status", ShowClimb});
}

}  // namespace tresk::events
