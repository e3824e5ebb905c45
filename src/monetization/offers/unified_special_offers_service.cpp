/*
 * Works out which special offer the home button advertises. Controllers are sorted once, at
 * construction; a load asks them in that order to filter the purchasing service's offers, and the
 * first non-empty result supplies the template, the expiry and the controller. Without a
 * purchasing service from Initialize, a load gives none. An offers-loaded event starts a new load,
 * whose offer goes out through onSpecialOfferButtonLoaded. The startup component waits for the
 * purchasing service before it connects all this.
 */
#include "monetization/offers/unified_special_offers_service.h"

#include <algorithm>

#include "foundation/services/service_locator.h"
#include "monetization/offers/dovozoz_offer.h"
#include "monetization/offers/generic_special_offer_uso_adapter.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/themed_special_offer.h"
#include "platform/engine/scene/frame_loop.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/panel/store_controller_proxy.h"

namespace tresk::monetization {
namespace {

List<Handle<IUnifiedSpecialOfferController>> ByPriority(
    List<Handle<IUnifiedSpecialOfferController>> controllers) {
  // Empty handles go first, because the comparison below dereferences both sides. The sort is
  // stable: priorities 1, 3, 3 become 3, 3, 1, with the two 3s in the order given.
  controllers = controllers.Where([](const auto& controller) { return bool(controller); });
  std::stable_sort(controllers.begin(), controllers.end(), [](const auto& a, const auto& b) {
    return a->OfferPriority() > b->OfferPriority();
  });
  return controllers;
}

}  // namespace

List<store::GSStoreWrapper> UnifiedSpecialOffer::SpecialOffers() const {
  if (!controller) return {};
  return controller->FilterHandledSpecialOffers(CurrentOffers());
}

TreskKorvexUnifiedSpecialOffersService::TreskKorvexUnifiedSpecialOffersService()
    : TreskKorvexUnifiedSpecialOffersService(
          {Handle<IUnifiedSpecialOfferController>(&Shared<ThemedSpecialOfferController>()),
           Handle<IUnifiedSpecialOfferController>(&Shared<DovozozOfferUSOAdapter>()),
           Handle<IUnifiedSpecialOfferController>(&Shared<GenericSpecialOfferUSOAdapter>())}) {}

TreskKorvexUnifiedSpecialOffersService::TreskKorvexUnifiedSpecialOffersService(
    List<Handle<IUnifiedSpecialOfferController>> controllers)
    : _controllers(ByPriority(std::move(controllers))) {}

void TreskKorvexUnifiedSpecialOffersService::Initialize(
    Ref<store::TreskKorvexPurchasingService> purchasing) {
  // Ends an earlier subscription, so initializing twice does not reload twice per event.
  TearDown();
  purchasingService = purchasing ? purchasing : store::Purchasing();
  if (!purchasingService) return;
  offersLoaded_ = purchasingService->SubscribeOffersLoaded(
      {this, &TreskKorvexUnifiedSpecialOffersService::OnOffersLoaded});
}

// Stops the reloads but keeps purchasingService, so LoadCurrentOffer can still answer.
void TreskKorvexUnifiedSpecialOffersService::TearDown() {
  if (purchasingService) offersLoaded_.Cancel();
}

void TreskKorvexUnifiedSpecialOffersService::OnOffersLoaded(
    const store::GSStoreControllerItemsLoadedEventArgs&) {
  ReloadOffer().Forget();
}

Task<> TreskKorvexUnifiedSpecialOffersService::ReloadOffer() {
  const auto offer = co_await LoadCurrentOffer();
  // No offer raises nothing, so listeners keep the one they had.
  if (offer) onSpecialOfferButtonLoaded.RaiseGuarded(*offer);
}

Optional<std::pair<Handle<IUnifiedSpecialOfferController>, List<store::GSStoreWrapper>>>
TreskKorvexUnifiedSpecialOffersService::GetSpecialOffers(
    const List<store::GSStoreWrapper>& offers) const {
  for (const auto& controller : _controllers) {
    if (!controller) continue;
    auto handled = controller->FilterHandledSpecialOffers(offers);
    // Later controllers are not asked, even if they would handle some of the other offers.
    if (handled.Count() > 0) return std::pair(controller, std::move(handled));
  }
  return {};
}

DateTime TreskKorvexUnifiedSpecialOffersService::GetOfferExpiration(
    const List<store::GSStoreWrapper>& offers) {
  DateTime latest = DateTime::MinValue();
  for (const auto& offer : offers) {
    const auto& purchasable = offer.purchasableInstance;
    DateTime end = purchasable.Expire();
    // An expiry at the maximum gives way to the window's end. With one offer expiring at 10:00 and
    // another at the maximum with a window to 15:00, the result is 15:00; without that window the
    // maximum itself would win.
    if (end >= DateTime::MaxValue() && purchasable.window) end = purchasable.window->End();
    end = end.ToUniversalTime();
    if (end > latest) latest = end;
  }
  return latest;
}

Promise<Optional<UnifiedSpecialOffer>> TreskKorvexUnifiedSpecialOffersService::LoadCurrentOffer() {
  if (!purchasingService || purchasingService->offerItems.Count() == 0) co_return {};
  const auto chosen = GetSpecialOffers(purchasingService->offerItems);
  if (!chosen) co_return {};
  const auto& [controller, handled] = *chosen;
  // A failed load becomes a value here, so it is logged and answered with none instead of being
  // thrown at the caller. An empty template is a success and still yields an offer.
  const auto button = co_await Settled(controller->LoadButtonTemplate(handled));
  if (!button) {
    ServiceLocator::Log()->LogException(button.Error());
    co_return {};
  }
  co_return UnifiedSpecialOffer{.buttonTemplate = button.Value(),
                                .expiration = GetOfferExpiration(handled),
                                .controller = controller};
}

Routine UnifiedSpecialOffersStartup::Initialize() {
  while (!store::Purchasing()) co_await NextFrame();
  const auto purchasing = store::Purchasing();
  // The service keeps its own subscription, so its TearDown does not end announce_ below.
  Shared<TreskKorvexUnifiedSpecialOffersService>().Initialize(purchasing);
  // The popups' contexts follow the offers, and the popcorn group is announced whenever the offers
  // are published with one.
  announce_ = purchasing->SubscribeOffersLoaded(
      {this, [](const store::GSStoreControllerItemsLoadedEventArgs& e) {
         Shared<GenericSpecialOfferUSOAdapter>().InvalidateCachedContext();
         Shared<ThemedSpecialOfferController>().InvalidateCachedContext();
         Shared<DovozozOfferUSOAdapter>().AnnounceGroup(e.items);
       }});
}

}  // namespace tresk::monetization
