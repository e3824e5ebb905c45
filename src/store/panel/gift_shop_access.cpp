/*
 * Answers whether any registered access shows the gift shop, and opens the store with the gift
 * shop's parameter, which the store page reads to scroll there.
 */
#include "store/panel/gift_shop_access.h"

#include <algorithm>

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/scene/registry.h"

namespace tresk::store {

bool GiftShopVisible() {
  const auto accesses = Registry<GiftShopAccess>::All();
  // False for an empty registry; one access that agrees is enough.
  return std::ranges::any_of(accesses,
                             [](const GiftShopAccess& access) { return access.visibleForUser(); });
}

void OpenGiftShop() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->IsNavigating()) return;
  navigator
      ->Open("Store", MakeRef<navigation::NavigationParametersWrapper>(MakeRef<GiftShopNavParam>()))
      .Forget();
}

}  // namespace tresk::store
