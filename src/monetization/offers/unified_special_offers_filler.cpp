/*
 * Puts the current special offer's button on the home screen and opens the matching popup on a
 * tap. Enabling subscribes to the shared service's reload event and also asks it for the offer at
 * once; both answers go through OfferButtonLoaded, which keeps the offer, swaps the button if the
 * template differs, fills it and starts the countdown. Expiry just hides the nodes, so the
 * instance stays and a later offer with the same template shows it again.
 */
#include "monetization/offers/unified_special_offers_filler.h"

#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/generic_special_offer_uso_adapter.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/themed_special_offer.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/controls/selectable.h"
#include "platform/engine/tween/tweens.h"
#include "ui/time/timer_controller.h"

namespace tresk::monetization {
namespace {

constexpr float kGrowSeconds = 0.5f;

bool IsHomeLegacy() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  return layout && layout->IsHomeModeLegacy();
}

/// Templates are functions: two are one when both are empty or both the same plain function.
bool SameTemplate(const Template& a, const Template& b) {
  if (!a || !b) return !a && !b;
  using Plain = void (*)(Node);
  // A lambda or other functor gives null here, so it counts as different even from its own copy,
  // and its button is rebuilt at each load.
  const auto* left = a.target<Plain>();
  const auto* right = b.target<Plain>();
  return left && right && *left == *right;
}

}  // namespace

void UnifiedSpecialOfferButton::Fill(const List<store::GSStoreWrapper>& offers) {
  specialOffers = offers;
  if (!timer) return;
  const DateTime end = TreskKorvexUnifiedSpecialOffersService::GetOfferExpiration(offers);
  // An end equal to now still counts as running.
  const bool running = offers.Count() > 0 && end >= DateTime::UtcNow();
  timer->GetNode().SetActive(running);
  if (!running) return;
  timer->Initialize(end, {}, true);
  timer->StartTimer();
}

void UnifiedSpecialOffersFiller::OnEnable() {
  auto& service = Shared<TreskKorvexUnifiedSpecialOffersService>();
  // Subscribed before the load starts, so a reload that finishes meanwhile is not missed.
  loaded_ = service.onSpecialOfferButtonLoaded.Subscribe(
      this, [this](const UnifiedSpecialOffer& offer) { OfferButtonLoaded(offer); });
  Load().Forget();
}

void UnifiedSpecialOffersFiller::OnDisable() {
  // A running timer tells of its end as it stops, which hides the button.
  if (expirationTimer && expirationTimer->IsExecuting) expirationTimer->StopTimer();
  loaded_.Cancel();
}

Task<> UnifiedSpecialOffersFiller::Load() {
  OfferButtonLoaded(co_await Shared<TreskKorvexUnifiedSpecialOffersService>().LoadCurrentOffer());
}

void UnifiedSpecialOffersFiller::OfferButtonLoaded(const Optional<UnifiedSpecialOffer>& offer) {
  currentOffer = offer;
  const auto offers = offer ? offer->SpecialOffers() : List<store::GSStoreWrapper>{};
  if (IsHomeLegacy() && localButton && legacyButtonFiller) {
    // The nodes stay as they are, but currentOffer is already empty, so a tap does nothing.
    if (!offer) return;
    OnOfferLoaded(offer);
    legacyButtonFiller->Fill(offers);
    return;
  }
  const Template prefab = offer ? offer->buttonTemplate : Template{};
  // An unchanged template keeps its instance, so its tap is not subscribed twice.
  if (!SameTemplate(prefab, currentPrefab)) {
    currentPrefab = prefab;
    // Dropped first, as it points into the instance about to be destroyed.
    buttonFiller = {};
    if (currentInstance) currentInstance.Destroy();
    currentInstance = {};
    if (prefab) {
      currentInstance = Instantiate(prefab, buttonContainer, "SpecialOfferButton");
      buttonFiller = currentInstance.Get<IUnifiedSpecialOfferButton>();
      if (const auto button = currentInstance.Get<UnifiedSpecialOfferButton>()) {
        button->clicked.Subscribe(this, &UnifiedSpecialOffersFiller::OnInstanceClicked);
      }
    }
  }
  // A kept instance is filled again too, since the same template may come with other offers.
  if (buttonFiller && offer) buttonFiller->Fill(offers);
  if (currentInstance) currentInstance.SetActive(true);
  if (offer && expirationTimer) {
    expirationTimer->Initialize(offer->expiration, {}, true);
    expirationTimer->StartTimer();
  }
  // Two cases end here: an offer without a template gets the built-in button, and no offer at all
  // makes OnOfferLoaded return at once.
  if (!prefab) {
    OnOfferLoaded(offer);
    return;
  }
  if (localButton) localButton.SetActive(false);
  GrowIn();
}

void UnifiedSpecialOffersFiller::OnOfferLoaded(const Optional<UnifiedSpecialOffer>& offer) {
  if (!offer || !localButton) return;
  if (const auto control = localButton.Get<Selectable>()) control->SetInteractable(true);
  localButton.SetActive(true);
  GrowIn();
}

void UnifiedSpecialOffersFiller::GrowIn() {
  if (!buttonContainer) return;
  buttonContainer.SetActive(true);
  tween::Scale(buttonContainer, 1, kGrowSeconds).SetEase(Ease::OutBack);
}

void UnifiedSpecialOffersFiller::OfferExpired() {
  if (currentInstance) currentInstance.SetActive(false);
  // An ended offer is not advertised by the built-in button either.
  if (localButton) localButton.SetActive(false);
  if (buttonContainer) buttonContainer.SetActive(false);
}

void UnifiedSpecialOffersFiller::OnInstanceClicked() { OnClickOffer(); }

void UnifiedSpecialOffersFiller::OnClickOffer() {
  if (!currentOffer) return;
  // Filtered anew from the present list: if the offer was sold since it loaded, this is empty and
  // the tap hides the button instead of opening a popup.
  const auto offers = currentOffer->SpecialOffers();
  if (offers.Count() == 0) {
    OfferExpired();
    return;
  }
  // A plain offer has no themed popup to show it: the offers popup, whose context it makes, does.
  const bool popcorn = offers[0].config && !offers[0].config->DovOzozPopUp().empty();
  navigation::OpenOnceIn(currentOffer->controller.Get() == &Shared<GenericSpecialOfferUSOAdapter>()
                             ? kStoreOffersPopup
                         : popcorn ? kDovOzozOfferProxy
                                   : kThemedOfferPopup)
      .Forget();
}

}  // namespace tresk::monetization
