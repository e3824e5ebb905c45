/*
 * Builds the home's store button and decides when it glows and when it carries its offer mark.
 * Each load of the older store controller is searched for an offer, and the result is kept in
 * hasOffers. SetHighlight joins that with what the registered features answer and hands the sum to
 * the animator.
 */
#include "store/panel/store_button.h"

#include "store/catalogue/store_item.h"

#include "data/config/config_service.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "navigation/legacy/page.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/engine/scene/registry.h"
#include "store/panel/gift_shop_access.h"
#include "store/panel/store_panel.h"
#include "store/panel/store_panel_controller.h"
#include "store/views/gs_store_confirm.h"
#include "ui/kit/kit.h"

namespace tresk::store {

void StoreButton::Start() {
  if (const auto older = ServiceLocator::GSStoreController()) {
    itemsLoaded_ = older->SubscribeItemsLoaded({this, &StoreButton::OnItemsLoaded});
  }
}

void StoreButton::OnItemsLoaded(const GSStoreControllerItemsLoadedEventArgs& e) {
  // Worked out anew at each load, so the mark goes out when the last offer does.
  hasOffers = false;
  const DateTime now = DateTime::UtcNow();
  for (const auto& entry : e.items) {
    if (!entry.config) continue;
    const StoreItem& config = *entry.config;
    if (!config.DovOzozPopUp().empty() || !config.ThemedPopupBundle().empty()) continue;
    // An empty expiration never runs out; any other is compared in UTC.
    if (!config.expiration.empty() && config.Expiration().ToUniversalTime() < now) continue;
    if (HasReachedMaxPurchase(entry, now)) continue;
    // An untagged entry counts too if its offer_on names a listed entry: "b" counts when some
    // config's _id is "b".
    const bool replaces = !config.offer_on.empty() && e.items.Any([&](const GSStoreWrapper& other) {
      return other.config && other.config->_id == config.offer_on;
    });
    if (entry.HasTag("Top") || entry.HasTag("Offers") || replaces) {
      hasOffers = true;
      break;
    }
  }
  // Set before SetHighlight, whose early returns would otherwise leave the mark stale.
  if (offerIndicator) offerIndicator.SetActive(hasOffers);
  SetHighlight();
}

void StoreButton::SetHighlight() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  if (layout && layout->HomeModeProperty() == data::TreskLayoutHomeMode::home_legacy) return;
  if (!navigation::FirstTimeFlowCompleted()) return;
  // Both are empty until BuildStoreButton sets them after adding the component; an earlier call
  // changes nothing.
  if (!anim || animationParameter.empty()) return;
  bool waiting = hasOffers;
  for (const StoreButtonHighlight& feature : Registry<StoreButtonHighlight>::All()) {
    // Once something waits, the remaining features are not asked.
    waiting = waiting || feature.waiting();
  }
  anim->SetBool(animationParameter, waiting);
}

void StoreButton::NavigateToGiftShopSection() {
  navigation::OpenOnceIn(
      kStorePanel, MakeRef<navigation::NavigationParametersWrapper>(MakeRef<GiftShopNavParam>()))
      .Forget();
}

Node BuildStoreButton(Node parent, float size) {
  auto button = kit::IconButton(parent, "StoreButton", {.icon = "cart", .size = size});
  auto& store = button.node.Add<StoreButton>();
  button->onClick.Subscribe(store, &StoreButton::NavigateToGiftShopSection);
  // Three breaths whenever it lights up or home shows again, so that a home left alone is still;
  // and dark until `SetHighlight` says otherwise.
  store.anim = kit::Pulse(button.node, "Highlight", 3);
  store.anim->SetBool("Highlight", false);
  // Must be the name given to the pulse above, as SetHighlight sets the flag by it.
  store.animationParameter = "Highlight";
  store.offerIndicator = kit::Badge(button, "Offers", kit::Literal("!")).node;
  store.offerIndicator.SetActive(false);
  return button.node;
}

}  // namespace tresk::store
