#pragma once

#include <functional>
#include <string>

#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/component.h"

namespace tresk::store {

struct GSStoreControllerItemsLoadedEventArgs;

/// Something in the store that waits for the player, which a feature adds with `app.Add`: the
/// store's button glows while `waiting` says so, as it does while offers are on sale.
struct StoreButtonHighlight {
  std::function<bool()> waiting;
};

/// The home's way into the store. It glows while something there waits for the player, and
/// marks the offers that the older store controller lists.
class StoreButton : public Component {
 public:
  void Start() override;
  void OnEnable() override { SetHighlight(); }
  void OnDestroy() override { itemsLoaded_.Cancel(); }

  void SetHighlight();
  /// Opens the store at its gift shop.
  void NavigateToGiftShopSection();

  Node offerIndicator;
  std::string animationParameter;
  Handle<Animator> anim;
  bool hasOffers = false;

 private:
  void OnItemsLoaded(const GSStoreControllerItemsLoadedEventArgs& e);

  Subscription itemsLoaded_;
};

/// The button, at the given size, for the home to place.
Node BuildStoreButton(Node parent, float size);

}  // namespace tresk::store
