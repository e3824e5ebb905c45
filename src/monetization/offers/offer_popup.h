#pragma once

#include "monetization/offers/offer_popup_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::navigation {
class PanelProxy;
}

namespace tresk::store {
class GSStoreItem;
class ProductOrVirtualGoodPurchaser;
}  // namespace tresk::store

namespace tresk::monetization {

inline constexpr char kStoreOffersPopup[] = "Store Offers Popup";

/// Makes an offer's popup entry under a parent, bound to the offer and drawn; `ownBuy` false for
/// one that the popup's own Buy buys.
class OfferPopupItemFactory : public Component {
 public:
  Handle<store::GSStoreItem> Create(const store::GSStoreWrapper& item, Node parent,
                                    bool ownBuy = true);
};

/// The entry's binding again from the offer list, which a purchase has brought up to date.
void Rebind(store::GSStoreItem& view);
/// Buys the offer through the purchase entry, by its short code. The popup that asks holds a
/// `LoadingCover::On` the Buy that was tapped meanwhile, so that the wait shows there, clear of the
/// popup's pictures and words.
Promise<> BuyOffer(Handle<store::ProductOrVirtualGoodPurchaser> purchaser,
                   store::GSStoreWrapper offer);

/// The one or two offers of a popup, with a buy button that names the price of one, or as entries
/// that are bought by a tap beside a way to the other offers. The popups derive from it.
class OfferEntries {
 public:
  bool IsAnyOfferActive() const;

  Handle<OfferPopupItemFactory> itemFactory;
  Handle<store::ProductOrVirtualGoodPurchaser> purchaser;
  Node itemsContainer;
  /// The one child of the container that stays.
  Node alignObject;
  float itemPreferredWidth = 0;
  Node otherOffersButton;
  Node buyButton;
  Handle<Text> buyButtonCostLabel;
  Event<> onPurchaseDone;

  List<store::GSStoreWrapper> items;
  List<Handle<store::GSStoreItem>> instances;

 protected:
  ~OfferEntries() = default;

  void ClearEntries();
  /// An entry's tap calls `onClick` where the entries are bought by a tap.
  void CreateEntries(const Action<store::GSStoreItem&>& onClick);
  void SetButtons();
  /// The offer of `items` that a tapped entry shows.
  Optional<store::GSStoreWrapper> OfferOf(const store::GSStoreItem& entry) const;
  /// The entry that shows the offer.
  Handle<store::GSStoreItem> EntryOf(const store::GSStoreWrapper& offer) const;
  /// Draws the entry of an offer just bought as the offers now have it; a lone offer bought out by
  /// the popup's own Buy takes that Buy away, as it could only be refused now.
  void ShowBought(store::GSStoreItem& entry);
};

/// The popup of the offers that the context names.
class OfferPopupFiller : public Component, public OfferEntries {
 public:
  void Fill(Ref<IOfferPopupPanelContext> context);
  void OnItemClicked(store::GSStoreItem& sender);
  /// The buy button's action: the first offer.
  void OnPurchaseClick();
  void OtherOffersClick();

 private:
  /// `button` is the Buy that was tapped, where the purchase shows its wait.
  Task<> Buy(store::GSStoreWrapper offer, Node button);
};

/// Throws away a proxied offers panel when the player's audiences change, so that the next visit
/// makes it again.
class OffersPanelDestroyer : public Component {
 public:
  void Awake() override;

  Handle<navigation::PanelProxy> proxy;
  /// Told of the destruction, when there is one.
  std::function<void(const std::string&)> onPanelDestroyed;

 private:
  void OnAudienceChanged();
};

}  // namespace tresk::monetization
