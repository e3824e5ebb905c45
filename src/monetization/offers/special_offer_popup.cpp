/*
 * Shows a context's offers as clickable entries, sells them, and dresses the themed popup. Fill
 * matches entries to offers by position and subscribes each new one to Handle_ItemClicked, which
 * starts Buy for the entry that was clicked. Buy waits on the store, so it tests its entry handle
 * again after waiting. ThemedOfferLook takes its bundle from the shared
 * ThemedSpecialOfferController and changes just the parts that the bundle supplies.
 */
#include "monetization/offers/special_offer_popup.h"

#include "analytics/analytics_manager.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "monetization/offers/offer_lists.h"
#include "monetization/offers/offer_popup.h"
#include "monetization/offers/themed_special_offer.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/tresk_korvex_purchasing_service.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/views/gs_store_item.h"
#include "ui/kit/labels.h"

namespace tresk::monetization {

void SpecialOfferPopupFiller::Fill(Ref<IOfferPopupPanelContext> context) {
  if (!context) return;
  offers = context->Offers();
  const int n = std::min(offers.Count(), displayMaxOffers);
  for (int i = 0; i < n; ++i) {
    const auto& offer = offers[i];
    // An entry is reused only at its own position. With A, B shown and B, C coming, A is destroyed
    // and a new B made, then the old B gives way to C. Reuse skips the subscription below, so a
    // click is not handled twice.
    if (i < offerInstances.Count() && offerInstances[i] && offerInstances[i]->config &&
        offer.config && offerInstances[i]->config->_id == offer.config->_id) {
      offerInstances[i]->GetNode().SetActive(true);
      offerInstances[i]->Bind(offer);
      offerInstances[i]->FillUI();
      continue;
    }
    if (i < offerInstances.Count()) {
      if (offerInstances[i]) offerInstances[i]->GetNode().Destroy();
      offerInstances.RemoveAt(i);
    }
    const auto view = factory->Create(offer, parent);
    // Stored even when null, so that the index of an entry stays that of its offer.
    offerInstances.Insert(i, view);
    if (view) view->ItemClicked.Subscribe(this, &SpecialOfferPopupFiller::Handle_ItemClicked);
  }
  // Surplus entries are hidden, not destroyed; a later Fill can show them again if the same offer
  // returns to that position.
  for (int i = n; i < offerInstances.Count(); ++i) {
    if (offerInstances[i]) offerInstances[i]->GetNode().SetActive(false);
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_OfferOpenpopup(offers.Select([](const store::GSStoreWrapper& offer) {
      return offer.config ? offer.config->description : std::string();
    }));
  }
}

void SpecialOfferPopupFiller::Handle_ItemClicked(store::GSStoreItem& sender) {
  for (const auto& view : offerInstances) {
    if (view.Get() == &sender) Buy(view).Forget();
  }
}

Task<> SpecialOfferPopupFiller::Buy(Handle<store::GSStoreItem> entry) {
  const store::GSStoreWrapper offer = entry->Entry();
  const auto cover = LoadingCover::On(entry->buyPrice);
  // Settled hands a failure back as a value, so the entry can be told of it and the failure logged
  // here.
  const auto outcome = co_await Settled(BuyOffer(purchaser, offer));
  if (!outcome) {
    if (entry) entry->OnPurchaseFailure(outcome.Error());
    // A declined payment has been told by the store: a warning.
    store::LogPurchaseFailure(outcome.Error());
    co_return;
  }
  if (const auto purchasing = store::Purchasing()) co_await purchasing->UpdateOfferContainers();
  // The entry may have been destroyed during either wait, for instance by a Fill with other
  // offers; the purchase itself stands.
  if (!entry) co_return;
  Rebind(*entry);
  entry->FillUI();
  entry->OnPurchaseSuccess();
}

void ThemedOfferLook::Fill() {
  // Empty until the controller has loaded a home button; the popup then keeps the look it was
  // built with.
  const std::string url = Shared<ThemedSpecialOfferController>().RequestURL;
  if (!url.empty()) Dress(url).Forget();
}

// The address is taken by value because the routine outlives the string in Fill.
Task<> ThemedOfferLook::Dress(std::string url) {
  const OfferLook look = co_await LoadOfferLook(url, "popup");
  if (header && !look.Art("header").empty()) header->SetSprite(Sprite::Load(look.Art("header")));
  if (backdrop && !look.Art("backdrop").empty()) {
    backdrop->SetSprite(Sprite::Load(look.Art("backdrop")));
  }
  if (title && !look.Text("title").empty()) kit::SetWords(*title, look.Text("title"));
}

}  // namespace tresk::monetization
