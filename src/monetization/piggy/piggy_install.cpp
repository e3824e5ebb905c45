/*
 * Registers the piggy bank with the app: its shared services, its places at the table, at home and
 * in the store, its popups and a driver command. No piggy is shown here; the builders and
 * callbacks handed over do that when they are called. Callbacks that need a shared asset look it
 * up when they run rather than holding it.
 */
#include "monetization/piggy/piggy_install.h"

#include "match/table/table_slots.h"
#include "monetization/piggy/piggy_bank_popup.h"
#include "monetization/piggy/piggy_hints.h"
#include "monetization/piggy/piggy_manager.h"
#include "monetization/piggy/piggy_placers.h"
#include "monetization/piggy/piggy_views.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "store/panel/store_button.h"
#include "store/panel/store_panel.h"
#include "store/panel/store_sections.h"

namespace tresk::monetization {

void InstallPiggy(AppBuilder& app) {
  app.AddAsset<PiggyManager>();
  app.Add(match::TablePiece{.slot = match::TableSlot::Piggy,
                            .build = [](Node place, int) { BuildGamePiggyButton(place); }});
  app.AddAsset<PiggyEventsController>();
  app.AddAsset<PiggyRecurrentHintCondition>();
  // The lambda asks anew at each call, so the answer follows the piggy's state, and
  // HasPiggyToRedeem leaves today's hint mark alone, unlike Evaluate.
  app.Add(store::StoreButtonHighlight{
      [] { return Shared<PiggyRecurrentHintCondition>().HasPiggyToRedeem(); }});
  app.AddAsset<OpenPiggyTutorialAction>();
  // It stays below its rules panel.
  navigation::AddStackable(app, kPiggyBankPopup, BuildPiggyBankPopup);
  navigation::AddPopup(app, kPiggyInfoPopup, BuildPiggyInfoPopup);
  app.Add(navigation::HomeButton{.slot = navigation::HomeSlot::Corner,
                                 .build = [](Node place) { BuildPiggyHomeButton(place); }});
  app.Add(store::StoreSection{.slot = store::StoreSlot::AfterOffers,
                              .order = 20,
                              .build = [](Node list, store::StorePanelFiller& store) {
                                // The callback below keeps a reference to this area, so the area
                                // must live for as long as the store can call piggyFiller. Fill
                                // starts when that callback runs, and its promise is not awaited.
                                auto& area = BuildPiggyStoreArea(list);
                                store.piggyFiller = {area, [&area] { area.Fill().Forget(); }};
                              }});
  app.Add(DriverCommand{"piggy-tutorial", "opens the piggy bank's popup in its tutorial",
                        [](Driver&, const std::string&) {
                          Shared<OpenPiggyTutorialAction>().Execute();
                          return Json();
                        }});
}

}  // namespace tresk::monetization
