/*
 * Registers the store with the app: its services, assets, screens, bindings and extensions to
 * other modules. Most entries hand the builder a type or a function rather than a finished object,
 * so this is where to look when a service or screen is not found. The currency gain and top bar
 * parts come first, then prizes, purchasing, the store's panel and the entries through which other
 * features buy. Several services are registered together with an interface, so that callers need
 * not know the store's own class.
 */
#include "store/install.h"

#include "backend/services/service_registrar.h"
#include "data/currency/graphics.h"
#include "match/match_extension.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/sdk/store.h"
#include "store/analytics/analytics_iap_manager.h"
#include "store/analytics/purchase_analytics_sender.h"
#include "store/catalogue/purchasing_provider.h"
#include "store/catalogue/purchasing_startup.h"
#include "store/catalogue/recover_purchase.h"
#include "store/catalogue/subscriptions_manager.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/entry/out_of_store_iap_manager.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/panel/store_button.h"
#include "store/panel/store_controller_proxy.h"
#include "store/panel/store_panel.h"
#include "store/prizes/prizes_install.h"
#include "store/purchasing/korvex_iap_utils.h"
#include "store/top_bar/extra_item.h"
#include "store/top_bar/top_bar.h"
#include "store/views/gs_store_confirm.h"
#include "store/views/store_entry_templates.h"
#include "ui/currency_gain/spinning_currency.h"

namespace tresk::store {
namespace {

/// Whether the top bar's coins or experience show over the table, come in for a gain.
bool BalancesShownOverTheTable() {
  const auto items = ServiceLocator::ExtraItemProxy();
  // Without the top bar's items nothing can be showing, so the answer is no.
  if (!items) return false;
  // One visible item of the two is enough. A kind that has no item counts as hidden.
  return List{data::CurrencyType::Coins, data::CurrencyType::XP}.Any([&](data::CurrencyType kind) {
    const auto item = items->GetExtraItem(kind);
    return item && item->CurrentlyVisible();
  });
}

}  // namespace

void Install(AppBuilder& app) {
  using enum data::CurrencyType;
  ServiceLocator::AddAsset<data::Graphics>(app);

  ServiceLocator::AddService<CurrencyGainedAnimationsController,
                             ui::ICurrencyGainedAnimationsController>(app);
  HoldGainsWhileMatchesStart(app);
  // The function itself is passed, not its result, so the match can ask for the state at the time
  // it needs it.
  app.Add(match::MatchExtension{.balancesShown = BalancesShownOverTheTable});
  // Each kind needs a template of its own; a currency added to the game gets no spinning gain from
  // here until it joins this list.
  for (const auto kind : {Coins, Tokens, XP}) {
    app.Add(CurrencyGainTemplate{kind, ui::BuildSpinningCurrencyGain});
  }

  ServiceLocator::AddService<ExtraItemProxy>(app);
  app.AddServiceObject("PlayerBar", BuildTopBar);
  ShowTopBarOn(app, navigation::kHomePanel);
  // What a purchase is about to change stays in sight.
  ShowTopBarOn(app, kStorePanel, {.badge = false});
  // A match's table is left only through its menu: the store would leave the hand behind.
  ShowGainsOn(app, "GameTablePanel", false);

  InstallPrizes(app);
  // The store's sheet and the labels that show its price text read as the store's own labels.
  app.Add(sdk::StorePriceText{[](Decimal price, std::string_view isoCode) {
    return ProductMetadataExtensions::FormatPrice(price, isoCode);
  }});

  app.Add(backend::Provided<TreskKorvexPurchasingServiceProvider>());
  // Startup and recovery sit on the same node, so they share its lifetime.
  app.AddServiceObject("Purchasing", [](Node node) {
    node.Add<PurchasingStartup>();
    node.Add<RecoverPurchase>();
  });
  navigation::AddScreen(app, kStorePanel, BuildStorePanel);
  app.Add(navigation::HomeButton{.slot = navigation::HomeSlot::Left,
                                 .build = [](Node place) { BuildStoreButton(place, 104); }});
  app.AddService<StoreItemFactory>();
  app.AddService<StoreConfirmFactory>();
  app.AddAsset<StoreControllerProxy>();
  ServiceLocator::AddAsset<GSStoreController>(app);
  ServiceLocator::AddAsset<SubscriptionsManager>(app);
  app.AddServiceObject("StoreAudience", [](Node node) { node.Add<StoreAudienceWatcher>(); });
  // The manager also serves as the source of item rewards, which lets ui code list them through
  // the interface alone.
  ServiceLocator::AddService<OutOfStoreIAPManager, ui::IStoreItemSource>(app);
  // This is the shared asset that each ProductOrVirtualGoodPurchaser on a screen buys through.
  app.AddAsset<ProductOrVirtualGoodPurchaserSO>();
  app.AddService<PurchaseFacts, analytics::IPurchaseFacts>();
  // These pairs go into the container, so code that asks for either interface gets the analytics
  // implementation named here. To replace one, change its binding and leave the callers as they
  // are.
  app.AddBindings([](Container& container) {
    container.BindSingle<IIAPManager, AnalyticsIAPManager>();
    container.BindSingle<IPurchaseAnalytics, TreskPurchaseAnalytics>();
  });
}

}  // namespace tresk::store
