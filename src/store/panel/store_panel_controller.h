#pragma once

#include <string>

#include "platform/base/ordered_map.h"
#include "store/catalogue/store_item.h"

namespace tresk::store {

/// Sorts the loaded entries into what the page creates views for and what its fixed slots show:
/// the packs, the emoji packs, the division boosters and the sweep celebration.
class StorePanelController {
 public:
  /// Empties the placement lists. Every pass starts from empty ones, so that a slot never shows
  /// an entry twice or one of an earlier pass.
  void Initialize();
  /// `filter` holds the ids that the emoji and celebration stores list. Always true.
  bool ProcessItems(List<GSStoreWrapper> inputAvailableItems, const List<std::string>& filter);

  const List<GSStoreWrapper>& AvailableItems() const { return _availableItems; }
  const List<GSStoreWrapper>& LocalWrappers() const { return _localWrappers; }
  const List<GSStoreWrapper>& EmojiWrappers() const { return _emojiWrappers; }
  const List<GSStoreWrapper>& BoosterWrappers() const { return _boosterWrappers; }
  const List<GSStoreWrapper>& TreskAnimationWrappers() const { return _treskAnimationWrappers; }

  OrderedMap<std::string, GSStoreWrapper> items;

 private:
  List<GSStoreWrapper> _availableItems;
  List<GSStoreWrapper> _toRemove;
  List<GSStoreWrapper> _localWrappers;
  List<GSStoreWrapper> _emojiWrappers;
  List<GSStoreWrapper> _boosterWrappers;
  List<GSStoreWrapper> _treskAnimationWrappers;
};

/// Sold out for now or for good, or past its cap.
bool HasReachedMaxPurchase(const GSStoreWrapper& entry, DateTime utcNow);

}  // namespace tresk::store
