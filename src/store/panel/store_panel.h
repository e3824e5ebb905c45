#pragma once

#include "platform/engine/animation/animator.h"

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "store/catalogue/store_item.h"
#include "store/panel/store_panel_controller.h"

namespace tresk::chat {
class EmojiFromId;
}

namespace tresk::store {

class GSStoreItem;
class GSStoreConfirm;
class StoreItemFactory;
class StoreConfirmFactory;

inline constexpr char kStorePanel[] = "Store";

/// A view laid out with the page for a purchasable of that id: a pack of coins or tokens.
struct LocalGSStoreItem {
  std::string id;
  Handle<GSStoreItem> item;
  Template confirm;
};

/// A slot for an emoji pack that the emoji store lists.
struct EmojiGSStoreItem {
  Handle<GSStoreItem> item;
  Handle<chat::EmojiFromId> emojiFiller;
  Template confirm;
};

/// A slot for a division booster.
struct BoosterGSStoreItem {
  std::string id;
  Handle<GSStoreItem> item;
  Handle<Text> boosterFiller;
  /// Shows what the slot's booster gives, for its product id, in `boosterFiller`.
  Action<std::string> fillBooster;
  Node flag;
  Template confirm;
};

/// The store's page: the top offers, the offers, the packs of coins and tokens in their fixed
/// slots, the emoji packs and the sweep celebration on sale. A tap buys, after a confirmation
/// when the entry has one; opened for a currency that the player lacks, the page scrolls to that
/// currency's packs, and a new entry since the last visit wears a badge and is scrolled to.
class StorePanelFiller : public Component {
 public:
  static constexpr std::string_view STORE_NEW_ITEMS_KEY = "StoreNewItemsKey";

  void Fill(Ref<navigation::IPanelContext> context);
  void OnExit();
  void OnFocus(bool) {}
  void OnUnfocus(bool) {}

  void RestorePurchases();
  void OpenLootBoxesInfo();
  void OnClick_TreskAnimation_Preview();
  void RefreshItemsUIs();
  void FillSeasonPassArea(bool complete);
  void FillFreeChestArea();
  void FillPiggyArea();
  void OnUserDataChanged();
  void Store_ItemsLoaded(const GSStoreControllerItemsLoadedEventArgs& e);
  void OnItemClicked(GSStoreItem& sender);
  void OnConfirmClicked(GSStoreConfirm& sender);
  /// Buys an entry; a currency that the player lacks opens "NotEnoughPopup".
  Promise<> Purchase(std::string shortCode);
  /// The Buy of the page's card in sight that sells it, if any.
  Node BuyButtonOf(const std::string& id) const;

  void Inject(Container& container) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  OrderedMap<std::string, GSStoreWrapper> items;
  List<Handle<GSStoreItem>> itemInstances;
  bool filled = false;
  bool restoring = false;
  int currentTreskAnimationId = -1;
  bool treskAnimationReady = false;
  List<Node> newItemObjects;

  Handle<ScrollRect> scroll;
  Node scrollContent;
  Node boosters, emoticons, phrases, coins, tokens, offers, treskAnimations, giftShop;
  Node boostersSection, emoticonsSection, phrasesSection, offersSection;
  Node confirmParent;
  Template newItemBadge;
  Node restoreContainer;
  Handle<Text> adsDisabledText;
  Node treskAnimationBackGround;
  /// The downloaded sweep celebrations, which the preview plays.
  Handle<Animator> customTreskAnimator;
  List<LocalGSStoreItem> localItems;
  List<EmojiGSStoreItem> emojiItems;
  List<BoosterGSStoreItem> boosterItems;
  Handle<GSStoreItem> treskAnimationStoreItem;
  Template treskAnimationStoreConfirm;
  StorePanelController controller;
  Handle<StoreItemFactory> storeItemFactory;
  Handle<StoreConfirmFactory> storeConfirmFactory;
  /// Fill the free chest's and the piggy bank's areas; handed over by the features that hang them.
  Action<> freeChestFiller;
  Action<> piggyFiller;

 private:
  Promise<> RestoreAsync();
  Promise<> LoadTreskAnimations();
  Promise<> HidePreviewLater();
  Task<> LoadStore(List<GSStoreWrapper> entries, bool forceRefresh);
  void PostStoreLoad(const List<GSStoreWrapper>& entries, bool forceRefresh,
                     const List<std::string>& localObjectFilter);
  void Bind(GSStoreItem& view, GSStoreWrapper& entry);
  void BindLocalSlots(const List<GSStoreWrapper>& entries);
  void FillEmojiSlots();
  void FillTreskAnimationSlot();
  void FillBoosterSlots();
  void MarkNewItems();
  void OpenConfirmPopup(const GSStoreWrapper& entry);
  /// The store's entries and the offers that are not among them.
  List<GSStoreWrapper> LoadedEntries() const;
  void OnLoaded(const GSStoreControllerItemsLoadedEventArgs& e);
  Promise<> ScrollWhenUnlocked(Node target);
  /// Brings the target near the middle of the page, half the page a second.
  void SetScrollPosition(Node itemToCenter, float waitTime);
  bool TouchesNewItem(const Handle<GSStoreItem>& view) const;

  Subscription itemsLoaded_;
  Subscription offersLoaded_;
  Node scrollTarget_;
  float scrollWait_ = 0;
  float scrollPosition_ = 1;
  bool scrolling_ = false;
  bool buying_ = false;
  bool pendingLoad_ = false;
  bool pendingForce_ = false;
};

void BuildStorePanel(Node panel);

}  // namespace tresk::store
