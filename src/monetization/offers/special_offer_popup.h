#pragma once

#include "monetization/offers/offer_popup_context.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::store {
class GSStoreItem;
class ProductOrVirtualGoodPurchaser;
}  // namespace tresk::store

namespace tresk::monetization {

class OfferPopupItemFactory;

/// Sells the offers of a context from a popup, as many as it has room for. It keeps the entries
/// that still show the same offer.
class SpecialOfferPopupFiller : public Component {
 public:
  void Fill(Ref<IOfferPopupPanelContext> context);
  void Handle_ItemClicked(store::GSStoreItem& sender);

  Node parent;
  int displayMaxOffers = 2;
  Handle<store::ProductOrVirtualGoodPurchaser> purchaser;
  Handle<OfferPopupItemFactory> factory;

  List<store::GSStoreWrapper> offers;
  List<Handle<store::GSStoreItem>> offerInstances;

 private:
  Task<> Buy(Handle<store::GSStoreItem> entry);
};

/// Dresses the themed popup in the art of the bundle whose offers it shows.
class ThemedOfferLook : public Component {
 public:
  void Fill();

  Handle<Image> header;
  Handle<Image> backdrop;
  Handle<Text> title;

 private:
  Task<> Dress(std::string url);
};

}  // namespace tresk::monetization
