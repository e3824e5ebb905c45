#pragma once

#include <string>

#include "navigation/authorities/authority.h"
#include "store/catalogue/store_item.h"

namespace tresk::monetization {

class GenericSpecialOfferUSOAdapter;

/// Opens "Store Offers Popup" on entering home, paced for each offer across runs: in the first run
/// in which it is ready, and in its third and sixth after a lost or unfinished match at the table;
/// stopped for good after that, once bought, or once the player asked for the other offers.
class OffersAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  void Awake() override;
  void Start() override { StartRoutine(CountSession()); }
  void OnDestroy() override;

  float Priority() const override { return 740; }
  navigation::AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                                         navigation::AuthorityRunner& runner) override;
  void OfferPurchaseDone() { StopOffer(); }
  void OtherOffersClicked() { StopOffer(); }
  bool PopUpReady() const { return popUpReady_; }
  /// Selects the popup's offers from those that loaded.
  void OnOffersLoaded(const store::GSStoreControllerItemsLoadedEventArgs& e);

  /// For the whole run.
  static bool& Shown();
  static bool& CountedSession();

  /// Opens the popup at every home entry once it is ready, without the pacing.
  bool debugOfferPopup = false;
  Handle<GenericSpecialOfferUSOAdapter> usoAdapter;
  List<store::GSStoreWrapper> offers;

 private:
  Routine CountSession();
  std::string CurrentOffer() const;
  int Count() const;
  void SetCount(int count) const;
  void StopOffer();
  void Open();

  bool popUpReady_ = false;
  List<Subscription> subscriptions_;
};

}  // namespace tresk::monetization
