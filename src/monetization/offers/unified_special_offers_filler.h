#pragma once

#include "monetization/offers/unified_special_offers_service.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class TimerController;
}

namespace tresk::monetization {

/// The button that an offer's bundle builds: it shows its offers, and tells of a tap.
class UnifiedSpecialOfferButton : public Component {
 public:
  /// Keeps the offers that it advertises, for a look that shows them.
  virtual void Fill(const List<store::GSStoreWrapper>& offers) { specialOffers = offers; }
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

  Node placeHolder;

 private:
  Task<> Load();
  void Show(const UnifiedSpecialOffer& offer);
  void Hide();
  void OnClick();

  Optional<UnifiedSpecialOffer> current_;
  Node button_;
  Subscription loaded_;
};

}  // namespace tresk::monetization
