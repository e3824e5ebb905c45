#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"
#include "navigation/panels/panel_proxy.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/store_item.h"

namespace tresk::store {
class GSStoreItem;
class ProductOrVirtualGoodPurchaser;
class StoreItemFactory;
}  // namespace tresk::store

namespace tresk::ui {
class TimerController;
}

namespace tresk::monetization {

class DovozozOfferUSOAdapter;
class DovOzozOfferFiller;

/// Makes the popcorn popup behind "DovOzozOfferProxy" on its first entry, from the group's
/// bundle, and hands it the group.
class DovOzozOfferManager : public Component, public navigation::PanelProxy::IPanelCreator {
 public:
  Promise<Ref<navigation::IPanel>> CreatePanel(std::string proxyPanelID) override;
  void InvokeItemBought(store::GSStoreItem& item);
  const List<store::GSStoreWrapper>& DovOzozItems() const { return _dovozozItems; }
  bool DovOzozOfferReady() const { return _dovozoz_offer_ready; }

  Handle<store::StoreItemFactory> storeFactory;
  Handle<DovozozOfferUSOAdapter> controller;
  Node contentPlaceHolder;
  Event<store::GSStoreItem&> onItemBought;

 private:
  List<store::GSStoreWrapper> _dovozozItems;
  bool _dovozoz_offer_ready = false;
};

/// The popup's entries, each made once its bundle is in, with the group's validity and a discount
/// flag on the flagged offers that can still be bought.
class DovOzozOfferFiller : public Component {
 public:
  /// Settled once every entry is made, or at the first that could not be.
  Promise<> Init(Handle<DovOzozOfferManager> manager, List<store::GSStoreWrapper> items,
                 Handle<store::StoreItemFactory> storeFactory);
  void Fill();
  void OnItemClicked(store::GSStoreItem& sender);
  bool IsReady() const { return _popup_ready; }

  Node offerContainer;
  Handle<Text> timerText;

  List<Handle<store::GSStoreItem>> instances;

 private:
  Task<> AddEntry(store::GSStoreWrapper item);
  void ShowValidity(const store::GSStoreWrapper& first);
  /// `button` is the entry's Buy that was tapped, where the purchase shows its wait.
  Task<> Buy(store::GSStoreWrapper item, Node button);

  Handle<DovOzozOfferManager> _manager;
  Handle<store::StoreItemFactory> storeFactory_;
  List<store::GSStoreWrapper> items_;
  bool _popup_ready = false;
};

/// The older popcorn popup, an animated screen: its entries, a countdown to the group's end, and
/// purchases that reload the offers before the entry shows itself sold.
class DovOzozOfferPopup : public navigation::AnimatedNavPanel {
 public:
  Promise<> OnEnter() override;
  void Init(Handle<DovOzozOfferManager> manager);
  /// Rejected at the first entry that cannot be made, or for a group that has already ended.
  Promise<> Fill(List<store::GSStoreWrapper> items);
  void OnItemClicked(store::GSStoreItem& sender);
  bool IsReady() const { return _popup_ready; }
  bool Shown() const { return _shown; }

  Handle<store::StoreItemFactory> storeFactory;
  Node offerContainer;
  Handle<ui::TimerController> timer;
  Handle<store::ProductOrVirtualGoodPurchaser> purchaser;

  List<Handle<store::GSStoreItem>> instances;

 private:
  Task<> AddEntry(store::GSStoreWrapper item);
  Task<> Buy(Handle<store::GSStoreItem> entry, store::GSStoreWrapper item);

  Handle<DovOzozOfferManager> _manager;
  List<store::GSStoreWrapper> items_;
  bool _popup_ready = false;
  bool _shown = false;
};

}  // namespace tresk::monetization
