#pragma once

#include <string>

#include "monetization/offers/offer_popup_context.h"
#include "monetization/offers/unified_special_offers_service.h"
#include "navigation/authorities/authority.h"
#include "navigation/contexts/caching_context_provider.h"

namespace tresk::monetization {

class DovozozOfferUSOAdapter;

inline constexpr char kThemedOfferPopup[] = "ThemedOfferPopup";

/// The themed offers: a popup dressed in the art of its own bundle. Once the home has taken its
/// button, `RequestURL` names that bundle, and the popup shows the offers that share it.
class ThemedSpecialOfferController
    : public navigation::CachingPanelContextProvider<OfferPopupPanelContext, navigation::NoArgs>,
      public IUnifiedSpecialOfferController {
 public:
  int OfferPriority() const override { return priority; }
  List<store::GSStoreWrapper> FilterHandledSpecialOffers(
      const List<store::GSStoreWrapper>& offers) override;
  /// The "homeButton" of the best-ranked offer's bundle, which becomes `RequestURL`.
  Promise<Template> LoadButtonTemplate(List<store::GSStoreWrapper> offers) override;
  bool HasSpecialOffers();
  std::string AssetBundleName() const;
  std::string ObjectName() const { return AssetBundleName(); }
  bool Handles(const store::GSStoreWrapper& entry) const;

  int priority = 30;
  std::string RequestURL;

 protected:
  Promise<Ref<OfferPopupPanelContext>> DoGetContext(Ref<navigation::NoArgs> args) override;
};

/// On entering home, opens the themed popup, or else the popcorn one, at most once an hour for
/// each offer.
class ThemedSpecialOfferAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  static constexpr std::string_view PREF_KEY = "ThemedSpecialOfferLastSeen_{0}_{1}";

  float Priority() const override { return 740; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  /// The minimum date when none is kept, or when what is kept cannot be read.
  DateTime GetLastSeen(const std::string& offerId) const;
  void SetLastSeen(const std::string& offerId, DateTime dateTime) const;
  /// Keyed by `customStringForKey`, or else by the offer's description.
  bool EnoughTimeHasPassed(const store::GSStoreWrapper& item,
                           const std::string& customStringForKey) const;
  /// "1h": a count and "m" or "h", hours without a unit; 0 for what cannot be read.
  static int CooldownMinutes(std::string_view text);

  Handle<ThemedSpecialOfferController> controller;
  Handle<DovozozOfferUSOAdapter> dovozozController;

 private:
  std::string KeyOf(const std::string& offerId) const;
};

}  // namespace tresk::monetization
