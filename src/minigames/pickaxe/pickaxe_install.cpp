/*
 * Plugs the dig into the app: one install call hands the builder the controller, its screens, the
 * authority, a driver command, the pickaxe gain and the hub's cell. The main panel and the video
 * popup name the controller as their context provider, while the other popups are registered
 * without one. The hub's cell and the routine that opens the dig use the same test of whether the
 * event is over.
 */
#include "events/framework/unified_special_events_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "minigames/hub/minigame_cells.h"
#include "minigames/pickaxe/pickaxe_screens.h"
#include "minigames/pickaxe/pickaxe_views.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/top_bar/top_bar.h"
#include "ui/kit/labels.h"

namespace tresk::minigames {
namespace {

// The flag holds the reverse of the word: "off" stores true and "on" stores false. Any other word
// throws before the flag is touched, so the earlier setting stays.
Json HoldInvitation(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  *PickaxeController::invitationHeld = state == "off";
  return {};
}

bool DigOver() { return !Shared<PickaxeController>().IsEventActive(TrustedUtcNow()); }

/// The hub's way into the dig. One that the game holds as over is read again first, as the next
/// may have begun since; one still over says so, and the player stays in the hub.
Promise<> OpenTheDig() {
  if (DigOver()) {
    // Without this, the next call could answer from the cache with the very context just found to
    // be over.
    Shared<PickaxeController>().InvalidateCachedContext();
    try {
      co_await Shared<PickaxeController>().GetContext();
    } catch (...) {
      // A failed load is logged and goes no further, so the second check still runs and the player
      // gets an answer.
      ServiceLocator::Log()->LogException(ErrorPtr::Current());
    }
    if (DigOver()) {
      kit::ShowToast(PickaxeMainPanelFiller::TranslationKeyEventEnded,
                     PickaxeMainPanelFiller::FallbackTextEventEnded);
      co_return;
    }
  }
  navigation::Opens(kPickaxeMainPanel)();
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
  // The cell does not wait for the opening: its promise is let go, and a failed reload has been
  // logged inside.
  app.Add(MinigameCell{.id = "pickaxe",
                       .title = "Pickaxe_Title",
                       .description = "Pickaxe_Cell",
                       .art = "minigames/pickaxe/cell",
                       .open = [] { OpenTheDig().Forget(); },
                       .over = DigOver,
                       .overText = PickaxeMainPanelFiller::TranslationKeyEventEnded});
}

}  // namespace tresk::minigames
