#include "monetization/links/install_links.h"

#include "monetization/links/dynamic_links_controller.h"
#include "monetization/links/welcome_back_popup.h"
#include "navigation/screens.h"

namespace tresk::monetization {

void InstallLinks(AppBuilder& app) {
  app.AddAsset<DynamicLinksController>();
  navigation::AddPopup(app, kWelcomeBackPopup, BuildWelcomeBackPopup,
                       {.provider = navigation::ProviderOf<DynamicLinksController>()});
  navigation::AddAuthority<DynamicLinkAuthority>(app, [](DynamicLinkAuthority& authority) {
    authority.controller = Shared<DynamicLinksController>();
  });
}

}  // namespace tresk::monetization
