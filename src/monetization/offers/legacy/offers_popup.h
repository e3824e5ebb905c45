#pragma once

#include "monetization/offers/offer_popup.h"
#include "navigation/legacy/animated_nav_panel.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/store_item.h"

namespace tresk::monetization {

inline constexpr char kOffersPopup[] = "OffersPopup";

/// The older offers popup: it picks its two dearest offers itself, whenever the offers load.
class OffersPopup : public navigation::AnimatedNavPanel, public OfferEntries {
 public:
  void Start() override;
  void OnDestroy() override { loaded_.Cancel(); }

  void OnItemClicked(store::GSStoreItem& sender);
  void OnPurchaseClick();
  bool IsReady() const { return isReady_; }

 private:
  void OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e);
  void Rebuild(const List<store::GSStoreWrapper>& offers);
  Task<> Buy(store::GSStoreWrapper offer, Node button);

  bool isReady_ = false;
  /// A purchase is on its way, its wait on one of the entries: a load then waits for its end.
  bool buying_ = false;
  bool loadedWhileBuying_ = false;
  Subscription loaded_;
};

inline constexpr char kSpecialOfferPopup[] = "SpecialOfferPopup";

/// The older popup of the first purchase: the one pack that the local configuration names, with
/// its coins, its tokens and its price.
class SpecialOfferPopup : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  Promise<> OnExit() override;
  void OnDestroy() override { loaded_.Cancel(); }
  void StartPurchase();

  Handle<store::ProductOrVirtualGoodPurchaser> purchaser;
  Handle<Text> coins;
  Handle<Text> tokens;
  Handle<Text> priceText;
  Node buttonSpinner;
  Handle<tresk::Button> button;

  Optional<store::GSStoreWrapper> pack;
  bool initialized = false;

 private:
  void OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e);
  Task<> Buy();
  Task<> Leave();

  bool entered_ = false;
  bool leave_ = false;
  Subscription loaded_;
};

void BuildOffersPopup(Node popup);
void BuildSpecialOfferPopup(Node popup);

}  // namespace tresk::monetization
