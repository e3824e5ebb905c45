#include "monetization/offers/unified_special_offers_filler.h"

#include "foundation/services/service_locator.h"
#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/generic_special_offer_uso_adapter.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/themed_special_offer.h"
#include "navigation/navigator.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {

void UnifiedSpecialOffersFiller::OnEnable() {
  auto& service = Shared<TreskKorvexUnifiedSpecialOffersService>();
  loaded_ = service.onSpecialOfferButtonLoaded.Subscribe(
      this, &UnifiedSpecialOffersFiller::OfferButtonLoaded);
  Load().Forget();
}

void UnifiedSpecialOffersFiller::OnDisable() { loaded_.Cancel(); }

Task<> UnifiedSpecialOffersFiller::Load() {
  const auto offer = co_await Shared<TreskKorvexUnifiedSpecialOffersService>().LoadCurrentOffer();
  if (offer) OfferButtonLoaded(*offer);
}

void UnifiedSpecialOffersFiller::OfferButtonLoaded(const UnifiedSpecialOffer& offer) {
  if (currentInstance) currentInstance.Destroy();
  currentInstance = {};
  buttonFiller = {};
  currentOffer = offer;
  const auto offers = offer.SpecialOffers();
  if (!offer.buttonTemplate || offers.Count() == 0 || offer.expiration <= DateTime::UtcNow()) {
    OfferExpired();
    return;
  }
  currentInstance = Instantiate(offer.buttonTemplate, buttonContainer, "SpecialOfferButton");
  buttonContainer.SetActive(true);
  buttonFiller = currentInstance.Get<UnifiedSpecialOfferButton>();
  if (!buttonFiller) return;
  buttonFiller->Fill(offers);
  buttonFiller->clicked.Subscribe(this, &UnifiedSpecialOffersFiller::OnClickOffer);
  if (buttonFiller->timer) {
    buttonFiller->timer->Initialize(offer.expiration, {}, true);
    buttonFiller->timer->OnEndTimer.Subscribe(this, &UnifiedSpecialOffersFiller::OfferExpired);
    buttonFiller->timer->StartTimer();
  }
}

void UnifiedSpecialOffersFiller::OfferExpired() {
  if (currentInstance) currentInstance.SetActive(false);
  if (buttonContainer) buttonContainer.SetActive(false);
}

void UnifiedSpecialOffersFiller::OnClickOffer() {
  if (!currentOffer) return;
  const auto offers = currentOffer->SpecialOffers();
  if (offers.Count() == 0) {
    OfferExpired();
    return;
  }
  const auto navigator = ServiceLocator::Navigator();
  // A tap while another screen opens opens nothing: the navigator would refuse it.
  if (navigator->IsNavigating()) return;
  // A plain offer has no themed popup to show it: the offers popup, whose context it makes, does.
  if (currentOffer->controller.Get() == &Shared<GenericSpecialOfferUSOAdapter>()) {
    navigator->Open(kStoreOffersPopup).Forget();
    return;
  }
  const bool popcorn = offers[0].config && !offers[0].config->DovOzozPopUp().empty();
  navigator->Open(popcorn ? kDovOzozOfferProxy : kThemedOfferPopup).Forget();
}

}  // namespace tresk::monetization
