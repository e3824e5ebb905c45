/*
 * Wires the offers into the app: popups, home buttons, authorities, a start-up service and a
 * driver command. Popups are registered under the name constants that the rest of the code opens
 * and closes them by, two of them with the provider that makes their context. The controllers come
 * from Shared, so a button, a popup and an authority work on the same object and see the same
 * settings.
 */
#include "monetization/offers/install.h"

#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/generic_special_offer_uso_adapter.h"
#include "monetization/offers/legacy/offers_popup.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/offers_authority.h"
#include "monetization/offers/offers_scene.h"
#include "monetization/offers/themed_special_offer.h"
#include "monetization/offers/unified_special_offers_service.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/context_provider.h"
#include "navigation/screens.h"
#include "navigation/slots.h"
#include "platform/base/errors.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/driver/driver.h"

namespace tresk::monetization {
namespace {

Json HoldOfferPopups(Driver&, const std::string& state) {
  // Another word throws before the flag is touched, so a mistyped command leaves the state as it
  // was.
  if (state != "on" && state != "off") throw ArgumentError("Say on or off");
  // The flag says held while the command says allowed, hence the inversion: "off" stores true,
  // "on" stores false.
  OfferPopupsHeld() = state == "off";
  return {};
}

}  // namespace

void InstallOffers(AppBuilder& app) {
  app.AddBindings([](Container&) {
    // Set on the shared adapter, whose LoadButtonTemplate returns it when the first offer's bundle
    // gives no usable button.
    Shared<GenericSpecialOfferUSOAdapter>().buttonTemplate = BuildGenericOfferHomeButton;
  });
  app.AddServiceObject("UnifiedSpecialOffers",
                       [](Node node) { node.Add<UnifiedSpecialOffersStartup>(); });
  AddOfferTemplates(app);
  using navigation::HomeSlot;
  app.Add(navigation::HomeButton{.slot = HomeSlot::TopLeft, .build = BuildSpecialOfferHomeButton});
  app.Add(navigation::HomeButton{.slot = HomeSlot::TopRight, .build = BuildPopcornOfferHomeButton});
  app.Add(DriverCommand{"offer-popups", "on|off: whether home opens the offers' popups by itself",
                        HoldOfferPopups});

  navigation::AddPopup(app, kStoreOffersPopup, BuildStoreOffersPopup,
                       {.provider = navigation::ProviderOf<GenericSpecialOfferUSOAdapter>()});
  navigation::AddPopup(app, kThemedOfferPopup, BuildThemedOfferPopup,
                       {.provider = navigation::ProviderOf<ThemedSpecialOfferController>()});
  navigation::AddPopup(app, kDovOzozOfferProxy, BuildDovOzozOfferProxy);
  // The older popups, which no button opens.
  navigation::AddPopup(app, kOffersPopup, BuildOffersPopup);
  navigation::AddPopup(app, kSpecialOfferPopup, BuildSpecialOfferPopup);

  // Asked in this order on entering home: the themed offer, the popcorn group, the plain offers.
  navigation::AddAuthority<ThemedSpecialOfferAuthority>(app, [](ThemedSpecialOfferAuthority& a) {
    a.controller = Shared<ThemedSpecialOfferController>();
    // The same popcorn controller that DovOzozOfferAuthority receives below, so both authorities
    // consult one state.
    a.dovozozController = Shared<DovozozOfferUSOAdapter>();
  });
  navigation::AddAuthority<DovOzozOfferAuthority>(
      app, [](DovOzozOfferAuthority& a) { a.controller = Shared<DovozozOfferUSOAdapter>(); });
  navigation::AddAuthority<OffersAuthority>(
      app, [](OffersAuthority& a) { a.usoAdapter = Shared<GenericSpecialOfferUSOAdapter>(); });
}

}  // namespace tresk::monetization
