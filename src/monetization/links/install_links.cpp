/*
 * Registers the links feature with the app builder: the attribution service, the links controller,
 * the welcome-back popup, the referrals and one authority. The popup names the controller as its
 * provider and the authority is handed the shared one.
 */
#include "monetization/links/install_links.h"

#include "monetization/attribution/apps_flyer_manager.h"
#include "monetization/links/dynamic_links_controller.h"
#include "monetization/links/welcome_back_popup.h"
#include "monetization/referrals/install_referrals.h"
#include "navigation/screens.h"
#include "platform/base/text.h"
#include "platform/engine/services/settings.h"

namespace tresk::monetization {

namespace {

void SetUpAttribution(AppsFlyerManager& manager) {
  manager.devKey = Settings::Get("attribution.devKey", "");
  manager.iOSAppId = Settings::Get("attribution.iOSAppId", "");
  // The setting is one comma-separated text, and empty parts are dropped: "a,,b" gives two
  // entries.
  manager.oneLink = Split(Settings::Get("attribution.oneLink", ""), ',', EmptyParts::Drop);
  // Only the exact text "true" turns debug mode on; "True" or "1" leaves it off.
  manager.debugMode = Settings::Get("attribution.debugMode", "false") == "true";
}

}  // namespace

void InstallLinks(AppBuilder& app) {
  app.AddService<AppsFlyerManager>(SetUpAttribution);
  app.AddAsset<DynamicLinksController>();
  navigation::AddPopup(app, kWelcomeBackPopup, BuildWelcomeBackPopup,
                       {.provider = navigation::ProviderOf<DynamicLinksController>()});
  InstallReferrals(app);
  navigation::AddAuthority<DynamicLinkAuthority>(app, [](DynamicLinkAuthority& authority) {
    authority.controller = Shared<DynamicLinksController>();
  });
}

}  // namespace tresk::monetization
