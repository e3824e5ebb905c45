#pragma once

#include <string>

#include "monetization/offers/unified_special_offers_service.h"
#include "navigation/authorities/authority.h"
#include "platform/base/date_time.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"

namespace tresk::monetization {

inline constexpr char kDovOzozOfferProxy[] = "DovOzozOfferProxy";

/// The two looks of a popcorn bundle: the group's home button and its popup.
struct DovOzozBundle {
  Template button;
  Template popup;
};

/// Loads the popcorn bundle at that address.
Promise<DovOzozBundle> LoadDovOzozBundle(std::string url);

/// The popcorn offers: every available offer whose bundle entry names one popcorn bundle, shown
/// together. The group accepted last is kept for the popup and the authority.
class DovozozOfferUSOAdapter : public SharedAsset, public IUnifiedSpecialOfferController {
 public:
  int OfferPriority() const override { return priority; }
  /// The group, or nothing when the offers name two popcorn bundles.
  List<store::GSStoreWrapper> FilterHandledSpecialOffers(
      const List<store::GSStoreWrapper>& specialOffers) override;
  Promise<Template> LoadButtonTemplate(List<store::GSStoreWrapper> specialOffers) override;
  const List<store::GSStoreWrapper>& DovOzozOffers() const { return _dovozozOffers; }
  /// Tells the store's relay of a group among the published offers.
  void AnnounceGroup(const List<store::GSStoreWrapper>& offers);

  int priority = 20;
  /// The popcorn popup sold one of the group.
  Event<> OnItemBought;
  /// The offers have been filtered into a group of one or more.
  Event<> OnGroupFound;

 private:
  List<store::GSStoreWrapper> _dovozozOffers;
};

/// Paces the popcorn popup across runs: shown in the first run in which its offer is ready, and in
/// the third and sixth after a lost or unfinished match; stopped after that, or once bought.
class DovOzozOfferAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  void Awake() override;

  float Priority() const override { return 740; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  void OnDovOzozOfferReady(const List<store::GSStoreWrapper>& items);
  void OfferPurchaseDone();
  /// Once a run.
  static bool& SessionCounted();
  /// When the popup last opened by itself in this run, from here or from the themed offers'
  /// authority: each holds back the other, so that it does not open at two returns home in a row.
  static Optional<DateTime>& PopupShown();

  Handle<DovozozOfferUSOAdapter> controller;

 private:
  /// Once the group exists, which may be before this authority was made.
  void OnGroupFound();
  std::string CurrentOffer() const;
  int Count() const;
  void SetCount(int count) const;

  bool _popup_offer_ready = false;
};

/// Puts the group's button into its place holder, once.
class DovOzozOfferButton : public Component {
 public:
  void Awake() override;
  void OnDovOzozOfferReady(const List<store::GSStoreWrapper>& items);

  Node placeHolder;
  Node dovOzozButtonObject;

 private:
  /// Shows the group announced, whatever the adapter has filtered since.
  Task<> Place(List<store::GSStoreWrapper> group);

  bool placing_ = false;
};

}  // namespace tresk::monetization
