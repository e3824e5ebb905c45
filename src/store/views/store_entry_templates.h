#pragma once

#include <string>

#include "platform/engine/scene/template.h"

namespace tresk::store {

class GSStoreItem;
class GSStoreConfirm;
struct GSStoreWrapper;

/// The store's own entry and confirmation templates, by the names that the "store_items" bundle's
/// descriptions give; `art` is the picture in that bundle and `title` the key of the entry's name.
/// Empty for a name that is none of them.
Template StoreEntryTemplate(const std::string& name, const std::string& art,
                            const std::string& title);
Template StoreConfirmTemplate(const std::string& name, const std::string& art,
                              const std::string& title);

/// What a fixed slot shows below its name.
enum class SlotValue {
  /// The amount of the entry's first prize.
  Prize,
  /// A pack's own amount: its slot is named after its purchasable.
  OwnAmount,
  /// Nothing: the picture becomes the preview of the celebration that it sells.
  Celebration,
};

/// A fixed slot of the page.
void BuildLocalStoreEntry(Node slot, const std::string& icon, const std::string& title,
                          SlotValue value = SlotValue::Prize);

/// Turns an entry into its view, under the container that the page chose.
class StoreItemFactory : public Component {
 public:
  Handle<GSStoreItem> Create(const GSStoreWrapper& entry, Node parent);
};

/// The same for the confirmation; empty for an entry that is bought without one.
class StoreConfirmFactory : public Component {
 public:
  Handle<GSStoreConfirm> Create(const GSStoreWrapper& entry, Node parent);
};

}  // namespace tresk::store
