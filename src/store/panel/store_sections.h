#pragma once

#include "navigation/legacy/page.h"
#include "navigation/slots.h"

// The named places of the "Store" page, which the features fill from their own `Install`:
//
//     app.Add(store::StoreSection{.slot = store::StoreSlot::AfterOffers, .order = 10,
//                                 .build = [](Node list, store::StorePanelFiller&) {...}});
namespace tresk::store {

class StorePanelFiller;

enum class StoreSlot {
  /// In the page's bar, before the balances, left to right: the table tickets, as their ticket and
  /// number, which leave the title room on a narrow screen.
  Bar,
  /// Under the offers, top to bottom: the season pass's area (before 10), the free chest (10),
  /// the piggy (20).
  AfterOffers,
  /// Under the packs of tokens, top to bottom: the gift shop, which the store scrolls to when it is
  /// opened for it (`StorePanelFiller::giftShop`).
  AfterPacks,
  /// In the boosters' section, its fixed slots (`StorePanelFiller::boosterItems`): the club
  /// divisions' boosters.
  Boosters,
};

/// Opens the store at its boosters' section.
struct BoosterNavParam : RefCounted, navigation::INavigationParameters {};
/// `build` furnishes the page's list (or bar), and may hand the page's filler what it keeps: the
/// free chest and the piggy bank hand it how their areas fill (`freeChestFiller`, `piggyFiller`).
using StoreSection = navigation::Slot<StoreSlot, StorePanelFiller&>;

/// What a feature does while the page is shown: `shown` as the page fills, before anything else,
/// and `left` as the player leaves it. The advertisements stop while the store is shown.
struct WhileStoreShown {
  std::function<void()> shown;
  std::function<void()> left;
};

}  // namespace tresk::store
