#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "store/catalogue/store_item.h"

namespace tresk::store {

inline constexpr char kStorePanel[] = "Store";

/// The store's page: the offers, the top offer and the packs of coins and tokens, each bought with
/// one tap. Opened for a currency that the player lacks, it scrolls to that currency's packs.
class StorePanelFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnExit();
  /// Buys the entry of that purchasable; a currency that the player lacks opens "NotEnoughPopup".
  Promise<> Buy(std::string purchasableId);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  Handle<ScrollRect> scroll;
  Node offers;
  Node top;
  Node coins;
  Node tokens;

 private:
  void OnItems(const GSStoreControllerItemsLoadedEventArgs& args);
  void OnOffers(const GSStoreControllerItemsLoadedEventArgs& args);
  void Rebuild();
  Optional<GSStoreWrapper> Find(const std::string& purchasableId) const;
  void ScrollTo(Node section);

  List<GSStoreWrapper> items_;
  List<GSStoreWrapper> offerItems_;
  Node scrollTarget_;
  bool buying_ = false;
  bool dirty_ = false;
  int scrollIn_ = 0;
  Subscription itemsLoaded_;
  Subscription offersLoaded_;
};

/// One entry of the page, with its price and a button that buys it.
void BuildStoreEntry(Node parent, const GSStoreWrapper& entry, StorePanelFiller& filler);
void BuildStorePanel(Node panel);

}  // namespace tresk::store
