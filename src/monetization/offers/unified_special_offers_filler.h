#pragma once

#include "monetization/offers/unified_special_offers_service.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class TimerController;
}

namespace tresk::monetization {

/// What a special offer's home button is given: the offers that it advertises.
class IUnifiedSpecialOfferButton {
 public:
  virtual ~IUnifiedSpecialOfferButton() = default;
  virtual void Fill(const List<store::GSStoreWrapper>& offers) = 0;
};

/// The button that an offer's bundle builds: it shows its offers, and tells of a tap.
class UnifiedSpecialOfferButton : public Component, public IUnifiedSpecialOfferButton {
 public:
  /// Keeps the offers that it advertises, for a look that shows them.
  void Fill(const List<store::GSStoreWrapper>& offers) override { specialOffers = offers; }
  void Click() { clicked.RaiseGuarded(); }

  List<store::GSStoreWrapper> specialOffers;
  Handle<ui::TimerController> timer;
  Event<> clicked;
};

/// The home's special-offer button: the current offer's button, counting down to its end. A tap
/// opens the themed popup, or the popcorn one for a popcorn offer.
class UnifiedSpecialOffersFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Where the offer's button is made; hidden while there is none.
  Node buttonContainer;

  void OfferButtonLoaded(const UnifiedSpecialOffer& offer);
  /// Hides the button once its offer has ended.
  void OfferExpired();
  void OnClickOffer();

  /// The offer last reported, the button made for it and that button's filler.
  Optional<UnifiedSpecialOffer> currentOffer;
  Node currentInstance;
  Handle<UnifiedSpecialOfferButton> buttonFiller;

 private:
  Task<> Load();

  Subscription loaded_;
};

}  // namespace tresk::monetization
