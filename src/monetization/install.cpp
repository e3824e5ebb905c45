/*
 * Wires the monetization features into the app: popups, screens, services, authorities, store
 * sections, home buttons, hints and driver commands. Nearly everything is a registration whose
 * lambdas run later, so they look their services up when called instead of capturing them here.
 * The ads managers sit together on one service object, and matches, the suspension hook and the
 * store reach them through the AdsManager that the service locator hands out. The links, offers,
 * gifts, rewards and piggy parts are installed last, through the same builder.
 */
#include "monetization/install.h"

#include "app/lifecycle/suspension_manager.h"
#include "backend/services/service_registrar.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "match/match_ads.h"
#include "match/table/table_slots.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/interstitial_manager.h"
#include "monetization/ads/iron_source_service.h"
#include "monetization/ads/open_app_interstitial_authority.h"
#include "monetization/ads/rewarded_video_manager.h"
#include "monetization/banner/banner_manager.h"
#include "monetization/chest/free_chest_badges.h"
#include "monetization/chest/free_chest_controller.h"
#include "monetization/chest/free_chest_views.h"
#include "monetization/daily_bonus/daily_bonus.h"
#include "monetization/daily_bonus/daily_bonus_popup.h"
#include "monetization/disablers/ads_disablers.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "monetization/gifts/gifts_install.h"
#include "monetization/links/install_links.h"
#include "monetization/not_enough/not_enough_currency_popup.h"
#include "monetization/offers/install.h"
#include "monetization/piggy/piggy_install.h"
#include "monetization/rewards/rewards_install.h"
#include "monetization/safe/video_safe.h"
#include "monetization/videos/legacy/rewarded_video_panel.h"
#include "monetization/videos/video_multiplier.h"
#include "monetization/videos/video_panel.h"
#include "monetization/videos/video_panel_controller.h"
#include "navigation/authorities/authority.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/archive.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/scene/container.h"
#include "store/panel/store_button.h"
#include "store/panel/store_panel.h"
#include "store/panel/store_sections.h"
#include "store/top_bar/top_bar.h"

namespace tresk::monetization {

namespace {

/// A match's full-screen ads, over the run's ads' manager.
class MatchAdsOverTheManager final : public RefCounted, public match::IMatchAds {
 public:
  // The other methods use the manager without testing for it, so they may be called only while
  // this is true.
  bool Available() const override { return static_cast<bool>(ServiceLocator::AdsManager()); }
  Promise<> ShowInterstitial(match::InterstitialWhen when) override {
    co_await ServiceLocator::AdsManager()->ShowInterstitial(when);
  }
  void PreloadInterstitial() override { ServiceLocator::AdsManager()->PreloadInterstitial(); }
  // Null when the ads manager has no interstitial manager, so a subscriber must test the pointer.
  // The event belongs to the interstitial manager, not to this object, and the pointer is good
  // only as long as that manager lives. InterstitialClosed follows the same rules.
  Event<>* InterstitialShown() override {
    const auto interstitials = ServiceLocator::AdsManager()->interstitialManager;
    return interstitials ? &interstitials->OnInterstitialShown : nullptr;
  }
  Event<>* InterstitialClosed() override {
    const auto interstitials = ServiceLocator::AdsManager()->interstitialManager;
    return interstitials ? &interstitials->OnInterstitialClosed : nullptr;
  }
};

// The record goes straight into a new context, so the popup shows the cycle the driver sent and
// the player's own is not consulted here. An empty prize list throws before anything opens. The
// opening's promise is dropped, so the empty answer does not wait for the popup.
Json OpenDailyBonus(Driver&, const std::string& record) {
  const auto context = MakeRef<DailyBonusContext>();
  context->data = FromJson<DailyBonus>(record);
  // A popup with nothing to show does not open.
  if (context->data.currentPrizes.IsEmpty()) throw ArgumentError("The cycle has no days to show");
  ServiceLocator::Navigator()->Open(kDailyBonusPopup, context).Forget();
  return {};
}

// The flag is the reverse of the word: "off" sets Held to true and "on" sets it to false. The
// match is exact, so "ON" throws before the flag is touched and the earlier setting stays.
Json HoldDailyBonus(Driver&, const std::string& state) {
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  DailyBonusAuthority::Held() = state == "off";
  return {};
}

}  // namespace

void Install(AppBuilder& app) {
  navigation::AddPopup(app, kNotEnoughPopup, BuildNotEnoughPopup);
  // The gift controller is registered further down, by InstallGifts. The lambda looks it up at
  // each call, so that order does no harm, and a missing controller simply counts as no access.
  app.Add(store::GiftShopAccess{[] {
    const auto gifts = ServiceLocator::GiftShopController();
    return gifts && gifts->VisibleForUser();
  }});
  app.Add(data::NotEnoughCurrencyTeller{
      [](data::CurrencyType type) { OpenNotEnoughPopup(type).Forget(); }});

  app.Add(backend::Provided<IronSourceServiceProvider>());
  // Only AdsManager is published in the service locator. The hooks below get at the banner and
  // rewarded video managers through its fields, and test those fields before use.
  app.AddServiceObject("AdsContainer", [](Node node) {
    node.Add<BannerManager>();
    node.Add<RewardedVideoManager>();
    node.Add<InterstitialManager>();
    ServiceLocator::Provide<AdsManager>(node.Add<AdsManager>());
  });
  // The adapter keeps no state and asks the service locator at each call, so a single instance can
  // serve every user of the interface.
  app.AddBindings([](Container& container) {
    container.BindSingle<match::IMatchAds, MatchAdsOverTheManager>();
  });
  // The second argument is ignored: the disabler goes on the panel whatever its value.
  app.Add(match::TablePiece{.slot = match::TableSlot::Panel, .build = [](Node panel, int) {
                              navigation::AddFiller<GamePanelAdsDisabler>(panel);
                            }});

  // The first answer is true only while a rewarded video is showing; if the ads manager or its
  // video manager is absent, it is false. The second hides the banner on a hard reset and does
  // nothing when either manager is missing.
  app.Add(app::SuspensionHook{
      .keepsThePlayer =
          [] {
            const auto ads = ServiceLocator::AdsManager();
            return ads && ads->rewardedVideoManager && ads->rewardedVideoManager->ShowingVideo;
          },
      .hardResetting =
          [] {
            if (const auto ads = ServiceLocator::AdsManager(); ads && ads->bannerManager) {
              ads->bannerManager->Hide();
            }
          }});
  // No advertisement while the player shops.
  app.Add(store::WhileStoreShown{.shown =
                                     [] {
                                       // This and the EnableAds call below form a pair: without
                                       // the second, ads would stay disabled after the player
                                       // leaves the store. Each looks the manager up afresh and
                                       // skips its step if there is none.
                                       if (const auto ads = ServiceLocator::AdsManager())
                                         ads->DisableAds();
                                     },
                                 .left =
                                     [] {
                                       if (const auto ads = ServiceLocator::AdsManager())
                                         ads->EnableAds();
                                     }});
  app.AddAsset<AdsDisablerManager>();
  navigation::AddAuthority<OpenAppInterstitialAuthority>(app);
  ServiceLocator::AddAsset<VideoPanelController>(app);
  app.AddAsset<VideoNotificationSource>();
  // The screen's provider is the controller type registered just above, so the two registrations
  // belong together.
  navigation::AddScreen(app, kVideoPanel, BuildVideoPanel,
                        {.provider = navigation::ProviderOf<VideoPanelController>()});
  store::ShowTopBarOn(app, kVideoPanel, {.badge = false});
  app.Add(navigation::HomeButton{.slot = navigation::HomeSlot::Right, .build = [](Node place) {
                                   BuildVideoPanelHomeButton(place, 104);
                                 }});
  // The older screen of the ladder, which no button opens.
  navigation::AddScreen(app, kRewardedVideoPanel, BuildRewardedVideoPanel);
  app.Add(match::ChooseTableExtension::Of<VideoMultiplierController>());
  navigation::AddPopup(app, kMatchVideoMultiplierPopup, BuildMatchVideoMultiplierPopup);

  navigation::AddPopup(app, kSafePopup, BuildSafePopup);
  navigation::AddPopup(app, kDailyBonusPopup, BuildDailyBonusPopup);
  // Offered once a run, so nothing opens it again: its scene goes once it has closed.
  navigation::AddAlwaysUnloadedScene(app, kDailyBonusPopup);
  navigation::AddAuthority<DailyBonusAuthority>(app);
  app.Add(DriverCommand{"daily-bonus", "JSON: opens the daily bonus's popup on that cycle",
                        OpenDailyBonus});
  app.Add(DriverCommand{"daily-bonus-popup",
                        "on|off: whether home offers the daily bonus by itself", HoldDailyBonus});

  app.AddAsset<FreeChestController>();
  // The highlight depends on the count alone: 0 leaves the store button plain, 1 or more lights
  // it. The count is read anew at each call, from the controller added just above.
  app.Add(store::StoreButtonHighlight{
      [] { return Shared<FreeChestController>().GetNotificationCount() > 0; }});
  app.AddAsset<FreeChestNotificationSource>();
  navigation::AddPopup(app, kFreeCoinsPopup, BuildFreeCoinsPopup);
  navigation::AddAuthority<FreeChestAuthority>(app);
  app.Add(store::StoreSection{.slot = store::StoreSlot::AfterOffers,
                              .order = 10,
                              .build = [](Node list, store::StorePanelFiller& store) {
                                // The area is made first, then the store's callback is bound to
                                // that very object and its Fill method. The store panel can
                                // therefore fill the area without knowing its type.
                                auto& area = BuildFreeChestStoreArea(list);
                                store.freeChestFiller = {area, &FreeChestStoreFiller::Fill};
                              }});
  app.Add(ftue::CatalogueHint{
      .entry = {.name = "HintId_Safe_Offer",
                .priority = 85,
                .oldType = ftue::HintBalloonManager::Type::FreeCoins},
      .condition = []() -> Handle<ICondition> { return Shared<FreeChestHintBalloonCondition>(); }});
  // The store's button wears this hint alone: the hints give one button one hint.
  app.Add(navigation::HomeButton{
      .slot = navigation::HomeSlot::Screen, .order = 20, .build = [](Node screen) {
        // The button is found by its node name, so a screen without a node called "StoreButton"
        // gets no hint and raises no error. Renaming that node would silently drop the hint.
        const Node store = screen.FindDescendant("StoreButton");
        if (store) AddFreeChestHint(store);
      }});

  // InstallGifts adds the controller that the GiftShopAccess check above asks for; without it that
  // check would stay false.
  InstallLinks(app);
  InstallOffers(app);
  InstallGifts(app);
  InstallRewards(app);
  InstallPiggy(app);
}

}  // namespace tresk::monetization
