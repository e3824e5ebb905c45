#pragma once

#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "store/catalogue/store_item.h"

namespace tresk::store {

/// Where the features that change what the store shows tell it so:
/// `Shared<StoreControllerProxy>()`. The page listens while it is shown.
class StoreControllerProxy : public SharedAsset {
 public:
  void RefreshUI() { OnRefreshUI.RaiseGuarded(); }
  /// The offer popups call it after a purchase.
  void OfferPurchaseDone() { OnOfferPurchaseDone.RaiseGuarded(); }
  void OtherOfferClicked() { OnOtherOfferClicked.RaiseGuarded(); }
  /// Hides the season pass's area.
  void SeasonPassBoughtClick() { OnSeasonPassBought.RaiseGuarded(false); }
  void OnVideoWatchedSuccessfully() { OnVideoWatched.RaiseGuarded(); }
  void OnPiggyBrokeSuccessfully() { OnPiggyBroke.RaiseGuarded(); }
  /// Reloads the offers, which depend on the player's audiences; raises nothing.
  void OnAudienceChanged();

  Event<> OnRefreshUI;
  Event<> OnOfferPurchaseDone;
  Event<> OnOtherOfferClicked;
  Event<bool> OnSeasonPassBought;
  Event<> OnVideoWatched;
  Event<> OnPiggyBroke;
  Event<const List<GSStoreWrapper>&> OnDovOzozOfferReady;
};

/// Tells the proxy when the signed-in player's audiences have changed.
class StoreAudienceWatcher : public Component {
 public:
  void Start() override;

 private:
  void OnUserChanged();

  Optional<List<std::string>> audiences_;
};

}  // namespace tresk::store
