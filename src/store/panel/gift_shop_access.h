#pragma once

#include <functional>

#include "navigation/legacy/page.h"

// The store's gift shop section, which the monetization folder fills and which the friends' and
// the club's screens lead to.
namespace tresk::store {

/// Opens the store at its gift shop.
struct GiftShopNavParam : RefCounted, navigation::INavigationParameters {};

/// Whether the gift shop is open to the player; the gift shop adds it (`app.Add`). Without one,
/// the gift shop is shut.
struct GiftShopAccess {
  std::function<bool()> visibleForUser;
};

bool GiftShopVisible();
/// Opens the store at its gift shop, unless another navigation runs.
void OpenGiftShop();

}  // namespace tresk::store
