#pragma once

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "navigation/back_button/back_button_manager.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "store/views/gs_store_item.h"

namespace tresk::cloud {
class IUserManager;
}

namespace tresk::store {

/// Asks once more before an entry is bought: its price and a buy button, which tells the page and
/// closes the view; the back key closes it too.
class GSStoreConfirm : public navigation::BaseBackButtonListener, public StoreEntryBinding {
 public:
  void OnBackAction() override { Close(); }
  virtual void OnItemClicked();
  virtual void FillUI();
  /// The buy button.
  void OnClick();
  void Close();

  void OnEnable() override;
  void Update() override;

  Handle<Text> price;
  Node buyButton;
  Node boughtButton;
  Event<GSStoreConfirm&> ItemClicked;
  Template item;

 private:
  bool told_ = false;
};

/// The older store controller. It never lists entries of its own; the offers buy through it, and
/// it buys through the purchasing service. `ServiceLocator::GSStoreController()`.
class GSStoreController : public SharedAsset {
 public:
  Subscription SubscribeItemsLoaded(Action<const GSStoreControllerItemsLoadedEventArgs&> handler);
  /// Fails with "PurchaseFailed" without an entry, or for a "Dynamic" one past its cap.
  Promise<> Purchase(Optional<GSStoreWrapper> item);
  Promise<bool> Restore();

  bool gotItems = false;
  List<GSStoreWrapper> items;

 private:
  Event<const GSStoreControllerItemsLoadedEventArgs&> itemsLoaded_;
};

}  // namespace tresk::store

TRESK_LOCATED(GSStoreController, store::GSStoreController)
