/*
 * Sorts one load of store entries into the lists that the page shows. `ProcessItems` works in
 * passes: it notes which entries the running offers replace, walks the input once to note removals
 * and place local entries, then takes the removed ones out and orders what is left. Local entries
 * go to the fixed slots' lists, the others to `_availableItems`. `items` indexes the placed and
 * the remaining entries by purchasable id.
 */
#include "store/panel/store_panel_controller.h"

#include <algorithm>

#include "chat/packs/chat_pack_loading.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "store/views/gs_store_item_extras.h"

namespace tresk::store {
namespace {

bool SameEntry(const GSStoreWrapper& a, const GSStoreWrapper& b) {
  return a.purchasableInstance.id == b.purchasableInstance.id;
}

// Keeps the first entry of each id and the order of the rest, so a caller that sorts beforehand
// decides which duplicate survives.
void DropDuplicates(List<GSStoreWrapper>& list) {
  List<GSStoreWrapper> kept;
  for (const auto& entry : list) {
    if (!kept.Any([&](const GSStoreWrapper& held) { return SameEntry(held, entry); })) {
      kept.Add(entry);
    }
  }
  list = std::move(kept);
}

/// Offers first by rank, then the unranked ones by price, dearest first; the rest keep their place.
Decimal SortKey(const GSStoreWrapper& entry) {
  // The sort is ascending. Rank 2 gives 2; unranked offers at 20 and at 5 give the maximum less 20
  // and less 5, so the one at 20 comes first. An offer with neither rank nor product shares the
  // key of the untagged entries.
  if (!entry.HasTag("Offers")) return {};
  if (entry.Rank() >= 1) return Decimal(entry.Rank());
  if (entry.product) return Decimal::MaxValue() - entry.product->localizedPrice;
  return {};
}

/// Empty when the pack or its emoji cannot be found.
std::string EmojiRarity(const std::string& packId) {
  const auto packs = ServiceLocator::ChatPackInitializer();
  const int emoji = FirstEmojiOfPack(packId);
  return packs && emoji != 0 ? packs->GetEmojiRarity(emoji) : std::string();
}

}  // namespace

bool HasReachedMaxPurchase(const GSStoreWrapper& entry, DateTime utcNow) {
  const auto& purchasable = entry.purchasableInstance;
  if (purchasable.id.empty() || !purchasable.IsAvailable(utcNow)) return true;
  // A limit below 1 means no cap: limit 3 with 0 remaining is reached, limit 0 with 0 remaining is
  // not.
  return purchasable.limit >= 1 && purchasable.remaining == 0;
}

// Leaves `items` alone, so ids of an earlier pass can still be looked up there.
void StorePanelController::Initialize() {
  _availableItems.Clear();
  _localWrappers.Clear();
  _emojiWrappers.Clear();
  _boosterWrappers.Clear();
  _treskAnimationWrappers.Clear();
}

bool StorePanelController::ProcessItems(List<GSStoreWrapper> inputAvailableItems,
                                        const List<std::string>& filter) {
  Initialize();
  _toRemove.Clear();
  const DateTime now = DateTime::UtcNow();
  const auto log = ServiceLocator::Log();
  // Removal is only noted here, since the loop below indexes the list and holds references into
  // it.
  auto remove = [this](const GSStoreWrapper& entry) { _toRemove.Add(entry); };
  auto place = [this](List<GSStoreWrapper>& list, const GSStoreWrapper& entry) {
    list.Add(entry);
    // Placed entries leave the input list, so the loop at the end that fills `items` would miss
    // them.
    items.Set(entry.purchasableInstance.id, entry);
  };
  // An offer on sale hides the entry that it replaces, also a fixed slot's.
  List<std::string> replaced;
  // This needs its own pass: the main loop runs backwards and may reach a local entry before the
  // offer that replaces it. A sold-out offer does not count, so the slot keeps its usual entry.
  for (const auto& entry : inputAvailableItems) {
    if (!entry.config || entry.config->offer_on.empty()) continue;
    if (!entry.purchasableInstance.IsAvailable(now) || HasReachedMaxPurchase(entry, now)) continue;
    replaced.Add(entry.config->offer_on);
  }
  for (int i = inputAvailableItems.Count() - 1; i >= 0; --i) {
    const GSStoreWrapper& entry = inputAvailableItems[i];
    const auto& purchasable = entry.purchasableInstance;
    const StoreItem config = entry.config.ValueOr(StoreItem());
    // An entry past its own end leaves too, or its countdown would rebuild the page every frame.
    const bool ended = !config.expiration.empty() && now >= config.Expiration().ToUniversalTime();
    if (!purchasable.IsAvailable(now) || ended) {
      log->Verbose("[STORE][UI] Ignore expired {0} {1}", purchasable.id, config.expiration);
      remove(entry);
      continue;
    }
    if (config.hideInStore) {
      log->Verbose("[STORE][UI] Ignore hideInStore {0} with hide: {1}", config._id,
                   config.hideInStore);
      remove(entry);
    }
    if (HasReachedMaxPurchase(entry, now)) {
      remove(entry);
    } else if (config.local) {
      remove(entry);
      if (replaced.Contains(config._id)) continue;
      if (entry.HasTag("Emoticons")) {
        // An emoji pack that the filter does not name ends up in no list, as it has already been
        // marked for removal.
        if (filter.Contains(purchasable.id)) place(_emojiWrappers, entry);
      } else if (entry.HasTag("TreskAnimations")) {
        if (filter.Contains(purchasable.id)) place(_treskAnimationWrappers, entry);
      } else if (entry.HasTag("BoosterDivision")) {
        place(_boosterWrappers, entry);
      } else {
        place(_localWrappers, entry);
      }
    } else if (!config.offer_on.empty()) {
      // `offer_on` names a config's `_id`, not a purchasable id. An offer on "a" removes the entry
      // whose `_id` is "a" and stays itself; when no such entry was loaded, the offer goes
      // instead.
      const int at = inputAvailableItems.FindIndex([&](const GSStoreWrapper& other) {
        return other.config && other.config->_id == config.offer_on;
      });
      remove(at >= 0 ? inputAvailableItems[at] : entry);
    }
  }
  // Matching is by purchasable id, so one noted entry takes every entry of the same id with it.
  inputAvailableItems.RemoveAll([this](const GSStoreWrapper& entry) {
    return _toRemove.Any([&](const GSStoreWrapper& gone) { return SameEntry(gone, entry); });
  });
  // Local entries were placed from the last to the first.
  for (auto* list :
       {&_localWrappers, &_emojiWrappers, &_boosterWrappers, &_treskAnimationWrappers}) {
    std::reverse(list->begin(), list->end());
  }
  _availableItems = inputAvailableItems;
  std::stable_sort(
      _availableItems.begin(), _availableItems.end(),
      [](const GSStoreWrapper& a, const GSStoreWrapper& b) { return SortKey(a) < SortKey(b); });
  for (auto* list : {&_localWrappers, &_emojiWrappers, &_boosterWrappers, &_availableItems}) {
    DropDuplicates(*list);
  }
  for (auto* list :
       {&_localWrappers, &_emojiWrappers, &_boosterWrappers, &_treskAnimationWrappers}) {
    list->RemoveAll(
        [now](const GSStoreWrapper& entry) { return HasReachedMaxPurchase(entry, now); });
  }
  // Rarities compare as text, in descending order. A pack whose rarity is not found has an empty
  // one and goes last, and equal rarities keep the order of the input.
  std::stable_sort(_emojiWrappers.begin(), _emojiWrappers.end(),
                   [](const GSStoreWrapper& a, const GSStoreWrapper& b) {
                     return EmojiRarity(a.purchasableInstance.id) >
                            EmojiRarity(b.purchasableInstance.id);
                   });
  for (const auto& entry : inputAvailableItems) items.Set(entry.purchasableInstance.id, entry);
  return true;
}

}  // namespace tresk::store
