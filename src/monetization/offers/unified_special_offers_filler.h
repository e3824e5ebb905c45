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

/// The button that an offer's bundle builds, and the legacy home's own: it shows its offers,
/// counts down to the last one's end, and tells of a tap.
class UnifiedSpecialOfferButton : public Component, public IUnifiedSpecialOfferButton {
 public:
  /// Keeps the offers; its countdown shows only while the latest of them has not ended.
  void Fill(const List<store::GSStoreWrapper>& offers) override;
  void Click() { clicked.RaiseGuarded(); }

  List<store::GSStoreWrapper> specialOffers;
  Handle<ui::TimerController> timer;
  Event<> clicked;
};

/// The home's special-offer button: the current offer's button, counting down to its end, or the
/// built-in one for an offer whose kind brings none. A tap opens the themed popup, or the popcorn
/// one for a popcorn offer. Its own object stays active, so it hears of later offers while hidden.
class UnifiedSpecialOffersFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  /// Where the offer's button is made; hidden while there is none, and grown in when one comes.
  Node buttonContainer;
  /// The built-in button, for an offer without a template of its own and on the legacy home.
  Node localButton;
  /// The legacy home's button, filled with the offer's entries.
  Handle<UnifiedSpecialOfferButton> legacyButtonFiller;
  /// Counts down to the offer's end, which hides its button.
  Handle<ui::TimerController> expirationTimer;

  /// `offer` may be none: the current one has gone.
  void OfferButtonLoaded(const Optional<UnifiedSpecialOffer>& offer);
  /// Shows the built-in button for an offer.
  void OnOfferLoaded(const Optional<UnifiedSpecialOffer>& offer);
  /// Hides the button once its offer has ended.
  void OfferExpired();
  void OnClickOffer();

  /// The offer last reported, the button made for it, its template and that button's filler.
  Optional<UnifiedSpecialOffer> currentOffer;
  Node currentInstance;
  Template currentPrefab;
  Handle<IUnifiedSpecialOfferButton> buttonFiller;

 private:
  Task<> Load();
  void GrowIn();
  void OnInstanceClicked();

  Subscription loaded_;
};

}  // namespace tresk::monetization
