/*
 * Plugs the season pass into the app by handing over its assets, event features, screens, store
 * sections, prize kind, home button and two driver commands. Most of what is registered here is a
 * builder or a callback that runs later, when a screen opens, the store asks or a command arrives.
 * The lambdas capture nothing: they look up the shared controller or prize manager at the moment
 * they run, so they depend on those assets having been added in InstallSeasonPass(). The commands
 * change or open the same things that the normal screens use.
 */
#include "progression/season_pass/season_pass_install.h"

#include "events/framework/unified_special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/errors.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/scene/container.h"
#include "progression/season_pass/event_conditions.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_ftue.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "progression/season_pass/season_pass_linear_ftue.h"
#include "progression/season_pass/season_pass_prizes.h"
#include "progression/season_pass/season_pass_scenes.h"
#include "progression/season_pass/season_pass_screens.h"
#include "progression/season_pass/season_pass_store.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/panel/store_sections.h"
#include "store/prizes/generic_prizes.h"
#include "store/top_bar/top_bar.h"

namespace tresk::progression {
namespace {

// The flag says "held", the inverse of the command's word: "off" stores true and "on" stores
// false. Any other word, an empty one included, throws before the flag is touched, so a mistyped
// command leaves the setting as it was.
Json HoldSeasonPopups(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  SeasonPassPopupsHeld() = state == "off";
  return {};
}

// The season's context has to be awaited first, because the tour's own context is built from it.
// The linear popup closes itself when it is given another kind of context.
Task<> OpenLinearTutorial() {
  const auto season = co_await Shared<SeasonPassController>().GetTypedContext();
  co_await ServiceLocator::Navigator()->Open(
      kSeasonPassFTUELinear, SeasonPassFtuePopupFiller::GetPassFTUEContext(*season));
}

// Answers the driver at once while the opening goes on by itself. The empty result therefore means
// that the command was taken, not that the popup is on screen yet.
Json ShowLinearTutorial(Driver&, const std::string&) {
  OpenLinearTutorial().Forget();
  return {};
}

}  // namespace

void InstallSeasonPass(AppBuilder& app) {
  ServiceLocator::AddAsset<SeasonPassController>(app);
  ServiceLocator::AddAsset<SeasonPassSpecialTablesController>(app);
  app.AddAsset<SeasonPassFtueController>();
  app.AddAsset<SeasonPassPrizeManager>();
  app.AddAsset<SeasonPassLooksBinding>();
  // Code that asks the container for the looks interface gets the one shared asset added just
  // above, so a screen can use the season's pictures without depending on the season pass itself.
  app.AddBindings([](Container& container) {
    container.Bind<ui::ISeasonPassLooks>(Shared<SeasonPassLooksBinding>());
  });
  app.AddAsset<SpecialEventActiveCondition>();
  app.AddAsset<SpecialMissionHintCondition>();
  app.AddAsset<SeasonPassFlowControllerConfiguration>();
  app.AddAsset<SeasonPassLinearFlow>();
  app.AddAsset<SeasonPass_FTUE_AnalyticsHelper>();
  // The prize templates are built at app start rather than here, since the callback needs the
  // shared prize manager.
  app.OnStart([] { BuildSeasonPassPrizeTemplates(Shared<SeasonPassPrizeManager>()); });
  events::AddSpecialEventFeature<SeasonPassController>(app);
  events::AddSpecialEventFeature<SeasonPassSpecialTablesController>(app);
  app.Add(match::ChooseTableExtension::Of<SeasonPassController>());
  app.Add(match::ChooseTableExtension::Of<SeasonPassSpecialTablesController>());
  // Both callbacks go to the season pass controller: the first answers for one purchasable id
  // whether the pass sold under it is held, the second passes on that the pass was bought after
  // all.
  app.Add(store::HeldAfterAll{
      .holds =
          [](const std::string& purchasableId) {
            return Shared<SeasonPassController>().HoldsPassSoldAs(purchasableId);
          },
      .tellBought = [] { Shared<SeasonPassController>().TellPassBoughtAfterAll(); }});

  // One provider serves the panel, the event popup and the buy popup. The popups added without it
  // rely on what their opener hands over: the trophy popup, for instance, is opened with a bool
  // context, the emoji and animation popups with an id.
  const auto provider = navigation::ProviderOf<SeasonPassController>();
  navigation::AddScreen(app, kSeasonPassPanel, BuildSeasonPassPanel, {.provider = provider});
  store::ShowTopBarOn(app, kSeasonPassPanel, {.badge = false});
  navigation::AddPopup(app, kSeasonPassFTUE, BuildSeasonPassFTUE);
  navigation::AddPopup(app, kSeasonPassFTUELinear, BuildSeasonPassFTUELinear);
  navigation::AddPopup(app, kSeasonPassEventStarted, BuildSeasonPassEventStarted,
                       {.provider = provider});
  navigation::AddPopup(app, kSeasonPassBuyPopup, BuildSeasonPassBuyPopup, {.provider = provider});
  navigation::AddPopup(app, kSeasonPassChestPreviewBalloon, BuildSeasonPassChestPreviewBalloon);
  navigation::AddPopup(app, kSeasonPassRedeemedTrophy, BuildSeasonPassRedeemedTrophy);
  navigation::AddPopup(app, kSeasonPassRedeemedEmoji, BuildSeasonPassRedeemedEmoji);
  navigation::AddPopup(app, kSeasonPassRedeemedTreskAnimation,
                       BuildSeasonPassRedeemedTreskAnimation);
  navigation::AddPopup(app, kNotEnoughTableTicketsPopup, BuildNotEnoughTableTicketsPopup);
  navigation::AddAuthority<SeasonPassAuthority>(app);
  app.Add(DriverCommand{"season-popups",
                        "on|off: whether home opens a new season's popup by itself",
                        HoldSeasonPopups});
  app.Add(DriverCommand{"season-linear-tutorial",
                        "opens the season pass's linear tutorial on the season as it is",
                        ShowLinearTutorial});

  // The prize kind and its tile template are registered under the same string. Renaming one
  // without the other would leave the prize without this tile.
  data::AddPrizeKind<store::GenericPrize>(app, "GoldenPassTableTicket");
  store::AddPrizeTemplate(app, "GoldenPassTableTicket", BuildSeasonPassTableTicketPrize);
  app.Add(store::CurrencyGainTemplate{ui::CurrencyType::SeasonPassCoins, BuildSeasonPassCoinsGain,
                                      store::CurrencyGainTemplate::Place::OutsideMatch});
  app.Add(store::StoreSection{
      .slot = store::StoreSlot::AfterOffers,
      .order = 5,
      .build = [](Node list, store::StorePanelFiller&) { BuildSeasonPassStoreArea(list); }});
  app.Add(store::StoreSection{
      .slot = store::StoreSlot::Bar,
      .build = [](Node bar, store::StorePanelFiller&) { BuildGoldenPassTableTicketsCount(bar); }});
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::Right, .order = 5, .build = BuildSeasonPassHomeButton});
}

}  // namespace tresk::progression
