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
  loaded_ = service.onSpecialOfferButtonLoaded.Subscribe(this, &UnifiedSpecialOffersFiller::Show);
  Load().Forget();
}

void UnifiedSpecialOffersFiller::OnDisable() { loaded_.Cancel(); }

Task<> UnifiedSpecialOffersFiller::Load() {
  const auto offer = co_await Shared<TreskKorvexUnifiedSpecialOffersService>().LoadCurrentOffer();
  if (offer) Show(*offer);
}

void UnifiedSpecialOffersFiller::Show(const UnifiedSpecialOffer& offer) {
  if (button_) button_.Destroy();
  button_ = {};
  current_ = offer;
  const auto offers = offer.SpecialOffers();
  if (!offer.buttonTemplate || offers.Count() == 0 || offer.expiration <= DateTime::UtcNow()) {
    Hide();
    return;
  }
  button_ = Instantiate(offer.buttonTemplate, placeHolder, "SpecialOfferButton");
  placeHolder.SetActive(true);
  const auto view = button_.Get<UnifiedSpecialOfferButton>();
  if (!view) return;
  view->Fill(offers);
  view->clicked.Subscribe(this, &UnifiedSpecialOffersFiller::OnClick);
  if (view->timer) {
    view->timer->Initialize(offer.expiration, {}, true);
    view->timer->OnEndTimer.Subscribe(this, &UnifiedSpecialOffersFiller::Hide);
    view->timer->StartTimer();
  }
}

void UnifiedSpecialOffersFiller::Hide() {
  if (button_) button_.SetActive(false);
  if (placeHolder) placeHolder.SetActive(false);
}

void UnifiedSpecialOffersFiller::OnClick() {
  if (!current_) return;
  const auto offers = current_->SpecialOffers();
  if (offers.Count() == 0) {
    Hide();
    return;
  }
  const auto navigator = ServiceLocator::Navigator();
  // A tap while another screen opens opens nothing: the navigator would refuse it.
  if (navigator->IsNavigating()) return;
  // A plain offer has no themed popup to show it: the offers popup, whose context it makes, does.
  if (current_->controller.Get() == &Shared<GenericSpecialOfferUSOAdapter>()) {
    navigator->Open(kStoreOffersPopup).Forget();
    return;
  }
  const bool popcorn = offers[0].config && !offers[0].config->DovOzozPopUp().empty();
  navigator->Open(popcorn ? kDovOzozOfferProxy : kThemedOfferPopup).Forget();
}

}  // namespace tresk::monetization
