#include "events/framework/unified_special_events_controller.h"
#include "minigames/hub/minigame_cells.h"
#include "minigames/pickaxe/pickaxe_screens.h"
#include "minigames/pickaxe/pickaxe_views.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/top_bar/top_bar.h"

namespace tresk::minigames {
namespace {

Json HoldInvitation(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  *PickaxeController::invitationHeld = state == "off";
  return {};
}

}  // namespace

void InstallPickaxe(AppBuilder& app) {
  app.AddAsset<PickaxeController>();
  events::AddSpecialEventFeature<PickaxeController>(app);
  navigation::AddScreen(app, kPickaxeMainPanel, BuildPickaxeMainPanel,
                        {.provider = navigation::ProviderOf<PickaxeController>()});
  navigation::AddPopup(app, kPickaxeCallToActionPopup, BuildPickaxeCallToActionPopup);
  navigation::AddPopup(app, kPickaxeTriStepPanel, BuildPickaxeTriStepPanel);
  navigation::AddPopup(app, kPickaxeAdvPopup, BuildPickaxeAdvPopup,
                       {.provider = navigation::ProviderOf<PickaxeController>()});
  navigation::AddPopup(app, kPickaxeBalloonPanel, BuildPickaxeBalloonPanel);
  navigation::AddAuthority<PickaxeAuthority>(app);
  app.Add(DriverCommand{"pickaxe-popup",
                        "on|off: whether home opens the dig's invitation by itself",
                        HoldInvitation});
  app.Add(store::CurrencyGainTemplate{ui::CurrencyType::Pickaxe, BuildPickaxeCurrencyGain,
                                      store::CurrencyGainTemplate::Place::OutsideMatch});
  app.Add(MinigameCell{.id = "pickaxe",
                       .title = "Pickaxe_Title",
                       .description = "Pickaxe_Cell",
                       .art = "minigames/pickaxe/cell",
                       .open = [] { navigation::Opens(kPickaxeMainPanel)(); }});
}

}  // namespace tresk::minigames
