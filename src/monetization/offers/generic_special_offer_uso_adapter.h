#pragma once

#include "monetization/offers/offer_popup_context.h"
#include "monetization/offers/unified_special_offers_service.h"
#include "navigation/contexts/caching_context_provider.h"

namespace tresk::monetization {

/// The plain offers: those with a popup view and no themed bundle. It gives the home their button,
/// the offers popup its context, and the offers authority its filter.
class GenericSpecialOfferUSOAdapter
    : public navigation::CachingPanelContextProvider<OfferPopupPanelContext, navigation::NoArgs>,
      public IUnifiedSpecialOfferController {
 public:
  int OfferPriority() const override { return priority; }
  List<store::GSStoreWrapper> FilterHandledSpecialOffers(
      const List<store::GSStoreWrapper>& storeItems) override;
  /// Never rejected: without a "HomeButton" in the first offer's bundle, `buttonTemplate`.
  Promise<Template> LoadButtonTemplate(List<store::GSStoreWrapper> specialOffers) override;
  bool Handles(const store::GSStoreWrapper& entry) const;

  int priority = 10;
  Template buttonTemplate;

 protected:
  Promise<Ref<OfferPopupPanelContext>> DoGetContext(Ref<navigation::NoArgs> args) override;
};

}  // namespace tresk::monetization
